#pragma once
// Small helpers of the agenda item pages: reading and writing their field controls by name,
// the colour labels, the font triples (face, size, bold) and the seat-source choice.
#include <QColor>
#include <QString>
#include <cstdint>

#include "data/MeetRecords.h"

class CSkinWindow;
class CComboUI;
class CMeetDatabase;

namespace agendafields {

QString TextOf(const CSkinWindow& w, const char* name);
void SetTextOf(CSkinWindow& w, const char* name, const QString& text);
// Decimal value of an edit; 0 when empty or not a number.
int NumberOf(const CSkinWindow& w, const char* name);
bool IsChecked(const CSkinWindow& w, const char* name);  // check box or option
void SetChecked(CSkinWindow& w, const char* name, bool on);
void Enable(CSkinWindow& w, const char* name, bool on);

// Records keep colours as 0xAARRGGBB; 0 means "not set" and shows white.
QColor ToColor(uint32_t stored);
uint32_t FromColor(const QColor& c);
// The colour a label shows (its background), and setting it.
uint32_t LabelColour(const CSkinWindow& w, const char* name);
void SetLabelColour(CSkinWindow& w, const char* name, uint32_t colour);

// A font combo, its size edit and its bold box.
struct FontControls {
  const char* face;
  const char* size;
  const char* bold;
};
void ShowFont(CSkinWindow& w, const FontControls& c, const _tagFontSet& font);
void CollectFont(const CSkinWindow& w, const FontControls& c, _tagFontSet& font);
// Selects the entry with exactly this text (none when it is missing).
void SelectExact(CComboUI* combo, const QString& text);

// Fills a choice with "%s---%s" entries (serial, name) of the meeting agendas, or of the
// sign-in items; selects the entry of the given serial when it is still there.
void FillMeetingChoice(CComboUI* combo, CMeetDatabase& db, const QString& selectSerial);
void FillSignInChoice(CComboUI* combo, CMeetDatabase& db, const QString& selectSerial);
// The serial of the chosen entry (the text before "---"), "" when none is chosen.
QString ChosenSerial(const CComboUI* combo);
void SelectSerial(CComboUI* combo, const QString& serial);

}  // namespace agendafields
