#pragma once
// The built-in camera types and the camera preset records the central unit keeps per unit
// address. Plain bytes: the parameter block is handed in as its 5072-byte image.
#include <cstdint>
#include <string>

namespace zelcam {

constexpr int kTypeCount = 7;
constexpr int kTypeBytes = 36;
constexpr int kPresetBytes = 8;
constexpr int kCenterBlockBytes = 5072;

// Offsets inside the central unit's parameter block.
constexpr int kTypeSettings = 544;  // + 4t: communication, baud, highest preset, highest address
constexpr int kPresets = 572;       // + 8a: preset record of unit address a (0..511)
constexpr int kPresetAddresses = 512;

// One 36-byte type description.
struct CameraTypeDesc {
  uint8_t bytes[kTypeBytes];

  int InitialSpeed() const { return bytes[0]; }
  int MaxSpeed() const { return bytes[1]; }
  int LowestPreset() const { return bytes[8]; }
  int DefaultHighestPreset() const { return bytes[9]; }
  int LowestAddress() const { return bytes[10]; }
  int DefaultHighestAddress() const { return bytes[11]; }
  int DefaultCommunication() const { return bytes[13]; }
  // Display name without its blank padding ("Pelco-D").
  std::string Name() const;
  // Four ASCII characters, in the order they go on the wire ("PELD").
  const char* TypeCode() const { return reinterpret_cast<const char*>(bytes + 28); }
  // Types 0 and 3 store a camera position, the others a preset number.
  bool PresetsByPosition() const;
};

// The description of type index 0..6, null for anything else.
const CameraTypeDesc* CameraType(int index);

// The preset record of unit address a (0..511) inside the parameter block, null otherwise.
const uint8_t* PresetRecord(const uint8_t* centerBlock, int address);

// A record is valid when its type exists, its camera address lies within the type's lowest
// address and the highest address stored in the block, and (testNumber, number types only)
// its preset number lies within the type's lowest preset and the stored highest preset.
bool IsValidPreset(const uint8_t* record, const uint8_t* centerBlock, bool testNumber);

// "Name,address,number", or "Name,address,---" for position types; empty for a record whose
// type does not exist (the caller shows its "no preset" text for invalid records).
std::string PresetText(const uint8_t* record);

}  // namespace zelcam
