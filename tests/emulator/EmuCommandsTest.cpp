// The emulator's answers to raw command frames: layouts, refusals, what it keeps, the password.
#include <gtest/gtest.h>

#include "emulator/EmuLayout.h"
#include "tests/emulator/EmuTestHarness.h"

using namespace emulayout;

// A frame is the start mark 0xE1, LEN, the code, the payload and the end mark 0x1E, where LEN
// counts the code and the payload. Frame(0x3B) is therefore E1 01 3B 1E. The harness hands bytes
// to the core with Input and collects what the core sent with Take, which also empties the
// collection for the next check.
TEST(EmuFrames, FramesAreFoundAcrossChunksAndGarbage) {
  EmuHarness h;
  Bytes f = Frame(0x3B);
  Bytes junk{0x00, 0x1E, 0x55, 0xE1, 0x3A /* LEN 58: too long, dropped */, 0x01};
  Bytes all = Cat({junk, f, f});
  // Byte by byte: the parser keeps its state between chunks, and both frames are answered.
  for (uint8_t b : all) h.core.Input(&b, 1);
  auto out = h.Take();
  ASSERT_EQ(out.size(), 2u);
  // LEN is 2 here because a reply adds a status byte after the code; 0x00 is the status.
  EXPECT_EQ(out[0], (Bytes{0xE1, 0x02, 0x3B, 0x00, 0x1E}));
  // A wrong end mark drops the frame; the next start mark begins a new one.
  Bytes bad{0xE1, 0x01, 0x3B, 0x55};
  // LEN 1 makes 0x3B the whole content, so the parser expects 0x1E where 0x55 stands. One reply
  // from Take below shows that the bad frame was not answered and that the good one after it was
  // not lost.
  h.core.Input(bad.data(), bad.size());
  h.core.Input(f.data(), f.size());
  EXPECT_EQ(h.Take().size(), 1u);
}

TEST(EmuFrames, LongestCommandsTheProgramSendsAreAccepted) {
  // 0x40 with 40 bytes and 0x69 with 20 addresses have LEN 44, above the receive limit of replies.
  EmuHarness h;
  // The code, a two-byte offset, the count and 40 data bytes add up to LEN 44.
  Bytes slice(40, 0x11);
  EXPECT_EQ(h.Status(0x40, Cat({Le16(1000), {40}, slice})), kEmuOk);
  Bytes units;
  // Addresses take two bytes each, so 20 of them fill the 40 bytes that the count below announces.
  // The count is in bytes, not in units.
  for (int a = 1; a <= 20; ++a) units = Cat({units, Le16(a)});
  EXPECT_EQ(h.Status(0x69, Cat({Le16(0), {40}, units})), kEmuOk);
}

// Cmd returns a reply without its start and end marks: LEN, code, data, status. Byte n of the
// information block is therefore r[2 + n], and LEN is 30 for the code, 28 data bytes and the
// status.
TEST(EmuCommands, InformationBlock) {
  EmuHarness h(WithVersion(18));
  Bytes r = h.Cmd(0x04);
  ASSERT_EQ(r.size(), 31u);  // LEN, code, 28 bytes, status
  EXPECT_EQ(r[0], 30);
  EXPECT_EQ(r.back(), kEmuOk);
  EXPECT_EQ(r[2 + 1], 18);                      // version byte
  EXPECT_EQ(r[2 + 12] | r[2 + 13] << 8, 5072);  // used table length
  EXPECT_EQ(r[2 + 14] | r[2 + 15] << 8, 5072);  // total table length
  EXPECT_LE(r[2 + 27], 4);                      // edition index
}

// One command with the answer it must get. dataBytes counts only what stands between the code and
// the status, so it is 0 for a plain acknowledgement and for a refusal.
struct StatusCase {
  const char* what;
  uint8_t code;
  Bytes payload;
  uint8_t status;
  size_t dataBytes;
};

