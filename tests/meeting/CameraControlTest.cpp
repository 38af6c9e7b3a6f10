// Camera types and preset records.
#include <gtest/gtest.h>

#include <cstring>

#include "comm/CameraControl.h"

namespace {
struct Block {
  uint8_t bytes[zelcam::kCenterBlockBytes] = {};
  Block() {
    for (int t = 0; t < zelcam::kTypeCount; ++t) {
      bytes[zelcam::kTypeSettings + 4 * t + 2] = uint8_t(zelcam::CameraType(t)->DefaultHighestPreset());
      bytes[zelcam::kTypeSettings + 4 * t + 3] = uint8_t(zelcam::CameraType(t)->DefaultHighestAddress());
    }
  }
};
}  // namespace

TEST(CameraControlTest, TypeTable) {
  EXPECT_EQ(zelcam::CameraType(7), nullptr);
  EXPECT_EQ(zelcam::CameraType(-1), nullptr);
  const zelcam::CameraTypeDesc* peld = zelcam::CameraType(2);
  EXPECT_EQ(peld->Name(), "Pelco-D");
  EXPECT_EQ(std::memcmp(peld->TypeCode(), "PELD", 4), 0);
  EXPECT_EQ(peld->MaxSpeed(), 63);
  EXPECT_EQ(peld->DefaultHighestAddress(), 32);
  EXPECT_TRUE(zelcam::CameraType(0)->PresetsByPosition());
  EXPECT_TRUE(zelcam::CameraType(3)->PresetsByPosition());
  EXPECT_FALSE(zelcam::CameraType(6)->PresetsByPosition());
  // A description copied out of the table (as a page keeps its current type) answers the same.
  for (int t = 0; t < zelcam::kTypeCount; ++t) {
    const zelcam::CameraTypeDesc copy = *zelcam::CameraType(t);
    EXPECT_EQ(copy.PresetsByPosition(), t == 0 || t == 3) << t;
  }
  EXPECT_EQ(zelcam::CameraType(6)->DefaultHighestPreset(), 15);
}

TEST(CameraControlTest, PresetValidityAndText) {
  Block block;
  struct Case {
    uint8_t record[8];
    bool testNumber, valid;
    const char* text;
  } cases[] = {
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, true, false, ""},  // type 15
      {{2, 33, 5}, true, false, "Pelco-D,33,5"},  // above the highest address 32
      {{2, 31, 5}, true, true, "Pelco-D,31,5"},
      {{2, 3, 0}, true, false, "Pelco-D,3,0"},    // preset below the lowest
      {{2, 3, 0}, false, true, "Pelco-D,3,0"},
      {{2, 3, 129}, true, false, "Pelco-D,3,129"},
      {{0, 5, 0xEE, 1, 2, 3, 4, 5}, true, true, "EVI-D70,5,---"},  // byte 2 not tested
      {{0, 8, 0}, true, false, "EVI-D70,8,---"},  // EVI-D70 cameras 1..7
      {{0x13, 2, 0}, true, true, "BRC300,2,---"},  // type 3 with a pan nibble
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zelcam::IsValidPreset(c.record, block.bytes, c.testNumber), c.valid) << c.text;
    EXPECT_EQ(zelcam::PresetText(c.record), c.text);
  }
  // The stored highest address rules, not the default: Pelco-D up to 32, then up to 8.
  const uint8_t pelco[8] = {2, 32, 5};
  EXPECT_TRUE(zelcam::IsValidPreset(pelco, block.bytes, true));
  block.bytes[zelcam::kTypeSettings + 4 * 2 + 3] = 8;
  EXPECT_FALSE(zelcam::IsValidPreset(pelco, block.bytes, true));
  EXPECT_EQ(zelcam::PresetRecord(block.bytes, 512), nullptr);
  EXPECT_EQ(zelcam::PresetRecord(block.bytes, 3), block.bytes + 572 + 24);
}
