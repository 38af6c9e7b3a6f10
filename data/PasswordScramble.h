#pragma once
// Stored passwords are held scrambled: every 16-bit unit XOR one 8-bit mask, up to the first
// unit that is 0 before scrambling. The same operation unscrambles.
//
// The mask is a control character no one types, so no typed character scrambles to 0 and cuts
// the text short.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/RecordText.h"

constexpr uint8_t kPasswordMask = 0x1B;

// Scrambles (or unscrambles) up to the first 0 unit.
std::u16string ScrambleText(std::u16string_view text);

// Scrambles the field in place (or unscrambles a scrambled one).
template <std::size_t N>
void ScrambleInPlace(UText<N>& field) {
  for (std::size_t i = 0; i < N && field.units[i] != 0; ++i)
    field.units[i] = char16_t(field.units[i] ^ kPasswordMask);
}

// Stores a plain password scrambled into the field (cut to N-1 units first).
template <std::size_t N>
void StoreScrambled(UText<N>& field, std::u16string_view plain) {
  field.Set(plain);
  ScrambleInPlace(field);
}

// The plain text of a scrambled field.
template <std::size_t N>
std::u16string ReadScrambled(const UText<N>& field) {
  UText<N> copy = field;
  ScrambleInPlace(copy);
  return copy.Str();
}
