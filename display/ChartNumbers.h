#pragma once
// Number lists of the chart attributes ("10,20", "0,#FFFFFF", "0.11,0.11"): each number is read
// as far as its digits go, and the next one from the character after the one that ended it.
#include <QColor>
#include <QString>
#include <cstdint>

class CChartNumbers {
 public:
  explicit CChartNumbers(const QString& text) : text_(text) {}
  long NextInt();
  double NextFraction();
  // Hexadecimal, an optional "#" skipped: six digits or fewer are an opaque RRGGBB, more are
  // AARRGGBB.
  QColor NextColour();
  bool AtEnd() const { return pos_ >= text_.size(); }

 private:
  void SkipBlanks();
  QString text_;
  qsizetype pos_ = 0;
};
