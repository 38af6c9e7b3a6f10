/*
 * Reads numbers and colours one after another from an attribute's text, each read moving the
 * shared position past one ending character. Text without a number gives 0, or black for a colour,
 * instead of an error.
 */
#include "display/ChartNumbers.h"

void CChartNumbers::SkipBlanks() {
  while (pos_ < text_.size() && text_[pos_].isSpace()) ++pos_;
}

long CChartNumbers::NextInt() {
  SkipBlanks();
  qsizetype i = pos_;
  bool negative = false;
  if (i < text_.size() && (text_[i] == u'-' || text_[i] == u'+')) negative = text_[i++] == u'-';
  long value = 0;
  while (i < text_.size() && text_[i].isDigit() && text_[i].unicode() < 128) {
    // Once value has nine digits, further ones are skipped but not added, so it stays at most
    // 999999999 and fits a 32-bit long.
    if (value < 100000000L) value = value * 10 + (text_[i].unicode() - u'0');
    ++i;
  }
  // This may land one past the end, which AtEnd and the loops allow for.
  pos_ = i + 1;  // past the character that ended the number
  return negative ? -value : value;
}

double CChartNumbers::NextFraction() {
  SkipBlanks();
  qsizetype i = pos_;
  QString digits;
  if (i < text_.size() && (text_[i] == u'-' || text_[i] == u'+')) digits += text_[i++];
  bool point = false;
  // A second point ends the number: "0.5.7" gives 0.5, then 7.
  while (i < text_.size() &&
         ((text_[i].isDigit() && text_[i].unicode() < 128) || (!point && text_[i] == u'.'))) {
    if (text_[i] == u'.') point = true;
    digits += text_[i++];
  }
  pos_ = i + 1;
  bool ok = false;
  const double v = digits.toDouble(&ok);
  return ok ? v : 0.0;
}

QColor CChartNumbers::NextColour() {
  SkipBlanks();
  qsizetype i = pos_;
  if (i < text_.size() && text_[i] == u'#') ++i;
  uint32_t value = 0;
  int digits = 0;
  while (i < text_.size()) {
    const char16_t c = text_[i].unicode();
    int d = -1;
    if (c >= u'0' && c <= u'9')
      d = c - u'0';
    else if (c >= u'a' && c <= u'f')
      d = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
      d = c - u'A' + 10;
    if (d < 0) break;
    value = (value << 4) | uint32_t(d);
    ++digits;
    ++i;
  }
  pos_ = i + 1;
  if (digits > 6) return QColor::fromRgba(value);
  return QColor::fromRgb(value & 0xFFFFFFu);
}
