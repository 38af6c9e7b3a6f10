// Which received frames can be the reply to a request: the rules as a table.
#include <gtest/gtest.h>

#include <vector>

#include "comm/CmdBuilder.h"
#include "comm/ReplyMatch.h"

namespace {
using Bytes = std::vector<uint8_t>;

Bytes Request(int (*build)(uint8_t*)) {
  uint8_t f[60];
  const int n = build(f);
  return Bytes(f, f + n);
}

Bytes BlockRead(uint8_t command, uint16_t offset, uint8_t count) {
  uint8_t f[60];
  const int n = command == 0x3F ? zelcmd::BuildReadCenterBlock(f, offset, count)
                                : zelcmd::BuildReadStateBlock(f, offset, count);
  return Bytes(f, f + n);
}

// A decoded reply: LEN, command, data, status.
Bytes Reply(uint8_t command, Bytes data, uint8_t status = 0x00) {
  Bytes r{uint8_t(data.size() + 2), command};
  r.insert(r.end(), data.begin(), data.end());
  r.push_back(status);
  return r;
}
}  // namespace

TEST(ReplyMatch, RulesByWhatTheReplyCarries) {
  const Bytes block40 = BlockRead(0x3F, 80, 40);
  const Bytes state2 = BlockRead(0x41, 0, 2);
  const Bytes openMics = Request(zelcmd::BuildReadOpenMics);
  const Bytes both = Request(zelcmd::BuildReadBothLists);
  const Bytes check = Request(zelcmd::BuildLinkCheck);
  const Bytes poll = Request(zelcmd::BuildStatusPoll);
  struct Case {
    const char* name;
    Bytes request;
    Bytes reply;
    bool fits;
  };
  const Case cases[] = {
      {"block read: exactly the bytes asked for", block40, Reply(0x3F, Bytes(40, 7)), true},
      {"block read: a shorter block answers another read", block40, Reply(0x3F, Bytes(32, 7)),
       false},
      {"block read: the other table", block40, Reply(0x41, Bytes(40, 7)), false},
      {"block read: a bare refusal", block40, Reply(0x3F, {}, 0x01), true},
      {"block read: a bare accepted status is no block", block40, Reply(0x3F, {}, 0x00), false},
      {"state block of 2", state2, Reply(0x41, {1, 2}), true},
      {"list: count and its addresses", openMics, Reply(0x12, {1, 5, 0}), true},
      {"list: empty", openMics, Reply(0x12, {0}), true},
      {"list: addresses missing", openMics, Reply(0x12, {2, 5, 0}), false},
      {"list: another list's command", openMics, Reply(0x13, {0}), false},
      {"both lists", both, Reply(0x11, {0, 1, 7, 0}), true},
      {"both lists: the second missing", both, Reply(0x11, {0}), false},
      {"link check: information bytes", check, Reply(0x04, Bytes(28, 1)), true},
      {"link check: bare status", check, Reply(0x04, {}), false},
      {"status poll", poll, Reply(0x3B, {}, 0x80), true},
      {"another command", poll, Reply(0x07, {}), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zelmatch::ReplyFits(c.request.data(), int(c.request.size()), c.reply.data(),
                                  int(c.reply.size())),
              c.fits)
        << c.name;
  }
  // A length byte that disagrees with the frame's size is never a reply.
  Bytes bad = Reply(0x3F, Bytes(40, 7));
  bad[0] = 3;
  EXPECT_FALSE(
      zelmatch::ReplyFits(block40.data(), int(block40.size()), bad.data(), int(bad.size())));
}
