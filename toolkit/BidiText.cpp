/*
 * Encloses runs of numbers found by one pattern, and tells by the script of its characters whether
 * a text needs shaping.
 */
#include "toolkit/BidiText.h"

#include <QRegularExpression>

namespace bidi {

QString KeepNumbersLeftToRight(const QString& text) {
  // The outer + demands a second group: "12" does not match, while "3 / 1 / 2025" matches as one
  // run.
  static const QRegularExpression run(QStringLiteral(
      R"(\d+(?:[ \x{00A0}]*[/:.,+\-\x{2013}\x{00D7}x][ \x{00A0}]*\d+|[ \x{00A0}]+\d+)+)"));
  if (!text.contains(run)) return text;
  QString out;
  qsizetype last = 0;
  for (auto it = run.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    out += QStringView(text).mid(last, m.capturedStart() - last);
    out += QChar(0x2066) + m.captured() + QChar(0x2069);
    last = m.capturedEnd();
  }
  out += QStringView(text).mid(last);
  return out;
}

bool NeedsShaping(const QString& text) {
  // One character of another script decides; ASCII digits, spaces and punctuation count as
  // Script_Common and pass.
  for (const QChar c : text) {
    switch (c.script()) {
      case QChar::Script_Common:
      case QChar::Script_Inherited:
      case QChar::Script_Latin:
      case QChar::Script_Greek:
      case QChar::Script_Cyrillic:
      case QChar::Script_Han:
      case QChar::Script_Hiragana:
      case QChar::Script_Katakana:
      case QChar::Script_Bopomofo:
      case QChar::Script_Hangul:
        continue;
      default:
        return true;
    }
  }
  return false;
}

}  // namespace bidi
