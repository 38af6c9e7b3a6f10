/*
 * Turns sign-in and vote agenda items plus live counts into the ProjectionRecord a page is drawn
 * from, and supplies the font, colour and title measurements that go with it. A record is first
 * built by BuildSignInRecord or BuildVoteRecord; MakeSignInPie and MakeRatingResult then reshape a
 * finished record in place. Election results are stored with fixed slots, so ResultItemCount and
 * ResultSlotOf translate between displayed rows and those slots.
 */
#include "display/ProjectionRecord.h"

#include <QFontMetrics>
#include <QStringList>
#include <algorithm>

#include "data/MeetRecords.h"
#include "signvote/VoteResults.h"

namespace {
constexpr int kTitleLineExtra = 5;
constexpr int kMaxCandidates = 5;  // bits 0..4 of an election key
// First slot after the five candidate slots, whatever the number of candidates in use.
constexpr int kNoCandidateSlot = 5;
constexpr int kMaxFontPixels = 400;
constexpr int kMinFitPixels = 6;  // below this nobody in the hall reads it anyway

QString Text(const std::u16string& s) { return QString::fromStdU16String(s); }
template <std::size_t N>
QString Text(const UText<N>& t) {
  return Text(t.Str());
}
}  // namespace

FontDescription FontDescription::From(const _tagFontSet& f) {
  FontDescription d;
  d.face = Text(f.face);
  d.size = f.size;
  d.bold = f.bold != 0;
  d.italic = f.italic != 0;
  d.underline = f.underline != 0;
  return d;
}

// Indexes outside 0 to 15 take the first or last colour; the palette doesn't wrap around.
QColor projection_look::DefaultItemColour(int index) {
  static const QRgb palette[] = {0xFF2FB36B, 0xFFF2B233, 0xFFE5534B, 0xFF4C8DF6,
                                 0xFFA371F7, 0xFF3CC7C7, 0xFFF08A4B, 0xFF9AA4B5,
                                 0xFFE06AB5, 0xFF8BC34A, 0xFF00A0D2, 0xFFC9A227,
                                 0xFF7E57C2, 0xFF26A69A, 0xFFEF6C00, 0xFF78909C};
  return QColor::fromRgb(palette[size_t(std::clamp(index, 0, 15))]);
}

// Zero means no colour was set. Black therefore has to arrive with some alpha bit, as 0xFF000000;
// 0x00112233 comes out as opaque 112233.
QColor RecordColour(uint32_t colour, const QColor& fallback) {
  if (colour == 0) return fallback;
  return QColor::fromRgb(colour & 0xFFFFFFu);  // the record's alpha byte is not a transparency
}

// Zero and negative sizes select the fallback, and 900 becomes 400. The cap applies to the
// record's size only, not to the fallback.
int EffectiveSize(const FontDescription& f, int fallbackSize) {
  // A size from a damaged record must not ask for glyphs larger than any projector.
  return f.size > 0 ? std::min(f.size, kMaxFontPixels) : fallbackSize;
}

