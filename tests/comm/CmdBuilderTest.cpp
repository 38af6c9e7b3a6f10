// Command builders: exact bytes for representative commands, lengths, and refusals.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "comm/CmdBuilder.h"
#include "comm/Protocol.h"

using namespace zelcmd;
using Bytes = std::vector<uint8_t>;

namespace {
// Runs a builder on a zeroed frame of the maximum size and keeps just the n bytes it reports, so a
// comparison covers the returned length as well as the content. A builder that refuses returns 0,
// which gives an empty vector and cannot match an expected frame.
Bytes Built(const std::function<int(uint8_t*)>& build) {
  uint8_t frame[zelproto::kMaxFrameBytes] = {};
  int n = build(frame);
  return Bytes(frame, frame + n);
}
// Assembles the expected wire frame without using the builders: start mark, LEN, command, payload,
// end mark. LEN counts the command and the payload, not itself or the marks, so F(0x21, {7, 30})
// is E1 03 21 07 1E 1E. The payload byte 30 equals the end mark and still goes out unescaped, so
// LEN, not a search for 0x1E, tells where a frame ends.
Bytes F(uint8_t command, Bytes payload) {
  Bytes f{0xE1, uint8_t(payload.size() + 1), command};
  for (uint8_t b : payload) f.push_back(b);
  f.push_back(0x1E);
  return f;
}
// Eight different values, so a swapped, dropped or repeated parameter shows up in the work mode
// frame.
const uint8_t kParams[8] = {1, 2, 3, 4, 5, 6, 7, 8};
// Password fields are passed without a length, and all six bytes go on the wire. The arrays must
// therefore have the full six bytes, with zeros behind a shorter password.
const uint8_t kPw[6] = {'a', 'b', 'c', 0, 0, 0};
const uint8_t kPw2[6] = {'x', 0, 0, 0, 0, 0};
}  // namespace

