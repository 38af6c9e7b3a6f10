#pragma once
// What the sign-in and vote pages draw, built fresh from a sign-in or vote record for every
// projection: up to 16 items, the title, the colours, the fonts and the spares.
#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>

#include "app/IProjection.h"

struct _tagFontSet;

// Face, size (pixels), bold, underline, italic.
struct FontDescription {
  QString face;
  int size = 0;
  bool bold = false, underline = false, italic = false;
  static FontDescription From(const _tagFontSet& font);
};

struct ProjectionRecord {
  static constexpr int kMaxItems = 16;
  static constexpr int kMaxNameLength = 255;

  int count = 0;
  std::array<uint32_t, kMaxItems> colours{};  // 0xAARRGGBB as the records keep them; 0 = not set
  std::array<QString, kMaxItems> names;
  std::array<uint32_t, kMaxItems> values{};
  QString title;  // lines separated by "\r"
  uint32_t backColour = 0, titleColour = 0, textColour = 0;
  FontDescription titleFont, textFont;
  uint16_t topSpare = 0, bottomSpare = 0;
  VotePageKind voteKind = VotePageKind::Voting;
  uint8_t showType = 0;      // ShowType
  QString legendCaption;     // a chart's line above its legend
  bool messageOnly = false;  // the page says names[0] in place of a chart or a table
};

// The look of a page whose record sets nothing: seen from the back of a hall.
namespace projection_look {
inline constexpr QRgb kBackground = 0xFF0B1220;
inline constexpr QRgb kText = 0xFFFFFFFF;
inline constexpr int kTitleSize = 56;
inline constexpr int kTextSize = 40;
// Item colours for items whose record sets none (green, amber, red, blue, ...).
QColor DefaultItemColour(int index);
}  // namespace projection_look

// A record colour (0xAARRGGBB, 0 = not set) or the fallback.
QColor RecordColour(uint32_t colour, const QColor& fallback);
// The font of a description: its face, then a CJK face for what the face lacks ("宋体" is not
// on Linux desktops), at its pixel size (fallbackSize when the record has none).
QFont ProjectionFont(const FontDescription& font, int fallbackSize);
// Pixel size a description is drawn at.
int EffectiveSize(const FontDescription& font, int fallbackSize);

// The font at the largest pixel size, not above its own, at which the text's lines (as drawn,
// without wrapping) fit the box; the font itself for an empty box.
QFont FitFont(const QFont& font, const QString& text, const QSize& box);

// Number of "\r"-separated lines (an empty title is one line).
int TitleLines(const QString& title);
// Height of the title area: top + bottom spare + lines × (title font size + 5).
int TitleAreaHeight(const ProjectionRecord& r);

// Items of a vote result page: election = candidates + 2, resolution 4, rating 6, scoring 1.
int ResultItemCount(int voteType, int candidates);
// The result slot of shown item i (election: candidates, then slot 5, then slot 6).
int ResultSlotOf(int item, int voteType, int candidates);

// The sign-in page: expected, signed in, not signed.
ProjectionRecord BuildSignInRecord(const _tagSignAgendar& item, int expected, int signedIn,
                                   int notSigned);
// The sign-in pie: the signed in and the not signed of the expected, which the legend's caption
// names ("Expected: 30"); a pie with the expected as a third slice would always show it as half.
// Other show types keep their three items.
void MakeSignInPie(ProjectionRecord& r);

// A rating's result page: the distribution of the marks in bars, the average in a last line of
// the title (averageText with %1 the average and %2 the number of marks), or, without any mark
// or "no opinion", noMarksText alone.
void MakeRatingResult(ProjectionRecord& r, const VoteResultSlots& data, const QString& averageText,
                      const QString& noMarksText);

// A vote page of kind Voting, Result or Theme; false (out untouched) for a theme text of more
// than 16 lines or a line over 255 characters, and for the tip page, which has no record.
bool BuildVoteRecord(const _tagVoteAgendar& item, VotePageKind kind, const VoteResultSlots& data,
                     ProjectionRecord& out);
