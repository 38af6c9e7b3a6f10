// The kept copy of the parameter block's pages tells every changed byte, wherever it falls: in
// a piece that was all zero, in one that was kept, in the short piece at the end of a short last
// page; and a byte set back to what the file holds is no change.
#include <gtest/gtest.h>

#include <vector>

#include "data/CParShadow.h"

TEST(ParShadowTest, EveryChangedByteIsSeenAndNoOther) {
  constexpr std::size_t kPage = 256, kLast = 100;  // the last page ends inside its second piece
  constexpr std::size_t kPages = 3;
  std::vector<unsigned char> block(2 * kPage + kLast, 0);
  block[10] = 7;              // page 0, first piece
  block[kPage + 200] = 1;     // page 1, fourth piece
  block[2 * kPage + 99] = 9;  // the last byte
  CParShadow shadow;
  shadow.Reset(kPages, kPage, kLast);
  EXPECT_TRUE(shadow.Differs(0, block.data())) << "nothing known: every page is written";
  shadow.KeepAll(block.data());
  for (std::size_t page = 0; page < kPages; ++page)
    EXPECT_FALSE(shadow.Differs(page, block.data()));

  const struct {
    std::size_t at;
    unsigned char value;
  } cases[] = {
      {0, 1},               // a zero piece of page 0
      {10, 8},              // a kept piece
      {10, 0},              // a kept byte cleared
      {63, 1},              // the end of a piece
      {64, 1},              // the start of the next
      {kPage - 1, 1},       // the page's last byte
      {kPage + 200, 0},     // page 1's only byte cleared
      {2 * kPage + 64, 1},  // the short piece of the last page
      {2 * kPage + 99, 3},  // the block's last byte
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    const std::size_t page = c.at / kPage;
    const unsigned char was = block[c.at];
    block[c.at] = c.value;
    for (std::size_t p = 0; p < kPages; ++p) EXPECT_EQ(shadow.Differs(p, block.data()), p == page);
    shadow.Keep(page, block.data());
    EXPECT_FALSE(shadow.Differs(page, block.data()));
    block[c.at] = was;
    EXPECT_TRUE(shadow.Differs(page, block.data()));
    shadow.Keep(page, block.data());
  }
}