// Numbers of two bytes travel low byte first: address 501 is 0x01F5 and appears as F5 01, offset
// 5040 is 0x13B0 and appears as B0 13. For 0x27 the width of the value depends on the field: the
// auto-off time 300 takes two bytes (2C 01), the open microphone limit takes one.
TEST(CmdBuilder, ExactFrames) {
  const uint8_t ip[4] = {192, 168, 1, 10};
  // One address fits in a byte and one does not, so a lost high byte would be noticed.
  const uint16_t signedUnits[2] = {3, 501};
  // Nine bits need two bytes: eight in the first, and the ninth in the lowest bit of the second.
  const uint8_t bitmap[2] = {0xFF, 0x01};
  struct Case {
    const char* name;
    std::function<int(uint8_t*)> build;
    Bytes expected;
  } cases[] = {
      {"link check", [](uint8_t* f) { return BuildLinkCheck(f); }, {0xE1, 0x01, 0x04, 0x1E}},
      {"status poll", [](uint8_t* f) { return BuildStatusPoll(f); }, {0xE1, 0x01, 0x3B, 0x1E}},
      {"shutdown notice", [](uint8_t* f) { return BuildShutdownNotice(f); },
       F(0x05, {zelproto::kShutdownGuard[0], zelproto::kShutdownGuard[1], 20})},
      {"open mic 12", [](uint8_t* f) { return BuildOpenMic(f, true, 12); }, F(0x45, {0xAA, 12, 0})},
      {"close all mics", [](uint8_t* f) { return BuildOpenMic(f, false, 0); },
       F(0x45, {0x55, 0, 0})},
      {"attribute VIP on 501", [](uint8_t* f) { return BuildUnitAttribute(f, 501, kAttrVipOn); },
       F(0x0D, {0xF5, 0x01, 0x99})},
      {"volume", [](uint8_t* f) { return BuildVolume(f, 7, 30); }, F(0x21, {7, 30})},
      {"auto-off time 300", [](uint8_t* f) { return BuildUnitParam(f, 0, kParamAutoOffTime, 300); },
       F(0x27, {0, 0, 0x01, 0x2C, 0x01})},
      {"max open mics 4", [](uint8_t* f) { return BuildUnitParam(f, 0, kParamMaxOpenMics, 4); },
       F(0x27, {0, 0, 0x10, 4})},
      {"net ip", [&](uint8_t* f) { return BuildNetIdentity(f, kNetIp, ip, 4); },
       F(0x2D, {0, 192, 168, 1, 10})},
      {"net port", [](uint8_t* f) { return BuildNetIdentityPort(f, 6000); },
       F(0x2D, {5, 0x70, 0x17})},
      {"net login", [](uint8_t* f) { return BuildNetLogin(f, kPw); },
       F(0x3C, {2, 'a', 'b', 'c', 0, 0, 0})},
      {"read centre block", [](uint8_t* f) { return BuildReadCenterBlock(f, 5040, 32); },
       F(0x3F, {0xB0, 0x13, 32})},
      {"read state block", [](uint8_t* f) { return BuildReadStateBlock(f, 40, 40); },
       F(0x41, {40, 0, 40})},
      {"goto preset", [](uint8_t* f) { return BuildGotoPreset(f, 0); },
       F(0x58, {zelproto::kPresetGuard[0], zelproto::kPresetGuard[1], 0, 0})},
      {"work mode 12", [](uint8_t* f) { return BuildWorkMode(f, 12, kParams); },
       F(0x5A, {12, 1, 2, 3, 4, 5, 6, 7, 8})},
      {"work mode, no params", [](uint8_t* f) { return BuildWorkMode(f, 0, nullptr); },
       F(0x5A, {0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"clock", [](uint8_t* f) { return BuildSetClock(f, 2026, 12, 18, 9, 5, 59); },
       F(0x1D, {0xEA, 0x07, 12, 18, 0, 9, 5, 59})},
      {"signed units", [&](uint8_t* f) { return BuildSendSignedUnits(f, 4, signedUnits, 2); },
       F(0x69, {4, 0, 4, 3, 0, 0xF5, 0x01})},
      {"vote entries from 300", [](uint8_t* f) { return BuildReadVoteEntries(f, 300); },
       F(0x6A, {0x2C, 0x01})},
      {"expected units 9 bits", [&](uint8_t* f) { return BuildExpectedUnits(f, 1, 9, 1, bitmap); },
       F(0x6E, {1, 0, 9, 1, 0xFF, 0x01})},
      {"camera move", [](uint8_t* f) { return BuildCameraMove(f, "PELD", 2, 5, 0x08); },
       F(0x08, {'P', 'E', 'L', 'D', 2, 5, 0x08})},
      {"camera baud", [](uint8_t* f) { return BuildCameraBaud(f, "VISC", 9600); },
       F(0x39, {'V', 'I', 'S', 'C', 0x80, 0x25})},
      {"unit counts", [](uint8_t* f) { return BuildStoreUnitCounts(f, 300, 5, 0); },
       F(0x63, {0x2C, 0x01, 5, 0})},
      {"activate unit", [](uint8_t* f) { return BuildActivateUnit(f, 0, false); },
       F(0x66, {0, 0, 0x55})},
      {"change password", [](uint8_t* f) { return BuildChangePassword(f, 2, kPw, kPw2); },
       F(0x0A, {2, 'a', 'b', 'c', 0, 0, 0, 'x', 0, 0, 0, 0, 0})},
      {"time server", [&](uint8_t* f) { return BuildTimeServer(f, ip); },
       F(0x4C, {192, 168, 1, 10})},
      {"load group", [](uint8_t* f) { return BuildLoadGroup(f, 3); }, F(0x52, {3, 0})},
  };
  // EXPECT rather than ASSERT lets the rest of the table run after a mismatch, and the name tells
  // which row failed.
  for (const auto& c : cases) EXPECT_EQ(Built(c.build), c.expected) << c.name;
}

TEST(CmdBuilder, VersionDependentBytes) {
  // The values sit on both sides of the limit and at the ends of the byte range: 18 is the last
  // version without the extra byte, 19 the first with it.
  for (uint8_t version : {0, 18, 19, 20, 255}) {
    const int extra = version >= 19 ? 1 : 0;
    Bytes preset =
        Built([&](uint8_t* f) { return BuildStorePreset(f, "PELD", 3, 12, 2, version); });
    // Four bytes of framing (marks, LEN, command), four type letters and three bytes of numbers
    // make 11 bytes, or 12 from version 19 on. The version is cast to int because a uint8_t would
    // be printed as a character.
    EXPECT_EQ(preset.size(), size_t(4 + 4 + 1 + 2 + extra)) << int(version);
    Bytes select = Built([&](uint8_t* f) { return BuildSelectCamera(f, 1, 2, version); });
    // The same framing plus one payload byte gives 5 bytes, or 6 with the video output.
    EXPECT_EQ(select.size(), size_t(4 + 1 + extra)) << int(version);
    if (extra) {
      EXPECT_EQ(preset[preset.size() - 2], 2);  // the video output, just before the end mark
      EXPECT_EQ(select[select.size() - 2], 2);
    }
  }
}

// Where both sides of a limit are listed, they are neighbours or nearly so: address 512 is built
// and 513 is not, and a block may end exactly at 5040 + 32 = 5072 but not at 5040 + 40 = 5080.
// BuildUnitParam takes one field at a time, so 0x18, which is 0x08 and 0x10 together, is refused.
TEST(CmdBuilder, OutOfRangeIsNotBuilt) {
  // Must cover the largest input of an accepted case: 40 bytes here exceed the 32 that a bitmap of
  // 255 bits needs.
  uint8_t data[40] = {};
  // Holds 21 entries although 20 is the limit, so the refused case also passes a count that
  // matches its array.
  const uint16_t units[21] = {};
  struct Case {
    const char* name;
    std::function<int(uint8_t*)> build;
    bool built;
  } cases[] = {
      {"0x0D address 0", [](uint8_t* f) { return BuildUnitAttribute(f, 0, kAttrVipOn); }, false},
      {"0x0D address 513", [](uint8_t* f) { return BuildUnitAttribute(f, 513, kAttrVipOn); },
       false},
      {"0x0D address 512", [](uint8_t* f) { return BuildUnitAttribute(f, 512, kAttrVipOn); }, true},
      {"0x0D unknown value", [](uint8_t* f) { return BuildUnitAttribute(f, 1, 0x11); }, false},
      {"0x5A mode 13", [](uint8_t* f) { return BuildWorkMode(f, 13, kParams); }, false},
      {"0x5A mode 12", [](uint8_t* f) { return BuildWorkMode(f, 12, kParams); }, true},
      {"0x40 5040 + 40", [&](uint8_t* f) { return BuildWriteCenterBlock(f, 5040, data, 40); },
       false},
      {"0x40 5040 + 32", [&](uint8_t* f) { return BuildWriteCenterBlock(f, 5040, data, 32); },
       true},
      {"0x40 no bytes", [&](uint8_t* f) { return BuildWriteCenterBlock(f, 0, data, 0); }, false},
      {"0x3F past the block", [](uint8_t* f) { return BuildReadCenterBlock(f, 5071, 2); }, false},
      {"0x41 41 bytes", [](uint8_t* f) { return BuildReadStateBlock(f, 0, 41); }, false},
      {"0x21 channel 8", [](uint8_t* f) { return BuildVolume(f, 8, 1); }, false},
      {"0x1E item 3", [](uint8_t* f) { return BuildDisplaySetting(f, 3, 1); }, false},
      {"0x27 two fields", [](uint8_t* f) { return BuildUnitParam(f, 0, 0x18, 1); }, false},
      {"0x27 byte field over 255", [](uint8_t* f) { return BuildUnitParam(f, 0, 0x08, 256); },
       false},
      {"0x27 address 513", [](uint8_t* f) { return BuildUnitParam(f, 513, 0x08, 1); }, false},
      {"0x2D wrong size", [&](uint8_t* f) { return BuildNetIdentity(f, kNetMac, data, 4); }, false},
      {"0x2D sub 8", [&](uint8_t* f) { return BuildNetIdentity(f, 8, data, 1); }, false},
      {"0x32 item 11", [](uint8_t* f) { return BuildUnitSetting(f, 1, 11, 0); }, false},
      {"0x45 address 529", [](uint8_t* f) { return BuildOpenMic(f, true, 529); }, false},
      {"0x46 index 2", [](uint8_t* f) { return BuildTimeFormat(f, 2); }, false},
      {"0x47 index 3", [](uint8_t* f) { return BuildDateFormat(f, 3); }, false},
      {"0x52 group 0", [](uint8_t* f) { return BuildLoadGroup(f, 0); }, false},
      {"0x58 address 513", [](uint8_t* f) { return BuildGotoPreset(f, 513); }, false},
      {"0x59 address 512", [](uint8_t* f) { return BuildClearPreset(f, 512); }, true},
      {"0x69 21 units", [&](uint8_t* f) { return BuildSendSignedUnits(f, 0, units, 21); }, false},
      {"0x69 20 units", [&](uint8_t* f) { return BuildSendSignedUnits(f, 0, units, 20); }, true},
      {"0x6E flag 2", [&](uint8_t* f) { return BuildExpectedUnits(f, 0, 8, 2, data); }, false},
      {"0x6E no bits", [&](uint8_t* f) { return BuildExpectedUnits(f, 0, 0, 0, data); }, false},
      {"0x6E 255 bits", [&](uint8_t* f) { return BuildExpectedUnits(f, 0, 255, 0, data); }, true},
      {"0x0A kind 3", [](uint8_t* f) { return BuildChangePassword(f, 3, kPw, kPw); }, false},
      {"0x1D month 13", [](uint8_t* f) { return BuildSetClock(f, 2026, 13, 1, 0, 0, 0); }, false},
      {"camera short type", [](uint8_t* f) { return BuildCameraComm(f, "AB", 1); }, false},
      {"camera null type", [](uint8_t* f) { return BuildCameraMaxPreset(f, nullptr, 1); }, false},
  };
  for (const auto& c : cases) {
    // A fresh frame for each case keeps the LEN of an earlier command from satisfying the check
    // below.
    uint8_t frame[zelproto::kMaxFrameBytes] = {};
    int n = c.build(frame);
    if (c.built) {
      EXPECT_GT(n, 0) << c.name;
      EXPECT_LE(n, zelproto::kMaxFrameBytes) << c.name;
      // The total is LEN plus the three bytes it leaves out: start mark, LEN itself and end mark.
      // A work mode frame has LEN 10 and is 13 bytes long.
      EXPECT_EQ(n, frame[1] + 3) << c.name;
    } else {
      // A refusal is exactly 0, not a negative code, so callers can use the result directly as a
      // length.
      EXPECT_EQ(n, 0) << c.name;
    }
  }
}

// The arguments are in range, as the tables above show for similar calls, so the null frame is the
// sole reason for the 0. The builders have to test the pointer before they write the start mark.
TEST(CmdBuilder, NullFrameBuildsNothing) {
  EXPECT_EQ(BuildLinkCheck(nullptr), 0);
  EXPECT_EQ(BuildOpenMic(nullptr, true, 1), 0);
  EXPECT_EQ(BuildWorkMode(nullptr, 1, kParams), 0);
}