// The rows sit on both sides of each limit. A table has 5072 bytes: 32 bytes from 5040 end exactly
// at 5072 and are accepted, while 40 bytes would end at 5080 and are refused. A read of 42 bytes
// is refused at any offset, because with code and status it needs LEN 44 and a reply may have at
// most 43. A payload whose size does not fit its command gives kEmuBadLength, a value outside its
// range kEmuOutOfRange.
TEST(EmuCommands, RepliesAndRefusals) {
  const StatusCase cases[] = {
      {"read first block", 0x3F, Cat({Le16(0), {40}}), kEmuOk, 40},
      {"read last block", 0x41, Cat({Le16(5040), {32}}), kEmuOk, 32},
      {"read beyond 5072", 0x3F, Cat({Le16(5040), {40}}), kEmuOutOfRange, 0},
      {"read more than a reply holds", 0x41, Cat({Le16(0), {42}}), kEmuOutOfRange, 0},
      {"write beyond 5072", 0x40, Cat({Le16(5040), {40}, Bytes(40, 0)}), kEmuOutOfRange, 0},
      {"write last slice", 0x40, Cat({Le16(5040), {32}, Bytes(32, 0)}), kEmuOk, 0},
      {"write count mismatch", 0x40, Cat({Le16(0), {8}, Bytes(4, 0)}), kEmuBadLength, 0},
      {"attribute address 0", 0x0D, Cat({Le16(0), {0xA5}}), kEmuOutOfRange, 0},
      {"attribute address 513", 0x0D, Cat({Le16(513), {0xA5}}), kEmuOutOfRange, 0},
      {"attribute unknown value", 0x0D, Cat({Le16(3), {0x12}}), kEmuOutOfRange, 0},
      {"work mode 13", 0x5A, Cat({{13}, Bytes(8, 0)}), kEmuOutOfRange, 0},
      {"work mode 12", 0x5A, Cat({{12}, Bytes(8, 0)}), kEmuOk, 0},
      {"work mode short", 0x5A, {1, 0, 0}, kEmuBadLength, 0},
      {"volume channel 8", 0x21, {8, 10}, kEmuOutOfRange, 0},
      {"volume 32", 0x21, {2, 32}, kEmuOutOfRange, 0},
      {"shutdown notice",
       0x05,
       {zelproto::kShutdownGuard[0], zelproto::kShutdownGuard[1], 20},
       kEmuOk,
       0},
      {"shutdown wrong guard", 0x05, {0x00, 0x00, 20}, kEmuRefused, 0},
      {"preset call wrong guard", 0x58, Cat({{0x00, 0x00}, Le16(3)}), kEmuRefused, 0},
      {"preset call", 0x58, Cat({{zelproto::kPresetGuard[0], zelproto::kPresetGuard[1]}, Le16(3)}),
       kEmuOk, 0},
      {"preset clear address 513", 0x59,
       Cat({{zelproto::kPresetGuard[0], zelproto::kPresetGuard[1]}, Le16(513)}), kEmuOutOfRange, 0},
      {"meeting max mics 0", 0x27, Cat({Le16(0), {0x10, 0}}), kEmuOutOfRange, 0},
      {"meeting unknown field", 0x27, Cat({Le16(0), {0x80, 0}}), kEmuOutOfRange, 0},
      {"meeting field missing", 0x27, Cat({Le16(0), {0x01, 5}}), kEmuBadLength, 0},
      {"meeting switch-off 1000", 0x27, Cat({Le16(0), {0x01}, Le16(1000)}), kEmuOutOfRange, 0},
      {"microphone bad on/off", 0x45, Cat({{0x12}, Le16(3)}), kEmuOutOfRange, 0},
      {"microphone of no unit", 0x45, Cat({{0xAA}, Le16(300)}), kEmuOutOfRange, 0},
      {"network sub 8", 0x2D, {8, 1}, kEmuOutOfRange, 0},
      {"multicast MAC", 0x2D, {4, 0x01, 2, 3, 4, 5, 6}, kEmuOutOfRange, 0},
      {"clock month 13", 0x1D, Cat({Le16(2026), {13, 1, 0, 10, 0, 0}}), kEmuOutOfRange, 0},
      {"clock", 0x1D, Cat({Le16(2026), {12, 18, 0, 10, 30, 5}}), kEmuOk, 0},
      {"group 0", 0x53, {0}, kEmuOutOfRange, 0},
      {"password kind 3", 0x0A, Cat({{3}, Bytes(12, 0)}), kEmuOutOfRange, 0},
      {"signed units odd byte count", 0x69, Cat({Le16(0), {3}, {1, 0, 2}}), kEmuOutOfRange, 0},
      {"unit counts", 0x64, {}, kEmuOk, 4},
      {"end poll", 0x44, {}, kEmuOk, 1},
      {"lists", 0x11, {}, kEmuOk, 2},
      {"unknown command", 0x99, {}, kEmuUnknown, 0},
  };
  for (const StatusCase& c : cases) {
    // A new harness for each row keeps the settings of one accepted command from influencing the
    // next.
    EmuHarness h;
    Bytes r = h.Cmd(c.code, c.payload);
    // The shortest reply is LEN, code and status. This must hold before the checks below, since
    // r.size() - 3 is unsigned and would wrap around for anything shorter.
    ASSERT_GE(r.size(), 3u) << c.what;
    // LEN counts everything in r except itself.
    EXPECT_EQ(r[0] + 1u, r.size()) << c.what;
    EXPECT_EQ(r[1], c.code) << c.what;
    EXPECT_EQ(r.back(), c.status) << c.what;
    EXPECT_EQ(r.size() - 3, c.dataBytes) << c.what;
  }
}

