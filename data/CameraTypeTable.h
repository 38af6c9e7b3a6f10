#pragma once
// The built-in camera types (index 0..6), 36 bytes each: speeds, preset and address ranges,
// default communication setting, display name and type code.
#include <array>
#include <cstdint>

constexpr int kCameraTypes = 7;
constexpr int kCameraTypeBytes = 36;
using CameraTypeEntry = std::array<uint8_t, kCameraTypeBytes>;

// The entry of a type, or null for an index outside 0..6.
const CameraTypeEntry* BuiltInCameraType(int index);

namespace CameraTypeField {
constexpr int kInitialSpeed = 0;
constexpr int kMaxSpeed = 1;
constexpr int kLowestPreset = 8;
constexpr int kDefaultHighestPreset = 9;
constexpr int kLowestAddress = 10;
constexpr int kDefaultHighestAddress = 11;
constexpr int kDefaultCommunication = 13;
constexpr int kDefaultBaudRate = 14;
constexpr int kName = 16;      // 12 bytes, blank-padded to 8 characters
constexpr int kTypeCode = 28;  // 4 ASCII characters, then 4 zeros
}  // namespace CameraTypeField