// The record's face comes first; the families after it stand in when that face is not installed or
// lacks a glyph.
QFont ProjectionFont(const FontDescription& d, int fallbackSize) {
  QFont f;
  QStringList families;
  if (!d.face.isEmpty()) families << d.face;
  families << QStringLiteral("Noto Sans CJK SC") << QStringLiteral("WenQuanYi Micro Hei")
           << QStringLiteral("Noto Sans") << QStringLiteral("sans-serif");
  f.setFamilies(families);
  f.setPixelSize(EffectiveSize(d, fallbackSize));
  f.setBold(d.bold);
  f.setItalic(d.italic);
  f.setUnderline(d.underline);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

// Returns the font unchanged if the text fits, else the largest fitting pixel size found by binary
// search. The search assumes that a larger size never needs less room. At the floor of 6 pixels
// the text may still overflow the box.
QFont FitFont(const QFont& font, const QString& text, const QSize& box) {
  if (box.width() <= 0 || box.height() <= 0 || text.isEmpty()) return font;
  auto fits = [&](int px) {
    QFont f = font;
    f.setPixelSize(px);
    // No word-wrap flag is passed, so a long line is not broken and its full width counts against
    // the box.
    const QRect need =
        QFontMetrics(f).boundingRect(QRect(0, 0, box.width(), box.height()), Qt::AlignCenter, text);
    return need.width() <= box.width() && need.height() <= box.height();
  };
  const int own = font.pixelSize() > 0 ? font.pixelSize() : kMinFitPixels;
  if (fits(own)) return font;
  int lo = kMinFitPixels, hi = own - 1;  // the answer is in [lo, hi]; lo is taken as a floor
  while (lo < hi) {
    // Rounded up so that the range always shrinks: with lo 6 and hi 7, rounding down would test 6
    // again and never end. Starting from 40 pixels the range is 6 to 39 and the first size tested
    // is 23.
    const int mid = (lo + hi + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  QFont f = font;
  // A font already below the floor skips the loop with lo still at 6; the minimum keeps it from
  // being enlarged.
  f.setPixelSize(std::min(lo, own));
  return f;
}

// Lines are separated by a carriage return, so "\r\n" counts once and an empty title still takes
// one line.
int TitleLines(const QString& title) { return int(title.count(u'\r')) + 1; }

// Computed from the nominal font size, not from font metrics. Two lines at size 60 with spares of
// 10 and 20 give 30 + 2 * 65 = 160.
int TitleAreaHeight(const ProjectionRecord& r) {
  return r.topSpare + r.bottomSpare +
         TitleLines(r.title) *
             (EffectiveSize(r.titleFont, projection_look::kTitleSize) + kTitleLineExtra);
}

int ResultItemCount(int voteType, int candidates) {
  switch (voteType) {
    case kVoteElection:
      // Two more rows follow the candidates, so three candidates give five rows.
      return std::clamp(candidates, 0, kMaxCandidates) + 2;
    case kVoteResolution:
      return 4;
    case kVoteRating:
      return 6;
    case kVoteScoring:
      return 1;
    default:
      return 0;
  }
}

// Maps a displayed row to its slot in the labels, colours and counts. With three candidates, rows
// 0 to 2 keep their number, while rows 3 and 4 map to slots 5 and 6, skipping the unused candidate
// slots. Other vote types use the row number directly.
int ResultSlotOf(int item, int voteType, int candidates) {
  if (voteType != kVoteElection) return item;
  const int c = std::clamp(candidates, 0, kMaxCandidates);
  return item < c ? item : item - c + kNoCandidateSlot;
}

// The order expected, signed in, absent matters: MakeSignInPie takes entry 0 as the total.
// Negative counts become zero before the unsigned conversion, which would otherwise turn -1 into
// 4294967295.
ProjectionRecord BuildSignInRecord(const _tagSignAgendar& s, int expected, int signedIn,
                                   int notSigned) {
  ProjectionRecord r;
  r.count = 3;
  r.colours = {s.expectedColour, s.signedColour, s.absentColour};
  r.names[0] = Text(s.expectedLabel);
  r.names[1] = Text(s.signedLabel);
  r.names[2] = Text(s.absentLabel);
  r.values = {uint32_t(std::max(0, expected)), uint32_t(std::max(0, signedIn)),
              uint32_t(std::max(0, notSigned))};
  r.title = Text(s.title);
  r.backColour = s.backColour;
  r.titleColour = s.titleColour;
  r.textColour = s.textColour;
  r.titleFont = FontDescription::From(s.titleFont);
  r.textFont = FontDescription::From(s.textFont);
  r.topSpare = s.topSpare;
  r.bottomSpare = s.bottomSpare;
  r.showType = s.showType;
  return r;
}

bool BuildVoteRecord(const _tagVoteAgendar& v, VotePageKind kind, const VoteResultSlots& data,
                     ProjectionRecord& out) {
  // Built in a local record and copied out only on success, so a false return leaves the caller's
  // record untouched.
  ProjectionRecord r;
  r.voteKind = kind;
  r.topSpare = v.topSpare;
  r.bottomSpare = v.bottomSpare;
  switch (kind) {
    case VotePageKind::Voting:
      r.count = 3;
      r.values = {uint32_t(std::max(0, data[0])), uint32_t(std::max(0, data[1])),
                  uint32_t(std::max(0, data[2]))};
      r.names[0] = Text(v.expectedLabel);
      r.names[1] = Text(v.votedLabel);
      r.names[2] = Text(v.notVotedLabel);
      r.colours = {v.expectedColour, v.votedColour, v.notVotedColour};
      r.title = Text(v.votingTitle);
      r.backColour = v.votingBackColour;
      r.titleColour = v.votingTitleColour;
      r.textColour = v.votingTextColour;
      r.titleFont = FontDescription::From(v.votingTitleFont);
      r.textFont = FontDescription::From(v.votingTextFont);
      r.showType = v.votingShowType;
      break;
    case VotePageKind::Result:
      r.count = std::min(ResultItemCount(v.voteType, v.candidates), ProjectionRecord::kMaxItems);
      for (int i = 0; i < r.count; ++i) {
        // Rows are packed without gaps in the record, while label, colour and count are all read
        // from the same source slot.
        const int d = ResultSlotOf(i, v.voteType, v.candidates);
        r.names[size_t(i)] = Text(v.resultLabels[d]);
        r.colours[size_t(i)] = v.resultColours[d];
        r.values[size_t(i)] = uint32_t(std::max(0, data[size_t(d)]));
      }
      r.title = Text(v.resultTitle);
      r.backColour = v.resultBackColour;
      r.titleColour = v.resultTitleColour;
      r.textColour = v.resultTextColour;
      r.titleFont = FontDescription::From(v.resultTitleFont);
      r.textFont = FontDescription::From(v.resultTextFont);
      r.showType = v.resultShowType;
      break;
    case VotePageKind::Theme: {
      const QStringList lines = Text(v.themeText).split(u'\r');
      // Too many lines, or one line that is too long, rejects the whole theme; nothing is cut off.
      // An empty text passes as a single empty line.
      if (lines.size() > ProjectionRecord::kMaxItems) return false;
      for (const QString& l : lines)
        if (l.size() > ProjectionRecord::kMaxNameLength) return false;
      r.count = int(lines.size());
      for (int i = 0; i < r.count; ++i) {
        QString line = lines[i];
        if (line.startsWith(u'\n')) line.remove(0, 1);  // a "\r\n" break
        r.names[size_t(i)] = line;
      }
      r.title = Text(v.themeTitle);
      r.backColour = v.themeBackColour;
      r.titleColour = v.themeTitleColour;
      r.textColour = v.themeTextColour;
      r.titleFont = FontDescription::From(v.themeTitleFont);
      r.textFont = FontDescription::From(v.themeTextFont);
      r.showType = kShowText;
      break;
    }
    case VotePageKind::Tip:
    default:
      return false;
  }
  out = r;
  return true;
}

// Moves the expected total out of the pie and into the legend caption, leaving signed in and
// absent as the slices. Counts of 100, 80 and 20 give a caption ending in "100" and slices of 80
// and 20. The count drops to 2, so a second call does nothing.
void MakeSignInPie(ProjectionRecord& r) {
  if (r.showType != kShowPie || r.count != 3) return;
  QString name = r.names[0].trimmed();
  // Drops one trailing colon, ASCII or full-width, because the caption adds its own.
  if (name.endsWith(u':') || name.endsWith(QChar(0xFF1A))) name.chop(1);
  r.legendCaption = QStringLiteral("%1: %2").arg(name).arg(r.values[0]);
  // Shifts towards the front in ascending order, so each entry is read before it is overwritten.
  for (size_t i = 0; i < 2; ++i) {
    r.names[i] = r.names[i + 1];
    r.values[i] = r.values[i + 1];
    r.colours[i] = r.colours[i + 1];
  }
  r.names[2].clear();
  r.values[2] = 0;
  r.colours[2] = 0;
  r.count = 2;
}

// Reshapes a rating result: without any marks the record becomes a single message, otherwise bars
// with the average in the title. averageText needs two place markers, the lower-numbered for the
// average and the other for the number of marks.
void MakeRatingResult(ProjectionRecord& r, const VoteResultSlots& data, const QString& averageText,
                      const QString& noMarksText) {
  voteresult::Slots s{};
  for (size_t i = 0; i < data.size(); ++i) s[i] = uint32_t(std::max(0, data[i]));
  const voteresult::RatingSummary rating = voteresult::Rating(s);
  if (rating.Empty()) {
    r.messageOnly = true;
    r.count = 1;
    r.names[0] = noMarksText;
    return;
  }
  // The marks' spread reads from bars; a pie of six slices of one rating says little. The
  // average is a last line of the title: in the legend it would take the width the bars need.
  r.showType = kShowBars;
  const QString average =
      averageText.arg(QString::fromStdString(percent::Text(rating.average))).arg(rating.marks);
  // The carriage return makes this a further title line, so TitleAreaHeight must be taken after
  // this call to include it.
  r.title = r.title.isEmpty() ? average : r.title + u'\r' + average;
}
