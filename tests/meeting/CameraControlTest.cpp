// Camera types and preset records.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "comm/CameraControl.h"

namespace {
// A zeroed parameter block in which only the limits of each camera type are filled in. With both
// limits left at 0, the Pelco-D cases expected to be valid would have no range to fall into.
struct Block {
  uint8_t bytes[zelcam::kCenterBlockBytes] = {};
  Block() {
    for (int t = 0; t < zelcam::kTypeCount; ++t) {
      // Four bytes per type: byte 2 holds the highest preset and byte 3 the highest address. For
      // type 2 these are bytes 10 and 11 after kTypeSettings.
      bytes[zelcam::kTypeSettings + 4 * t + 2] =
          uint8_t(zelcam::CameraType(t)->DefaultHighestPreset());
      bytes[zelcam::kTypeSettings + 4 * t + 3] =
          uint8_t(zelcam::CameraType(t)->DefaultHighestAddress());
    }
  }
};
}  // namespace

TEST(CameraControlTest, TypeTable) {
  // Types run from 0 to 6. An index on either side of that gives null, so callers have to test the
  // result.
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
    // Byte 0 holds the type in its low four bits, byte 1 the camera and byte 2 the preset number.
    // Bytes left out of an initializer are 0.
    uint8_t record[8];
    bool testNumber, valid;
    const char* text;
  } cases[] = {
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, true, false, ""},  // type 15
      {{2, 33, 5}, true, false, "Pelco-D,33,5"},  // above the highest address 32
      {{2, 31, 5}, true, true, "Pelco-D,31,5"},
      {{2, 3, 0}, true, false, "Pelco-D,3,0"},  // preset below the lowest
      {{2, 3, 0}, false, true, "Pelco-D,3,0"},
      {{2, 3, 129}, true, false, "Pelco-D,3,129"},
      {{0, 5, 0xEE, 1, 2, 3, 4, 5}, true, true, "EVI-D70,5,---"},  // byte 2 not tested
      {{0, 8, 0}, true, false, "EVI-D70,8,---"},                   // EVI-D70 cameras 1..7
      {{0x13, 2, 0}, true, true, "BRC300,2,---"},                  // type 3 with a pan nibble
  };
  // The text does not depend on validity: camera 33 is refused but still printed. The text is
  // empty only where the low four bits name no type, and position types show dashes in place of a
  // number.
  for (const Case& c : cases) {
    EXPECT_EQ(zelcam::IsValidPreset(c.record, block.bytes, c.testNumber), c.valid) << c.text;
    EXPECT_EQ(zelcam::PresetText(c.record), c.text);
  }
  // The stored highest address rules, not the default: Pelco-D up to 32, then up to 8.
  const uint8_t pelco[8] = {2, 32, 5};
  EXPECT_TRUE(zelcam::IsValidPreset(pelco, block.bytes, true));
  block.bytes[zelcam::kTypeSettings + 4 * 2 + 3] = 8;
  EXPECT_FALSE(zelcam::IsValidPreset(pelco, block.bytes, true));
  // There are 512 records of 8 bytes, numbered 0 to 511. Record 3 therefore starts 24 bytes after
  // the first one at 572.
  EXPECT_EQ(zelcam::PresetRecord(block.bytes, 512), nullptr);
  EXPECT_EQ(zelcam::PresetRecord(block.bytes, 3), block.bytes + 572 + 24);
}

// The step is a whole eighth of the maximum, at least 1, and the last step is cut to the maximum.
// For 255 the step is 31: eight steps lead from 1 to 249, and the next would be 280, so it becomes
// 255.
TEST(CameraControlTest, SpeedRampsToTheTypesMaximum) {
  struct Case {
    int maxSpeed;
    std::vector<int> speeds;  // from the initial speed 1 until the ramp ends
  } cases[] = {
      {64, {1, 9, 17, 25, 33, 41, 49, 57, 64}},              // Pelco-P
      {255, {1, 32, 63, 94, 125, 156, 187, 218, 249, 255}},  // YAAN, PDF1.0
      {24, {1, 4, 7, 10, 13, 16, 19, 22, 24}},               // the Sony types
      {5, {1, 2, 3, 4, 5}},                                  // max / 8 = 0: at least one step
  };
  for (const Case& c : cases) {
    std::vector<int> got = {1};
    // RampSpeed gives just the following speed and a negative value once the maximum is reached.
    // That ends the loop, and the starting speed has to be put in by hand.
    for (int s = zelcam::RampSpeed(1, c.maxSpeed); s >= 0; s = zelcam::RampSpeed(s, c.maxSpeed))
      got.push_back(s);
    EXPECT_EQ(got, c.speeds) << c.maxSpeed;
  }
}

