#include <gtest/gtest.h>

#include <cstddef>

#include "data/MeetRecords.h"

namespace {

TEST(RecordText, StoresCutAndReadsToTheTerminator) {
  UText<4> t;
  t.Set(u"abcdef");
  EXPECT_EQ(t.Str(), u"abc");  // n-1 units
  EXPECT_EQ(t.units[3], 0);
  t.Set(u"ab");
  EXPECT_EQ(t.units[2], 0);
  EXPECT_EQ(t.units[3], 0);  // the rest is zero-filled
  // A cut never leaves half a surrogate pair.
  t.Set(u"ab\U0001F600");
  EXPECT_EQ(t.Str(), u"ab");
  // A foreign record without a terminator reads all units.
  for (char16_t& u : t.units) u = u'x';
  EXPECT_EQ(t.Length(), 4u);
  EXPECT_EQ(t.Str(), u"xxxx");
  UText<64> name;
  name.SetUtf8("会议 Zel");
  EXPECT_EQ(name.Utf8(), "会议 Zel");
  EXPECT_TRUE(name.Equals(u"会议 Zel"));
  EXPECT_FALSE(name.Equals(u"会议 zel"));
  name.SetUtf8("\xFF\xFEok");  // broken UTF-8 becomes replacement characters, not a failure
  EXPECT_EQ(name.Str(), u"\uFFFD\uFFFDok");
}

TEST(Records, AreLittleEndianImagesAtTheirOffsets) {
  auto agenda = NewRecord<_tagMeetAgendar>();
  const auto* bytes = reinterpret_cast<const unsigned char*>(agenda.get());
  agenda->slots[3].seat.address = 0x1234;
  agenda->slots[3].seat.label.Set(u"7");
  // Slot of address a at 4896 + 5188a; its address at slot offset 5013, label at 5015.
  const size_t slot3 = 4896 + 5188 * 3;
  EXPECT_EQ(bytes[slot3 + 5013], 0x34);
  EXPECT_EQ(bytes[slot3 + 5014], 0x12);
  EXPECT_EQ(bytes[slot3 + 5015], '7');
  EXPECT_TRUE(agenda->slots[3].IsPlaced());
  // A non-zero address without a label is not a placed seat.
  agenda->slots[4].seat.address = 4;
  EXPECT_FALSE(agenda->slots[4].IsPlaced());

  _tagSeatProp seat{};
  seat.alignment = 1;
  EXPECT_FALSE(seat.SetAlignment(3));
  EXPECT_EQ(seat.alignment, 1);
  EXPECT_TRUE(seat.SetAlignment(2));

  EXPECT_EQ(SwapRedBlue(0x00112233u), 0x00332211u);
  EXPECT_EQ(SwapRedBlue(0xFF112233u), 0x00332211u);  // the top byte is dropped
}

}  // namespace