// One accepted command and the place in the parameter block where its value must appear. size is 2
// for values stored as two bytes, low byte first.
struct KeepCase {
  const char* what;
  uint8_t code;
  Bytes payload;
  int offset;
  int value;
  int size = 1;
};

// Offsets into per-unit and per-camera tables are worked out in the rows. Camera settings take
// four bytes for each type, so the highest address of type 4 is at 4 * 4 + 3. In a meeting command
// the mask byte names the fields and their values follow from the lowest bit up: mask 0x30 with 5,
// 1 sets the open microphones (0x10) to 5 and the queue type (0x20) to 1. Switches arrive as 0xAA
// and are stored as 1.
TEST(EmuCommands, KeepsWhatCommandsSet) {
  const KeepCase cases[] = {
      {"channel volume", 0x21, {4, 9}, kInputVolume + 4, 9},
      {"central brightness", 0x1E, {2, 3}, kMainBrightness, 3},
      {"central back-light", 0x1E, {1, 2}, kMainBacklight, 2},
      {"language", 0x1F, {1}, kMainLanguage, 1},
      {"max open microphones", 0x27, Cat({Le16(0), {0x10, 6}}), kMaxOpenMics, 6},
      {"discussion mode", 0x27, Cat({Le16(0), {0x08, 3}}), kDiscussionMode, 3},
      {"automatic switch-off", 0x27, Cat({Le16(0), {0x01}, Le16(300)}), kAutoOffTime, 300, 2},
      {"two fields in bit order", 0x27, Cat({Le16(0), {0x30, 5, 1}}), kQueueType, 1},
      {"UDP port", 0x2D, Cat({{5}, Le16(6001)}), kUdpPort, 6001, 2},
      {"DHCP on", 0x2D, {6, 0xAA}, kDhcp, 1},
      {"IP address", 0x2D, {0, 10, 0, 0, 7}, kIpAddress + 3, 7},
      {"unit microphone volume", 0x32, Cat({Le16(0), {0, 17}}), kVolumeMic, 17},
      {"unit headphone lock", 0x32, Cat({Le16(5), {8, 1}}), kUnitLocks, 2},
      {"time format", 0x46, {1}, kTimeFormat, 1},
      {"date format", 0x47, {2}, kDateFormat, 2},
      {"time server", 0x4C, {10, 1, 2, 3}, kTimeServer + 3, 3},
      {"queue notification", 0x4E, {0xAA}, kQueueNotify, 1},
      {"notification channel", 0x50, {2}, kNotifyChannel, 2},
      {"automatic time", 0x55, {0xAA}, kAutoTimeUpdate, 1},
      {"chairman priority", 0x5D, {0xAA}, kChairmanPriority, 1},
      {"baud rate", 0x6F, {5}, kSerialBaud, 5},
      {"VIP on", 0x0D, Cat({Le16(9), {0x99}}), kUnitConfigFlags + 9, kDefaultUnitFlags | kFlagVip},
      {"speaking forbidden", 0x0D, Cat({Le16(9), {0x5A}}), kUnitConfigFlags + 9,
       kDefaultUnitFlags & ~kFlagSpeak},
      {"camera communication", 0x37, {'P', 'E', 'L', 'D', 2}, kCameraTypeSettings + 4 * 2, 2},
      {"camera baud", 0x39, Cat({{'P', 'E', 'L', 'D'}, Le16(4)}), kCameraTypeSettings + 4 * 2 + 1,
       4},
      {"camera highest preset",
       0x61,
       {'Y', 'A', 'A', 'N', 90},
       kCameraTypeSettings + 4 * 1 + 2,
       90},
      {"camera highest address",
       0x5F,
       {'P', 'E', 'L', 'P', 12},
       kCameraTypeSettings + 4 * 4 + 3,
       12},
      {"camera select", 0x5C, {2, 1}, kCameraAddress, 3},
      {"unit counts", 0x63, Cat({Le16(30), {3, 0}}), kDelegateCount, 30, 2},
  };
  for (const KeepCase& c : cases) {
    EmuHarness h;
    // A refused command would leave the old value in place, so the status is checked before the
    // block is read.
    ASSERT_EQ(h.Status(c.code, c.payload), kEmuOk) << c.what;
    const uint8_t* b = h.core.CenterBlock();
    // For example, 300 is stored as the bytes 44 and 1, which give 44 + 256.
    int got = c.size == 2 ? b[c.offset] | b[c.offset + 1] << 8 : b[c.offset];
    EXPECT_EQ(got, c.value) << c.what;
  }
}

