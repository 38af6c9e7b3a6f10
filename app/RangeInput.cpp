#include "app/RangeInput.h"

#include "app/ShowMessage.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CSkinWindow.h"
#include "toolkit/CToolkit.h"

namespace rangeinput {
namespace {

// Digits only, at most 9 of them (so the value fits an int); -1 for anything else.
long long Parse(const QString& text) {
  if (text.isEmpty() || text.size() > 9) return -1;
  long long v = 0;
  for (QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
    v = v * 10 + (c.unicode() - '0');
  }
  return v;
}

}  // namespace

Verdict WhileTyping(const QString& text, Range range, int* value) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return Verdict::Incomplete;
  const long long v = Parse(t);
  if (v < 0 || v > range.max) return Verdict::Refused;
  if (value) *value = int(v);
  return v < range.min ? Verdict::Incomplete : Verdict::Valid;
}

Verdict WhenFinished(const QString& text, Range range, int* value) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return Verdict::Incomplete;
  const long long v = Parse(t);
  if (v < range.min || v > range.max) return Verdict::Refused;
  if (value) *value = int(v);
  return Verdict::Valid;
}

QString RangeText(Range range) { return QStringLiteral("%1--%2!").arg(range.min).arg(range.max); }

void Refuse(CSkinWindow* owner, CEditUI* edit, Range range, int accepted) {
  // The value goes back first, so the box never stands beside a value that was not taken.
  if (edit) edit->SetText(QString::number(accepted));
  CToolkit::Dialogs().MessageBox(owner, RangeText(range),
                                 LookupText(owner, QString::fromLatin1(msgkey::kError)),
                                 MsgButtons::Ok, MsgIcon::Error);
}

}  // namespace rangeinput
