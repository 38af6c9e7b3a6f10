/*
 * Feeds borderline and broken values into CheckCenterPar and CheckPar and pins down which are kept
 * and what replaces the rest. Fields of the center block are addressed by byte offset, so the
 * numbers here are tied to its stored layout. Most tests copy DefaultCenterPar, change a few
 * bytes, run the check and read the result back. Single fields come first, then fields whose
 * limits depend on other fields, and then a block that is replaced whole. The last two tests cover
 * the built-in values and a newly initialised _tagPar.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "data/CameraTypeTable.h"
#include "data/RecordDefaults.h"

namespace {

// The offset counts from the start of the block. The helpers below treat a width other than 2 as
// one byte.
struct Field {
  size_t offset;
  int width;  // 1 or 2 bytes
};

// Values come back unsigned, so a byte that the check judges as negative still reads as 200 or
// 0xF4 in the table.
int read(const _tagCenterPar& c, Field f) {
  return f.width == 2 ? c.U16(f.offset) : c.U8(f.offset);
}
void write(_tagCenterPar& c, Field f, int v) {
  if (f.width == 2)
    c.SetU16(f.offset, uint16_t(v));
  else
    c.SetU8(f.offset, uint8_t(v));
}

// Rows sit on both sides of a limit where it matters: at 4688, 1 and 5 become 0 while 4 stays. A
// bad value gets the field's fallback, not the nearest limit: 10 at offset 524 becomes 7. Offset
// 4727 is judged as a signed byte, so 0xF4 (-12) stays, while 0xF3 (-13) and 14 become 8.
TEST(CenterParCheck, ReplacesOutOfRangeFields) {
  const struct {
    Field field;
    int value;
    int expected;
  } cases[] = {
      {{4718, 2}, 65535, 6000}, {{4718, 2}, 6000, 6000}, {{4718, 2}, 5999, 6000},
      {{4688, 1}, 1, 0},        {{4688, 1}, 4, 4},       {{4688, 1}, 5, 0},
      {{4689, 1}, 0, 9},        {{4689, 1}, 9, 9},       {{4689, 1}, 10, 9},
      {{520, 1}, 32, 20},       {{521, 1}, 31, 31},      {{524, 1}, 10, 7},
      {{526, 1}, 3, 0},         {{523, 1}, 4, 0},        {{4668, 1}, 40, 15},
      {{4675, 1}, 32, 20},      {{4748, 1}, 3, 0},       {{4749, 1}, 6, 0},
      {{4749, 1}, 200, 200},  // 200 is negative as a signed byte: it passes
      {{530, 1}, 13, 0},        {{528, 2}, 501, 0},      {{531, 1}, 17, 0},
      {{533, 1}, 6, 4},         {{534, 1}, 6, 4},        {{532, 1}, 4, 0},
      {{4712, 1}, 0x11, 0x10},  {{4720, 1}, 2, 0},       {{4680, 2}, 1000, 0},
      {{4682, 2}, 999, 999},    {{4685, 1}, 100, 99},    {{4690, 1}, 2, 0},
      {{4684, 1}, 2, 0},        {{4692, 1}, 2, 0},       {{4693, 1}, 4, 0},
      {{4694, 1}, 1, 5},        {{4694, 1}, 6, 5},       {{536, 2}, 513, 0},
      {{538, 1}, 7, 0},         {{543, 1}, 8, 0},        {{542, 1}, 4, 3},
      {{540, 1}, 2, 1},         {{541, 1}, 2, 0},        {{539, 1}, 0, 1},
      {{4728, 1}, 3, 0},        {{4729, 1}, 2, 0},       {{4727, 1}, 0xF4, 0xF4},  // -12 kept
      {{4727, 1}, 0xF3, 8},     {{4727, 1}, 14, 8},      {{4752, 1}, 7, 0},
      {{4753, 1}, 7, 3},        {{4754, 1}, 2, 0},       {{4756, 1}, 1, 1},
  };
  for (const auto& c : cases) {
    // A fresh copy for each row keeps one row's damage and repairs out of the next.
    _tagCenterPar block = DefaultCenterPar();
    // Set before the field under test, so the row for offset 528 still puts its own 501 over this
    // value.
    block.SetU16(528, 500);  // room for the unit-sum field
    write(block, c.field, c.value);
    CheckCenterPar(block);
    EXPECT_EQ(read(block, c.field), c.expected)
        << "offset " << c.field.offset << " value " << c.value;
  }
}

// These cases involve several bytes at once, where the result depends on which one is repaired
// first. Each case damages a default block, runs the check once and looks at the outcome.
TEST(CenterParCheck, RunsInTableOrder) {
  const struct {
    const char* what;
    void (*prepare)(_tagCenterPar&);
    void (*verify)(const _tagCenterPar&);
  } cases[] = {
      {"4695 is judged against 4694 after 4694 was repaired",
       [](_tagCenterPar& c) {
         // The 7 is repaired to 5 first, and 6 is then above 5, so it falls back to 1. Compared
         // with the unrepaired 7, the 6 would not be too high.
         c.SetU8(4694, 7);
         c.SetU8(4695, 6);
       },
       [](const _tagCenterPar& c) {
         EXPECT_EQ(c.U8(4694), 5);
         EXPECT_EQ(c.U8(4695), 1);
       }},
      {"the unit sum uses the repaired unit counts",
       [](_tagCenterPar& c) {
         // 600 is over the limit of 500 and becomes 0, which leaves the 2 from byte 530 as the
         // sum. The 5 at 4678 is then cut to 2; a sum taken with the raw 600 would have let it
         // through.
         c.SetU16(528, 600);
         c.SetU8(530, 2);
         c.SetU16(4678, 5);
       },
       [](const _tagCenterPar& c) {
         EXPECT_EQ(c.U16(528), 0);
         EXPECT_EQ(c.U16(4678), 2);
       }},
      {"automatic DNS is forced off without DHCP",
       [](_tagCenterPar& c) {
         c.SetU8(4720, 0);
         c.SetU8(4721, 1);
       },
       [](const _tagCenterPar& c) { EXPECT_EQ(c.U8(4721), 0); }},
      {"automatic DNS stays with DHCP",
       [](_tagCenterPar& c) {
         c.SetU8(4720, 1);
         c.SetU8(4721, 1);
       },
       [](const _tagCenterPar& c) { EXPECT_EQ(c.U8(4721), 1); }},
      {"camera address above the highest the block stores for the type in byte 580",
       [](_tagCenterPar& c) {
         // Byte 580 selects type 2, whose highest address is stored at 547 + 4 * 2 = 555. With 32
         // there, address 33 is one too high and goes back to 1.
         c.SetU8(580, 2);
         c.SetU8(547 + 8, 32);
         c.SetU8(539, 33);
       },
       [](const _tagCenterPar& c) { EXPECT_EQ(c.U8(539), 1); }},
      {"camera address with no upper limit when byte 580 names no type",
       [](_tagCenterPar& c) { c.SetU8(539, 200); },
       [](const _tagCenterPar& c) { EXPECT_EQ(c.U8(539), 200); }},
      {"camera settings take the default's bytes where they fail",
       [](_tagCenterPar& c) {
         // Each type has four bytes from 544 on, so type 2 starts at 552. All four are given bad
         // values to show that each is replaced by its own default.
         uint8_t* s = c.bytes + 544 + 4 * 2;
         s[0] = 3;
         s[1] = 7;
         s[2] = 0;
         s[3] = 5;
       },
       [](const _tagCenterPar& c) {
         const uint8_t* s = c.bytes + 544 + 4 * 2;
         EXPECT_EQ(s[0], 1);
         EXPECT_EQ(s[1], 1);
         EXPECT_EQ(s[2], 128);
         EXPECT_EQ(s[3], 32);
       }},
      {"six-character texts: printable then zeros only",
       [](_tagCenterPar& c) {
         // The C after a zero breaks the rule, so the whole text is cleared, not just the part
         // behind the zero. ZEL with zeros to the end is kept.
         std::memcpy(c.bytes + 4730, "AB\0C\0\0", 6);
         std::memcpy(c.bytes + 4736, "ZEL\0\0\0", 6);
       },
       [](const _tagCenterPar& c) {
         EXPECT_EQ(std::memcmp(c.bytes + 4730, "\0\0\0\0\0\0", 6), 0);
         EXPECT_EQ(std::memcmp(c.bytes + 4736, "ZEL\0\0\0", 6), 0);
       }},
      {"a tail entry whose first byte is above 15 is cleared whole",
       [](_tagCenterPar& c) {
         // Entries are 16 bytes long, so this is entry 2. Its other bytes are set to 7 to show
         // that they are cleared too, while entry 0 with exactly 15 is kept.
         std::memset(c.bytes + 4816 + 32, 7, 16);
         c.bytes[4816 + 32] = 16;
         c.bytes[4816] = 15;
       },
       [](const _tagCenterPar& c) {
         for (int i = 0; i < 16; ++i) EXPECT_EQ(c.bytes[4816 + 32 + i], 0);
         EXPECT_EQ(c.bytes[4816], 15);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    _tagCenterPar block = DefaultCenterPar();
    c.prepare(block);
    CheckCenterPar(block);
    c.verify(block);
  }
}

// The fill makes the first four bytes 0x5A5A5A5A, which is not the magic. The replacement differs
// from DefaultCenterPar in one place: the 512 bytes from offset 8 hold 15.
TEST(CenterParCheck, WrongMagicGivesTheBuiltInBlockWithUnitFlags15) {
  _tagCenterPar block;
  std::memset(block.bytes, 0x5A, sizeof block.bytes);
  CheckCenterPar(block);
  _tagCenterPar expected = DefaultCenterPar();
  std::memset(expected.bytes + 8, 15, 512);
  EXPECT_EQ(std::memcmp(&block, &expected, sizeof block), 0);
  EXPECT_EQ(block.U32(0), 0xA55AAA55u);
}

TEST(CenterParCheck, BuiltInBlockHoldsTheNamedValues) {
  const _tagCenterPar& d = DefaultCenterPar();
  const std::pair<size_t, int> bytes[] = {
      {520, 20},  {521, 20},  {522, 20},  {524, 7},   {533, 4},   {534, 4},
      {4668, 15}, {4669, 20}, {4670, 20}, {4675, 20}, {4685, 99}, {4686, 99},
      {4687, 99}, {4689, 9},  {4694, 5},  {4695, 1},  {4727, 8}};
  for (const auto& [off, v] : bytes) EXPECT_EQ(d.U8(off), v) << off;
  EXPECT_EQ(d.U16(4678), 1000);
  EXPECT_EQ(d.U16(4718), 6000);
  // 512 addresses with 8 presets each; ASSERT stops at the first wrong one instead of reporting up
  // to 4096.
  for (int a = 0; a < 512; ++a)
    for (int i = 0; i < 8; ++i) ASSERT_EQ(d.Preset(a)[i], 0xFF);
  // Camera settings of each type from the camera type table.
  for (int t = 0; t < kCameraTypes; ++t) {
    // Table bytes 13, 9 and 11 land at 544, 546 and 547 plus four per type; for type 2 that is
    // 552, 554 and 555. The pointer can be used unchecked because t stays below kCameraTypes; an
    // index without an entry, such as 7 below, gives null.
    const CameraTypeEntry& e = *BuiltInCameraType(t);
    EXPECT_EQ(d.U8(544 + 4 * t), e[13]);
    EXPECT_EQ(d.U8(546 + 4 * t), e[9]);
    EXPECT_EQ(d.U8(547 + 4 * t), e[11]);
  }
  // The name fills its 8 bytes with a trailing blank and has no terminating zero, so it must be
  // compared by length. The short name at 28 is padded with zeros.
  EXPECT_EQ(std::memcmp(BuiltInCameraType(2)->data() + 16, "Pelco-D ", 8), 0);
  EXPECT_EQ(std::memcmp(BuiltInCameraType(2)->data() + 28, "PELD\0\0\0\0", 8), 0);
  EXPECT_EQ(BuiltInCameraType(7), nullptr);
}

TEST(ParCheck, NewBlockDefaultsAndHallSize) {
  auto par = NewRecord<_tagPar>();
  // Fills the start of the record with junk, so the values found there afterwards must come from
  // InitNewPar and not from fresh memory.
  std::memset(par.get(), 0x33, 4096);
  InitNewPar(*par);
  EXPECT_EQ(par->ip[0], 192);
  EXPECT_EQ(par->ip[1], 168);
  EXPECT_EQ(par->ip[2], 1);
  EXPECT_EQ(par->ip[3], 254);
  EXPECT_EQ(par->port, 6000);
  EXPECT_EQ(par->hallHeight, 800);
  EXPECT_EQ(par->hallWidth, 600);
  EXPECT_TRUE(par->loginPassword.Empty());
  EXPECT_TRUE(par->netPassword.Empty());
  EXPECT_EQ(par->rememberPassword, 0);
  EXPECT_EQ(par->autoLogin, 0);
  EXPECT_EQ(std::memcmp(&par->center, &DefaultCenterPar(), sizeof(_tagCenterPar)), 0);
  EXPECT_EQ(par->unused0[0], 0);

  const struct {
    // Height and width are judged together: in the second row a width of 69 also replaces the
    // valid height of 600, giving 800 by 600. 70 is the smallest size kept.
    uint16_t h, w, eh, ew;
  } halls[] = {
      {50, 600, 800, 600}, {600, 69, 800, 600}, {70, 70, 70, 70}, {1080, 1920, 1080, 1920}};
  for (const auto& c : halls) {
    par->hallHeight = c.h;
    par->hallWidth = c.w;
    CheckPar(*par);
    EXPECT_EQ(par->hallHeight, c.eh);
    EXPECT_EQ(par->hallWidth, c.ew);
  }
}

}  // namespace