// Mask 0x18 announces the discussion mode (0x08), here 2, and the open microphones (0x10), here 0.
// Storing each field as soon as it is checked would leave the discussion mode at 2.
TEST(EmuCommands, RefusedMeetingParametersChangeNothing) {
  EmuHarness h;
  // The first field is fine, the second out of range: the frame as a whole is refused.
  EXPECT_EQ(h.Status(0x27, Cat({Le16(0), {0x18, 2, 0}})), kEmuOutOfRange);
  EXPECT_EQ(h.core.CenterBlock()[kDiscussionMode], 0);
}

TEST(EmuCommands, BlocksReadBackAsWritten) {
  EmuHarness h;
  Bytes slice(40);
  // The 40 values all differ, even after wrapping at 256, so a shifted or repeated byte would
  // show.
  for (int i = 0; i < 40; ++i) slice[i] = static_cast<uint8_t>(i * 7);
  ASSERT_EQ(h.Status(0x40, Cat({Le16(4000), {40}, slice})), kEmuOk);
  EXPECT_EQ(h.Data(0x3F, Cat({Le16(4000), {40}})), slice);

  // Both tables block by block, as the program downloads them at login.
  EmuHarness fresh;
  // 0x3F reads the parameter block and 0x41 the state block, with the same payload layout.
  for (uint8_t code : {uint8_t{0x3F}, uint8_t{0x41}}) {
    Bytes table;
    for (int off = 0; off < 5072; off += 40) {
      // 5072 is not a multiple of 40: after 126 full blocks, offset 5040 leaves a last one of 32
      // bytes.
      int n = std::min(40, 5072 - off);
      Bytes r = fresh.Cmd(code, Cat({Le16(off), {static_cast<uint8_t>(n)}}));
      ASSERT_EQ(r.size(), static_cast<size_t>(n + 3));
      // Drops LEN and code in front and the status at the end, so that only table bytes are
      // joined.
      table.insert(table.end(), r.begin() + 2, r.end() - 1);
    }
    const uint8_t* block = code == 0x3F ? fresh.core.CenterBlock() : fresh.core.StateBlock();
    EXPECT_TRUE(std::equal(table.begin(), table.end(), block));
  }
  const uint8_t* c = fresh.core.CenterBlock();
  // The magic number is stored low byte first. The cast keeps the top byte from being shifted into
  // the sign bit of an int.
  EXPECT_EQ(c[0] | c[1] << 8 | c[2] << 16 | uint32_t(c[3]) << 24, kMagic);
  EXPECT_EQ(fresh.core.StateBlock()[kModel], 3);
  EXPECT_EQ(fresh.core.StateBlock()[kCameraTypeMask], 0x7F);
}

