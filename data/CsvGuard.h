#pragma once
// CSV cells that a spreadsheet program would take as a formula (=, +, -, @, or a tab or carriage
// return before one) are written with a leading apostrophe, the usual guard, and the member
// import takes it off again. Cells that already begin with apostrophes before such a character
// get one more, so export then import gives back every cell as it was.
#include <cstddef>

namespace csvguard {

inline constexpr char16_t kMark = u'\'';

constexpr bool IsFormulaStart(char16_t c) {
  return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

// "-12", "-0.5": a negative number is no formula, and stays a number for the spreadsheet.
inline bool IsNegativeNumber(const char16_t* s, std::size_t n) {
  std::size_t i = 1, digits = 0;
  if (n < 2 || s[0] != u'-') return false;
  while (i < n && s[i] >= u'0' && s[i] <= u'9') ++i, ++digits;
  if (digits == 0) return false;
  if (i == n) return true;
  if (s[i] != u'.' || ++i == n) return false;
  while (i < n && s[i] >= u'0' && s[i] <= u'9') ++i;
  return i == n;
}

// Whether a cell of n UTF-16 units needs the mark: apostrophes (none or more), then a formula
// character (a negative number aside).
inline bool NeedsMark(const char16_t* cell, std::size_t n) {
  std::size_t i = 0;
  while (i < n && cell[i] == kMark) ++i;
  return i < n && IsFormulaStart(cell[i]) && !IsNegativeNumber(cell + i, n - i);
}

// Whether a cell read from a CSV file carries the mark: one apostrophe, then what NeedsMark
// asks for.
inline bool HasMark(const char16_t* cell, std::size_t n) {
  return n > 1 && cell[0] == kMark && NeedsMark(cell + 1, n - 1);
}

}  // namespace csvguard
