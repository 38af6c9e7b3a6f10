/*
 * Holds the table of camera types and the helpers that find a type by its code and put action bits
 * into words.
 */
#include "emulator/EmuCameraTypes.h"

#include <cstring>

// The position in this table is the type number stored in preset records and in the parameter
// block, so reordering it changes what they mean.
const EmuCameraType kEmuCameraTypes[kEmuCameraTypeCount] = {
    {"VD70", 0, 0, 1, 7, 0, true},     {"YAAN", 1, 128, 1, 255, 1, false},
    {"PELD", 1, 128, 1, 32, 1, false}, {"B300", 0, 0, 1, 7, 0, true},
    {"PELP", 1, 255, 1, 15, 1, false}, {"PDF1", 1, 255, 1, 255, 1, false},
    {"BRC3", 0, 15, 1, 7, 0, false},
};

// Compares exactly four bytes, so the code needs no terminating zero.
int EmuCameraTypeIndex(const uint8_t code[4]) {
  for (int t = 0; t < kEmuCameraTypeCount; ++t) {
    if (std::memcmp(code, kEmuCameraTypes[t].code, 4) == 0) return t;
  }
  return -1;
}

std::string EmuCameraActionText(uint8_t action) {
  static const char* const names[8] = {"left",    "right",    "up",         "down",
                                       "zoom in", "zoom out", "focus near", "focus far"};
  std::string text;
  // Bit 0 is the first name: 0x11 gives "left+zoom in".
  for (int bit = 0; bit < 8; ++bit) {
    if (!(action & (1u << bit))) continue;
    if (!text.empty()) text += "+";
    text += names[bit];
  }
  return text.empty() ? "nothing" : text;
}