// 0x53 stores the current parameters in a group and 0x52 loads them back. The volume goes from 3,
// stored in group 2, to 30, and loading the group must bring back 3. Without the change in
// between, a load that did nothing would pass.
TEST(EmuCommands, ParameterGroupsStoreAndLoad) {
  EmuHarness h;
  ASSERT_EQ(h.Status(0x21, {0, 3}), kEmuOk);
  ASSERT_EQ(h.Status(0x53, {2}), kEmuOk);
  ASSERT_EQ(h.Status(0x21, {0, 30}), kEmuOk);
  ASSERT_EQ(h.Status(0x52, {2, 0}), kEmuOk);
  EXPECT_EQ(h.core.CenterBlock()[kInputVolume], 3);
  ASSERT_EQ(h.Status(0x52, {5, 0}), kEmuOk);  // never stored: factory parameters
  EXPECT_EQ(h.core.CenterBlock()[kInputVolume], 15);
}

TEST(EmuCommands, CameraPresetsLiveInTheParameterBlock) {
  EmuHarness h;  // version 20: 0x0E carries the video output
  // Each unit address has an eight-byte record, so address 7 starts 56 bytes into the preset
  // table.
  const int a = 7, rec = kPresets + 8 * a;
  // The video output byte is missing, which this version treats as a wrong length, not as a
  // default output.
  EXPECT_EQ(h.Status(0x0E, Cat({{'P', 'E', 'L', 'D', 2}, Le16(a)})), kEmuBadLength);
  ASSERT_EQ(h.Status(0x0E, Cat({{'P', 'E', 'L', 'D', 2}, Le16(a), {1}})), kEmuOk);
  Bytes r = h.Data(0x3F, Cat({Le16(rec), {8}}));
  ASSERT_EQ(r.size(), 8u);
  EXPECT_EQ(r[0], 2);  // camera type Pelco-D
  EXPECT_EQ(r[1], 2);  // camera address
  // The command carries no preset number; the core picks one, so only its range can be checked.
  EXPECT_GE(r[2], 1);  // preset number within the type's range
  EXPECT_LE(r[2], 128);
  // Camera address 33 is above Pelco-D's highest address 32.
  EXPECT_EQ(h.Status(0x0E, Cat({{'P', 'E', 'L', 'D', 33}, Le16(a), {1}})), kEmuOutOfRange);
  EXPECT_EQ(h.Status(0x0E, Cat({{'X', 'X', 'X', 'X', 1}, Le16(a), {1}})), kEmuOutOfRange);
  ASSERT_EQ(h.Status(0x59, Cat({{zelproto::kPresetGuard[0], zelproto::kPresetGuard[1]}, Le16(a)})),
            kEmuOk);
  // A cleared record reads as eight 0xFF bytes.
  EXPECT_EQ(h.Data(0x3F, Cat({Le16(rec), {8}})), Bytes(8, 0xFF));
  // Address 512 has no record: the input volume behind the preset table stays untouched.
  ASSERT_EQ(
      h.Status(0x59, Cat({{zelproto::kPresetGuard[0], zelproto::kPresetGuard[1]}, Le16(512)})),
      kEmuOk);
  // 15 is the factory volume. Clearing a record for 512 would have written 0xFF bytes from
  // kPresets + 4096 onwards.
  EXPECT_EQ(h.core.CenterBlock()[kInputVolume], 15);

  EmuHarness old(WithVersion(18));  // before 19: no video output byte
  EXPECT_EQ(old.Status(0x0E, Cat({{'V', 'D', '7', '0', 1}, Le16(a)})), kEmuOk);
  // The camera selection 0x5C also depends on the version: this one takes a single byte and
  // refuses the second that version 20 accepts.
  EXPECT_EQ(old.Status(0x5C, {1, 0}), kEmuBadLength);
  EXPECT_EQ(old.Status(0x5C, {1}), kEmuOk);
}

