#include <gtest/gtest.h>

#include <cstddef>

#include "data/MeetRecords.h"

namespace {

TEST(RecordText, StoresCutAndReadsToTheTerminator) {
  UText<4> t;
  t.set(u"abcdef");
  EXPECT_EQ(t.str(), u"abc");  // n-1 units
  EXPECT_EQ(t.units[3], 0);
  t.set(u"ab");
  EXPECT_EQ(t.units[2], 0);
  EXPECT_EQ(t.units[3], 0);  // the rest is zero-filled
  // A cut never leaves half a surrogate pair.
  t.set(u"ab\U0001F600");
  EXPECT_EQ(t.str(), u"ab");
  // A foreign record without a terminator reads all units.
  for (char16_t& u : t.units) u = u'x';
  EXPECT_EQ(t.length(), 4u);
  EXPECT_EQ(t.str(), u"xxxx");
  UText<64> name;
  name.setUtf8("会议 Zel");
  EXPECT_EQ(name.utf8(), "会议 Zel");
  EXPECT_TRUE(name.equals(u"会议 Zel"));
  EXPECT_FALSE(name.equals(u"会议 zel"));
  name.setUtf8("\xFF\xFEok");  // broken UTF-8 becomes replacement characters, not a failure
  EXPECT_EQ(name.str(), u"\uFFFD\uFFFDok");
}

TEST(Records, AreLittleEndianImagesAtTheirOffsets) {
  auto agenda = NewRecord<_tagMeetAgendar>();
  const auto* bytes = reinterpret_cast<const unsigned char*>(agenda.get());
  agenda->slots[3].seat.address = 0x1234;
  agenda->slots[3].seat.label.set(u"7");
  // Slot of address a at 4896 + 5188a; its address at slot offset 5013, label at 5015.
  const size_t slot3 = 4896 + 5188 * 3;
  EXPECT_EQ(bytes[slot3 + 5013], 0x34);
  EXPECT_EQ(bytes[slot3 + 5014], 0x12);
  EXPECT_EQ(bytes[slot3 + 5015], '7');
  EXPECT_TRUE(agenda->slots[3].isPlaced());
  // A non-zero address without a label is not a placed seat.
  agenda->slots[4].seat.address = 4;
  EXPECT_FALSE(agenda->slots[4].isPlaced());

  _tagSeatProp seat{};
  seat.alignment = 1;
  EXPECT_FALSE(seat.setAlignment(3));
  EXPECT_EQ(seat.alignment, 1);
  EXPECT_TRUE(seat.setAlignment(2));

  EXPECT_EQ(SwapRedBlue(0x00112233u), 0x00332211u);
  EXPECT_EQ(SwapRedBlue(0xFF112233u), 0x00332211u);  // the top byte is dropped
}

}  // namespace
