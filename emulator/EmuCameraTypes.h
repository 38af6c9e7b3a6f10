#pragma once
// The seven camera types the central unit knows, as far as the emulator needs them.
#include <cstdint>
#include <string>

struct EmuCameraType {
  const char* code;  // four ASCII characters sent in commands
  uint8_t lowestPreset;
  uint8_t defaultHighestPreset;
  uint8_t lowestAddress;
  uint8_t defaultHighestAddress;
  uint8_t defaultCommunication;
  bool presetsByPosition;
};

constexpr int kEmuCameraTypeCount = 7;
extern const EmuCameraType kEmuCameraTypes[kEmuCameraTypeCount];

// Index of the type whose four code bytes are given, or -1.
int EmuCameraTypeIndex(const uint8_t code[4]);

// "left", "up+zoom in", ... for the action bits of a manual move (console notes).
std::string EmuCameraActionText(uint8_t action);
