/*
 * Masks a copy of the text.
 */
#include "data/PasswordScramble.h"

std::u16string ScrambleText(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t u : text) {
    if (u == 0) break;
    // 0x41 becomes 0x5A, and back again.
    out.push_back(char16_t(u ^ kPasswordMask));
  }
  return out;
}
