/*
 * Checks numbers typed into an edit against a range and words the refusal. Both checks trim the
 * text and parse it in the range's base, but judge a value below the minimum differently. No state
 * is kept here, so the caller holds the last accepted value and passes it to the refusal.
 */
#include "app/RangeInput.h"

#include "app/ShowMessage.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CSkinWindow.h"
#include "toolkit/CToolkit.h"

namespace rangeinput {
namespace {

// The final test against the base also rejects letters in decimal: 'A' gives 10, which is not
// below 10, so -1.
int DigitValue(QChar c, int base) {
  const char16_t u = c.unicode();
  int d = -1;
  if (u >= u'0' && u <= u'9')
    d = u - u'0';
  else if (u >= u'a' && u <= u'f')
    d = u - u'a' + 10;
  else if (u >= u'A' && u <= u'F')
    d = u - u'A' + 10;
  return d < base ? d : -1;
}

// Digits of the base only, at most 9 of them (so the value fits an int); -1 for anything else.
long long Parse(const QString& text, int base) {
  if (text.isEmpty() || text.size() > 9) return -1;
  // Nine hexadecimal digits can exceed an int, so callers narrow the result only after comparing
  // it with max.
  long long v = 0;
  for (QChar c : text) {
    const int digit = DigitValue(c, base);
    if (digit < 0) return -1;
    v = v * base + digit;
  }
  return v;
}

}  // namespace

Verdict WhileTyping(const QString& text, Range range, int* value) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return Verdict::Incomplete;
  const long long v = Parse(t, range.base);
  if (v < 0 || v > range.max) return Verdict::Refused;
  // Written for Incomplete too: with 6000 to 65535, "600" stores 600, so callers must look at the
  // verdict before using the value.
  if (value) *value = int(v);
  return v < range.min ? Verdict::Incomplete : Verdict::Valid;
}

Verdict WhenFinished(const QString& text, Range range, int* value) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return Verdict::Incomplete;
  const long long v = Parse(t, range.base);
  // Parse's -1 for bad text is caught by the lower bound, which relies on min being 0 or more.
  if (v < range.min || v > range.max) return Verdict::Refused;
  if (value) *value = int(v);
  return Verdict::Valid;
}

QString RangeText(Range range, CSkinWindow* owner) {
  if (range.base == 16) {
    const QString t = LookupText(owner, QStringLiteral("main_txt_enter_hex"));
    return t.isEmpty() ? QStringLiteral("Enter two hexadecimal digits, 00 to FF") : t;
  }
  const QString t = LookupText(owner, QStringLiteral("main_txt_enter_range"));
  return (t.isEmpty() ? QStringLiteral("Enter a number from %1 to %2") : t)
      .arg(range.min)
      .arg(range.max);
}

QString Format(Range range, int value) {
  if (range.base == 16) return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
  return QString::number(value);
}

void Refuse(CSkinWindow* owner, CEditUI* edit, Range range, int accepted) {
  // The value goes back first, so the box never stands beside a value that was not taken.
  if (edit) edit->SetText(Format(range, accepted));
  CToolkit::Dialogs().MessageBox(owner, RangeText(range, owner),
                                 LookupText(owner, QString::fromLatin1(msgkey::kError)),
                                 MsgButtons::Ok, MsgIcon::Error);
}

}  // namespace rangeinput
