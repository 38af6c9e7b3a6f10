// The emulated central unit's cameras: what its console shows of manual moves and of the preset
// set-up, how presets are kept, and the camera following the newest speaker.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EmuTestHarness.h"
#include "emulator/EmuLayout.h"

using namespace emulayout;

namespace {
const Bytes kGuard = {zelproto::kPresetGuard[0], zelproto::kPresetGuard[1]};
Bytes Peld(std::initializer_list<uint8_t> rest) {
  Bytes b{'P', 'E', 'L', 'D'};
  b.insert(b.end(), rest);
  return b;
}
}  // namespace

TEST(EmuCamera, ConsoleShowsMovesAndSetUp) {
  EmuHarness h;
  std::vector<std::string> notes;
  h.core.SetLog([&](const std::string& s) { notes.push_back(s); });
  struct Case {
    Bytes payload;
    const char* note;
  } cases[] = {
      {Peld({3, 9, 0x01}), "camera PELD 3: left, speed 9"},
      {Peld({3, 1, 0x14}), "camera PELD 3: up+zoom in, speed 1"},
      {Peld({3, 0x01, 0}), "camera PELD 3: stop left"},
      {Peld({3, 0x80, 0}), "camera PELD 3: stop focus far"},
  };
  for (const Case& c : cases) {
    notes.clear();
    ASSERT_EQ(h.Status(0x08, c.payload), kEmuOk) << c.note;
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], c.note);
  }
  notes.clear();
  ASSERT_EQ(h.Status(0x66, {12, 0, zelproto::kOn}), kEmuOk);
  ASSERT_EQ(h.Status(0x66, {0, 0, zelproto::kOff}), kEmuOk);
  EXPECT_EQ(notes, (std::vector<std::string>{"preset set-up: only unit 12 active",
                                             "preset set-up: all units off"}));
}

TEST(EmuCamera, PresetKeepsTheWholeCameraAddress) {
  EmuHarness h;
  // Pelco-D runs up to 32, which five bits would turn into 0.
  ASSERT_EQ(h.Status(0x0E, Cat({Peld({32}), Le16(9), {0}})), kEmuOk);
  const Bytes r = h.Data(0x3F, Cat({Le16(kPresets + 8 * 9), {8}}));
  ASSERT_EQ(r.size(), 8u);
  EXPECT_EQ(r[1], 32);
}

TEST(EmuCamera, CameraFollowsTheNewestSpeakerWithAPreset) {
  EmuHarness h;
  ASSERT_EQ(h.Status(0x27, {0, 0, 0x40, 0}), kEmuOk);  // tracking off
  for (int a : {0, 3, 5}) ASSERT_EQ(h.Status(0x0E, Cat({Peld({1}), Le16(a), {0}})), kEmuOk);
  ASSERT_TRUE(h.core.PressMicKey(3));
  EXPECT_EQ(h.core.LastCalledPreset(), -1);
  ASSERT_TRUE(h.core.PressMicKey(3));
  ASSERT_EQ(h.Status(0x27, {0, 0, 0x40, 1}), kEmuOk);
  struct Step {
    int key;     // microphone key pressed
    int camera;  // preset the camera is at afterwards
  } steps[] = {{5, 5}, {4, 5} /* 4 has no preset */, {3, 3}, {3, 5} /* 3 ends: back to 5 */, {4, 5},
               {5, 0} /* nobody speaks: the overview */};
  for (const Step& s : steps) {
    ASSERT_TRUE(h.core.PressMicKey(s.key)) << s.key;
    EXPECT_EQ(h.core.LastCalledPreset(), s.camera) << "after key " << s.key;
  }
  EXPECT_NE(h.core.CameraText().find("presets [0 3 5]"), std::string::npos) << h.core.CameraText();
}
