/*
 * Describes seven camera types as 36-byte constants and uses them to interpret the 8-byte preset
 * records in the central unit's parameter block. A record's low nibble picks the type, and the
 * type's own minima plus the maxima stored in the block decide whether the record counts. Clearing
 * goes the other way: slices of 0xFF are framed by the command builder and handed one by one to a
 * caller's send function. Nothing is kept between calls, and the parameter block is only read.
 */
#include "comm/CameraControl.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "comm/CmdBuilder.h"

namespace zelcam {
namespace {

// Bytes 0-15 of every type, then the display name (blank-padded to 8 characters, 12 bytes)
// and the type code (4 characters, 4 zero bytes).
#define ZEL_CAM_NAME(a, b, c, d, e, f, g, h) a, b, c, d, e, f, g, h, 0, 0, 0, 0
#define ZEL_CAM_CODE(a, b, c, d) a, b, c, d, 0, 0, 0, 0
// The position in this table is the type number used by records, settings offsets and mask bits,
// so reordering entries changes the meaning of stored data. Each entry adds up to 16 + 12 + 8 = 36
// bytes.
const CameraTypeDesc kTypes[kTypeCount] = {
    {{0x01, 0x18, 0x01, 0x17, 0x01, 0x07, 0x01, 0x07, 0x00, 0x00, 0x01, 0x07, 0x08, 0x00, 0x03,
      0x00, ZEL_CAM_NAME('E', 'V', 'I', '-', 'D', '7', '0', ' '),
      ZEL_CAM_CODE('V', 'D', '7', '0')}},
    {{0x01, 0xFF, 0x01, 0xFF, 0x01, 0xFF, 0x01, 0xFF, 0x01, 0x80, 0x01, 0xFF, 0xFF, 0x01, 0x02,
      0x00, ZEL_CAM_NAME('Y', 'A', 'A', 'N', ' ', ' ', ' ', ' '),
      ZEL_CAM_CODE('Y', 'A', 'A', 'N')}},
    {{0x01, 0x3F, 0x01, 0x3F, 0x01, 0x03, 0x01, 0x03, 0x01, 0x80, 0x01, 0x20, 0x00, 0x01, 0x01,
      0x00, ZEL_CAM_NAME('P', 'e', 'l', 'c', 'o', '-', 'D', ' '),
      ZEL_CAM_CODE('P', 'E', 'L', 'D')}},
    {{0x01, 0x18, 0x01, 0x17, 0x01, 0x07, 0x01, 0x07, 0x00, 0x00, 0x01, 0x07, 0x08, 0x00, 0x03,
      0x00, ZEL_CAM_NAME('B', 'R', 'C', '3', '0', '0', ' ', ' '),
      ZEL_CAM_CODE('B', '3', '0', '0')}},
    {{0x01, 0x40, 0x01, 0x40, 0x01, 0x40, 0x01, 0x40, 0x01, 0xFF, 0x01, 0x0F, 0x00, 0x01, 0x02,
      0x00, ZEL_CAM_NAME('P', 'e', 'l', 'c', 'o', '-', 'P', ' '),
      ZEL_CAM_CODE('P', 'E', 'L', 'P')}},
    {{0x01, 0xFF, 0x01, 0xFF, 0x01, 0x0F, 0x01, 0xFF, 0x01, 0xFF, 0x01, 0xFF, 0x00, 0x01, 0x03,
      0x00, ZEL_CAM_NAME('P', 'D', 'F', '1', '.', '0', ' ', ' '),
      ZEL_CAM_CODE('P', 'D', 'F', '1')}},
    {{0x01, 0x18, 0x01, 0x17, 0x01, 0x07, 0x01, 0x07, 0x00, 0x0F, 0x01, 0x07, 0x08, 0x00, 0x03,
      0x00, ZEL_CAM_NAME('B', 'R', 'C', '3', '_', '1', ' ', ' '),
      ZEL_CAM_CODE('B', 'R', 'C', '3')}},
};
#undef ZEL_CAM_NAME
#undef ZEL_CAM_CODE

// Only the low four bits count. Values 7 to 15 are possible here and have no table entry, so
// callers must handle a null from CameraType.
int TypeOf(const uint8_t* record) { return record[0] & 0x0F; }
// The whole byte: Pelco-D cameras run up to 32, which five bits cannot hold, and a byte above
// the type's highest address must not pass for a small one.
int AddressOf(const uint8_t* record) { return record[1]; }

}  // namespace

std::string CameraTypeDesc::Name() const {
  std::string name;
  // The name field ends at byte 27; the bound stops the scan before the type code even if no zero
  // byte is met.
  for (int i = 16; i < 28 && bytes[i] != 0; ++i) name.push_back(char(bytes[i]));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

bool CameraTypeDesc::PresetsByPosition() const {
  // By the type code, so a copied description answers the same as the table's own.
  return std::memcmp(TypeCode(), kTypes[0].TypeCode(), 4) == 0 ||
         std::memcmp(TypeCode(), kTypes[3].TypeCode(), 4) == 0;
}

const CameraTypeDesc* CameraType(int index) {
  if (index < 0 || index >= kTypeCount) return nullptr;
  return &kTypes[index];
}

// The block must reach at least to kPresetsEnd; its size is not passed in and cannot be checked.
// Address 2 gives offset 572 + 16 = 588.
const uint8_t* PresetRecord(const uint8_t* centerBlock, int address) {
  if (centerBlock == nullptr || address < 0 || address >= kPresetAddresses) return nullptr;
  return centerBlock + kPresets + kPresetBytes * address;
}

bool IsValidPreset(const uint8_t* record, const uint8_t* centerBlock, bool testNumber) {
  if (record == nullptr || centerBlock == nullptr) return false;
  const int t = TypeOf(record);
  const CameraTypeDesc* type = CameraType(t);
  if (type == nullptr) return false;
  // Four settings bytes per type: type 2 starts at 544 + 8 = 552, and type 6 ends at 571, just
  // before the first preset record.
  const uint8_t* settings = centerBlock + kTypeSettings + 4 * t;
  const int address = AddressOf(record);
  // The lower limit comes from the built-in type, the upper one from the block, so the same record
  // can become invalid when the stored maximum is lowered.
  if (address < type->LowestAddress() || address > settings[3]) return false;
  // Position types keep no preset number, so byte 2 is not judged for them even when testNumber is
  // set.
  if (testNumber && !type->PresetsByPosition()) {
    const int number = record[2];
    if (number < type->LowestPreset() || number > settings[2]) return false;
  }
  return true;
}

// Checks only that the type exists, not the ranges; IsValidPreset has to be asked separately.
std::string PresetText(const uint8_t* record) {
  if (record == nullptr) return {};
  const CameraTypeDesc* type = CameraType(TypeOf(record));
  if (type == nullptr) return {};
  char text[64];
  if (type->PresetsByPosition())
    std::snprintf(text, sizeof text, "%s,%d,---", type->Name().c_str(), AddressOf(record));
  else
    std::snprintf(text, sizeof text, "%s,%d,%d", type->Name().c_str(), AddressOf(record),
                  record[2]);
  return text;
}

std::vector<int> OfferedTypes(uint8_t mask) {
  std::vector<int> types;
  // Bit 7 has no type and is ignored: mask 0x05 gives types 0 and 2, while 0x80 falls through to
  // type 0.
  for (int t = 0; t < kTypeCount; ++t)
    if (mask & (1u << t)) types.push_back(t);
  if (types.empty()) types.push_back(0);
  return types;
}

// With a maximum of 24 the step is 3, so 1 becomes 4 and 23 is capped at 24. With a maximum of 7
// the division gives 0, and the minimum step of 1 keeps the ramp moving.
int RampSpeed(int speed, int maxSpeed) {
  if (speed >= maxSpeed) return -1;
  return std::min(maxSpeed, speed + std::max(1, maxSpeed / 8));
}

void ClearSlice(int c, int* offset, int* count) {
  // 102 full slices cover 572..4651; the last 16 bytes end exactly at the last record.
  const int full = kClearSlices - 1;
  *offset = c < full ? kPresets + zelproto::kBlockReadBytes * c
                     : kPresets + zelproto::kBlockReadBytes * full;
  *count = c < full ? zelproto::kBlockReadBytes : kPresetsEnd - *offset;
}

int ClearAllPresets(const std::function<bool(const uint8_t*, int)>& send,
                    const std::function<void(int)>& progress,
                    const std::function<bool()>& cancelled, int* slicesDone) {
  uint8_t blank[zelproto::kBlockReadBytes];
  // A record of 0xFF bytes has type nibble 15, which no table entry matches, so IsValidPreset
  // rejects it afterwards.
  std::memset(blank, 0xFF, sizeof blank);
  if (slicesDone) *slicesDone = 0;
  for (int c = 0; c < kClearSlices; ++c) {
    // Asked before each slice, so a cancelled or refused run leaves the earlier slices erased;
    // slicesDone tells how many.
    if (cancelled && cancelled()) return 3;
    int offset = 0, count = 0;
    ClearSlice(c, &offset, &count);
    uint8_t frame[zelproto::kMaxFrameBytes];
    const int len = zelcmd::BuildWriteCenterBlock(frame, uint16_t(offset), blank, uint8_t(count));
    if (len <= 0) return 2;
    if (!send(frame, len)) return 1;
    if (slicesDone) *slicesDone = c + 1;
    if (progress) progress((c + 1) * 200 / kClearSlices);
  }
  if (progress) progress(kClearProgressEnd);
  return 0;
}

}  // namespace zelcam