namespace {
// Builds the login payload: kind 2, then exactly six password bytes. A shorter password is filled
// up with zeros and a longer one is cut, so "whatever" is sent as "whatev".
Bytes LoginPayload(const char* password) {
  Bytes p{2, 0, 0, 0, 0, 0, 0};
  for (int i = 0; password[i] && i < 6; ++i) p[1 + i] = static_cast<uint8_t>(password[i]);
  return p;
}
}  // namespace

// A login belongs to the session, not to the core: it opens the other commands until ResetSession,
// after which the password is needed again.
TEST(EmuPassword, CommandsWaitForTheRightPassword) {
  EmuHarness h(WithPassword("123456"));
  EXPECT_EQ(h.Cmd(0x04).size(), 31u);      // the handshake needs no login
  EXPECT_EQ(h.Status(0x12), kEmuRefused);  // everything else does
  // "12345" goes out with a zero as its sixth byte and so differs from "123456"; a matching
  // beginning is not enough.
  EXPECT_EQ(h.Status(0x3C, LoginPayload("12345")), kEmuRefused);
  EXPECT_EQ(h.Status(0x3C, {1, '1', '2', '3', '4', '5', '6'}), kEmuOutOfRange);  // kind must be 2
  EXPECT_EQ(h.Status(0x3C, LoginPayload("123456")), kEmuOk);
  EXPECT_EQ(h.Status(0x12), kEmuOk);
  h.core.ResetSession();  // another peer
  EXPECT_EQ(h.Status(0x12), kEmuRefused);
}

TEST(EmuPassword, EmptyPasswordAcceptsAnyAndChangeTakesEffect) {
  EmuHarness h;
  EXPECT_EQ(h.Status(0x12), kEmuOk);
  EXPECT_EQ(h.Status(0x3C, LoginPayload("whatever")), kEmuOk);
  // Change the network password: the old one must match (empty = six zero bytes).
  Bytes change = Cat({{2}, Bytes(6, 0), {'a', 'b', 'c', 0, 0, 0}});
  // While no password is set a login accepts anything, but a change still compares the old
  // password exactly.
  EXPECT_EQ(h.Status(0x0A, Cat({{2}, Bytes(6, 'x'), Bytes(6, 0)})), kEmuRefused);
  ASSERT_EQ(h.Status(0x0A, change), kEmuOk);
  // Without the reset the session could still be open from the login above, and the refusal below
  // would not test the new password.
  h.core.ResetSession();
  EXPECT_EQ(h.Status(0x12), kEmuRefused);
  EXPECT_EQ(h.Status(0x3C, LoginPayload("abd")), kEmuRefused);
  EXPECT_EQ(h.Status(0x3C, LoginPayload("abc")), kEmuOk);
}
