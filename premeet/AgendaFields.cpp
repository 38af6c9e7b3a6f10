/*
 * Moves values between agenda records and the named controls of a skin window. Controls are looked
 * up by name on each call, and a missing one is skipped or read as an empty value. The choice
 * functions share one entry format, serial, separator and name, so a combo's text alone is enough
 * to get the record's serial back.
 */
#include "premeet/AgendaFields.h"

#include "data/CMeetDatabase.h"
#include "premeet/CPreMtMemberTable.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CControlUI.h"
#include "toolkit/CSkinWindow.h"

namespace agendafields {
namespace {
// FillChoice writes it, and ChosenSerial and SelectSerial search for it, so a serial must not
// contain it.
const QString kSeparator = QStringLiteral("---");

CControlUI* Find(const CSkinWindow& w, const char* name) {
  return w.FindControl(QString::fromLatin1(name));
}

template <class Record>
void FillChoice(CComboUI* combo, CAgendaTable<Record>& table, const QString& selectSerial,
                QString (*nameOf)(const Record&)) {
  if (!combo) return;
  // Clearing and filling would otherwise signal selection changes that nobody made.
  const QSignalBlocker block(combo);
  combo->RemoveAll();
  auto record = NewRecord<Record>();
  const int n = table.Count();
  if (n > 0 && table.MoveFirst()) {
    for (int i = 0; i < n; ++i) {
      // An unreadable record ends the list; the entries added before it stay.
      if (!table.ReadCurrent(*record)) break;
      combo->AddString(MemberText(record->sn) + kSeparator + nameOf(*record));
      // No move after the last record, so the table's cursor stays on a record.
      if (i + 1 < n && !table.MoveNext()) break;
    }
  }
  // Start from no selection, so that a serial which is empty or gone leaves nothing chosen.
  combo->setCurrentIndex(-1);
  SelectSerial(combo, selectSerial);
}
}  // namespace

QString TextOf(const CSkinWindow& w, const char* name) {
  CControlUI* c = Find(w, name);
  return c ? c->GetText() : QString();
}

void SetTextOf(CSkinWindow& w, const char* name, const QString& text) {
  if (CControlUI* c = Find(w, name)) c->SetText(text);
}

int NumberOf(const CSkinWindow& w, const char* name) {
  bool ok = false;
  // The whole text must be a number: " 12 " gives 12, but "12a" gives 0.
  const int v = TextOf(w, name).trimmed().toInt(&ok, 10);
  return ok ? v : 0;
}

bool IsChecked(const CSkinWindow& w, const char* name) {
  if (auto* box = w.FindControl<CCheckBoxUI>(QString::fromLatin1(name))) return box->IsSelected();
  if (auto* option = w.FindControl<COptionUI>(QString::fromLatin1(name)))
    return option->IsSelected();
  return false;
}

void SetChecked(CSkinWindow& w, const char* name, bool on) {
  if (auto* box = w.FindControl<CCheckBoxUI>(QString::fromLatin1(name))) {
    // Blocked so that showing a record does not signal a change of the box.
    const QSignalBlocker block(box);
    box->Selected(on);
  } else if (auto* option = w.FindControl<COptionUI>(QString::fromLatin1(name))) {
    option->Selected(on);
  }
}

void Enable(CSkinWindow& w, const char* name, bool on) {
  if (CControlUI* c = Find(w, name)) c->SetEnabled(on);
}

QColor ToColor(uint32_t stored) {
  // The alpha byte is forced on, so a stored 0x00FF0000 shows as opaque red instead of
  // transparent.
  return stored == 0 ? QColor(Qt::white) : QColor::fromRgba(stored | 0xFF000000u);
}

// With the alpha always set, a chosen black becomes 0xFF000000 and cannot be mistaken for 0, "not
// set".
uint32_t FromColor(const QColor& c) { return c.rgba() | 0xFF000000u; }

uint32_t LabelColour(const CSkinWindow& w, const char* name) {
  CControlUI* c = Find(w, name);
  return c ? c->GetTag() : 0;
}

void SetLabelColour(CSkinWindow& w, const char* name, uint32_t colour) {
  CControlUI* c = Find(w, name);
  if (!c) return;
  // The tag keeps the stored value itself, so an unset colour shows white but is read back by
  // LabelColour as 0.
  c->SetTag(colour);
  c->SetBkColor(ToColor(colour));
}

void SelectExact(CComboUI* combo, const QString& text) {
  if (!combo) return;
  const QSignalBlocker block(combo);
  // findText gives -1 for a missing text, which clears the selection.
  combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
}

void ShowFont(CSkinWindow& w, const FontControls& c, const _tagFontSet& font) {
  SelectExact(w.FindControl<CComboUI>(QString::fromLatin1(c.face)), MemberText(font.face));
  SetTextOf(w, c.size, QString::number(int(font.size)));
  SetChecked(w, c.bold, font.bold != 0);
}

void CollectFont(const CSkinWindow& w, const FontControls& c, _tagFontSet& font) {
  // With no entry selected the record keeps its face, so a font missing from the combo is not lost
  // when the page is collected.
  if (auto* combo = w.FindControl<CComboUI>(QString::fromLatin1(c.face));
      combo && combo->GetCurSel() >= 0)
    SetMemberText(font.face, combo->GetText());
  font.size = NumberOf(w, c.size);
  font.bold = IsChecked(w, c.bold) ? 1 : 0;
  // The style bytes after the bold byte are not set by this form.
  font.italic = 0;
  font.underline = 0;
  font.unused135 = 0;
}

void FillMeetingChoice(CComboUI* combo, CMeetDatabase& db, const QString& selectSerial) {
  FillChoice<_tagMeetAgendar>(combo, db.Meetings(), selectSerial,
                              [](const _tagMeetAgendar& r) { return MemberText(r.name); });
}

void FillSignInChoice(CComboUI* combo, CMeetDatabase& db, const QString& selectSerial) {
  FillChoice<_tagSignAgendar>(combo, db.Signs(), selectSerial,
                              [](const _tagSignAgendar& r) { return MemberText(r.description); });
}

QString ChosenSerial(const CComboUI* combo) {
  if (!combo || combo->GetCurSel() < 0) return {};
  const QString text = combo->GetText();
  // The first separator counts, so a name may contain one: "12---A---B" gives "12".
  const int at = text.indexOf(kSeparator);
  return at < 0 ? text : text.left(at);
}

void SelectSerial(CComboUI* combo, const QString& serial) {
  if (!combo || serial.isEmpty()) return;
  const QSignalBlocker block(combo);
  for (int i = 0; i < combo->GetCount(); ++i)
    if (combo->GetItemText(i).startsWith(serial + kSeparator)) {
      combo->setCurrentIndex(i);
      return;
    }
}

}  // namespace agendafields