TEST(CameraControlTest, OfferedTypesByMask) {
  // Bit t of the mask offers type t, so 0x30 gives 4 and 5. The list is never empty here: a mask
  // without a known type falls back to type 0.
  EXPECT_EQ(zelcam::OfferedTypes(0x00), std::vector<int>{0});
  EXPECT_EQ(zelcam::OfferedTypes(0x80), std::vector<int>{0});  // no known type: as mask 1
  EXPECT_EQ(zelcam::OfferedTypes(0x04), std::vector<int>{2});
  EXPECT_EQ(zelcam::OfferedTypes(0x7F), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(zelcam::OfferedTypes(0x30), (std::vector<int>{4, 5}));
}

TEST(CameraControlTest, ClearAllWritesEveryRecordInSlices) {
  Block block;
  // A filler other than 0xFF, so a record that no slice reached would show up in the check below.
  std::memset(block.bytes + zelcam::kPresets, 0x11, zelcam::kPresetsEnd - zelcam::kPresets);
  std::vector<int> progress;
  int frames = 0;
  // Plays the central unit: it checks each frame and writes its data into the block. The offset is
  // sent low byte first, then the count and the data; six bytes before the data and one after it
  // make 7 + count. The last slice, at 4652, has 0x2C and 0x12 as its offset bytes.
  const auto apply = [&](const uint8_t* f, int len) {
    EXPECT_EQ(f[2], 0x40);
    const int offset = f[3] | (f[4] << 8), count = f[5];
    EXPECT_EQ(len, 7 + count);
    EXPECT_GE(offset, zelcam::kPresets);
    EXPECT_LE(offset + count, zelcam::kPresetsEnd);
    std::memcpy(block.bytes + offset, f + 6, std::size_t(count));
    ++frames;
    return true;
  };
  int done = -1;
  EXPECT_EQ(zelcam::ClearAllPresets(
                apply, [&](int p) { progress.push_back(p); }, nullptr, &done),
            0);
  // 512 records of 8 bytes are 4096 bytes. Slices of 40 bytes give 102 full ones and a rest of 16,
  // so 103 frames.
  EXPECT_EQ(frames, 103);
  EXPECT_EQ(done, 103);
  for (int i = zelcam::kPresets; i < zelcam::kPresetsEnd; ++i) ASSERT_EQ(block.bytes[i], 0xFF) << i;
  EXPECT_EQ(block.bytes[zelcam::kPresetsEnd], 0);  // the input volume behind the records stays
  // One report per slice and one more at the end, which is 199 and so lower than the 200 before
  // it.
  ASSERT_EQ(progress.size(), 104u);
  EXPECT_EQ(progress[0], 1);    // 1 * 200 / 103
  EXPECT_EQ(progress[50], 99);  // 51 * 200 / 103
  EXPECT_EQ(progress[102], 200);
  EXPECT_EQ(progress.back(), 199);
  int offset = 0, count = 0;
  zelcam::ClearSlice(102, &offset, &count);
  // 572 + 102 * 40 = 4652, and the 16 bytes from there end exactly at kPresetsEnd, 4668.
  EXPECT_EQ(offset, 4652);
  EXPECT_EQ(count, 16);

  // The first refused slice ends the run; a cancel stops before the next slice.
  int sent = 0;
  EXPECT_EQ(zelcam::ClearAllPresets([&](const uint8_t*, int) { return ++sent < 6; }, nullptr,
                                    nullptr, &done),
            1);
  // The sixth call is the refused one. It counts as sent but not as done, hence 6 and 5.
  EXPECT_EQ(sent, 6);
  EXPECT_EQ(done, 5);
  sent = 0;
  // This sender accepts everything, so the run can end early only through the cancel callback,
  // which turns true after the third slice. The result is then 3, different from the 1 of a
  // refusal.
  EXPECT_EQ(zelcam::ClearAllPresets([&](const uint8_t*, int) { return ++sent > 0; }, nullptr,
                                    [&] { return sent == 3; }, &done),
            3);
  EXPECT_EQ(done, 3);
}
