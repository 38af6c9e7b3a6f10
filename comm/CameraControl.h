#pragma once
// The built-in camera types and the camera preset records the central unit keeps per unit
// address. Plain bytes: the parameter block is handed in as its 5072-byte image.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zelcam {

constexpr int kTypeCount = 7;
constexpr int kTypeBytes = 36;
constexpr int kPresetBytes = 8;
constexpr int kCenterBlockBytes = 5072;

// Offsets inside the central unit's parameter block.
constexpr int kTypeSettings = 544;  // + 4t: communication, baud, highest preset, highest address
constexpr int kPresets = 572;       // + 8a: preset record of unit address a (0..511)
constexpr int kPresetAddresses = 512;
constexpr int kPresetsEnd = kPresets + kPresetBytes * kPresetAddresses;  // 4668

// Action bits of a manual move (command 0x08).
enum MoveAction : uint8_t {
  kMoveLeft = 0x01,
  kMoveRight = 0x02,
  kMoveUp = 0x04,
  kMoveDown = 0x08,
  kZoomIn = 0x10,
  kZoomOut = 0x20,
  kFocusNear = 0x40,
  kFocusFar = 0x80,
};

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

// The types a camera-type mask offers, in type order (bit t = type t); a mask without any of
// the seven bits offers type 0 only, as the central unit takes a mask of 0 as 1.
std::vector<int> OfferedTypes(uint8_t mask);

// The next speed of a held movement button: up by max / 8 (at least 1), never beyond max;
// -1 once the speed has reached max (the ramp ends, nothing more is sent).
int RampSpeed(int speed, int maxSpeed);

// Writes 0xFF over every preset record (offsets 572..4667) with 0x40 slices: 102 of 40 bytes,
// then one of 16. `send` sends one frame and says whether the central unit accepted it;
// `progress` gets slice c's value c * 200 / 103 and finally 199. Returns 0 when every slice was
// accepted, 1 when one was refused (the run ends there), 2 when a slice could not be built,
// 3 when `cancelled` said so before a slice. `slicesDone` gets the number of accepted slices.
constexpr int kClearSlices = 103;
constexpr int kClearProgressEnd = 199;
int ClearAllPresets(const std::function<bool(const uint8_t*, int)>& send,
                    const std::function<void(int)>& progress,
                    const std::function<bool()>& cancelled, int* slicesDone = nullptr);
// Offset and length of clear slice c (0..102).
void ClearSlice(int c, int* offset, int* count);

}  // namespace zelcam
