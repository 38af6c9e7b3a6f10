// Which received frames can be the reply to a request: the rules as a table.
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "ScriptedPeer.h"
#include "comm/CCommCmdAll.h"
#include "comm/CmdBuilder.h"
#include "comm/ReplyMatch.h"

namespace {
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

namespace {
// How the scripted unit answers a run of two-byte block reads (and one list read behind the
// fourth block).
struct CopyCase {
  const char* name;
  bool alike;            // every block holds the same bytes (as a zero-filled table does)
  bool lateBehindRetry;  // the fourth block's first answer comes late, just behind its retry's
  bool lateInOtherRead;  // ... or during the list read that follows
  int writes;            // block reads written
};
}  // namespace

// Bytes that equal the answer to another block, or the late answer of an attempt that timed out,
// are no copies: the link is not taken for one that sends copies and no attempt is spent on them.
// (A link that does send copies: EngineNet.DuplicatedBlockRepliesNeverShiftTheTable.)
TEST(ReplyMatch, WhatCountsAsACopy) {
  constexpr int kBlocks = 12;
  constexpr int kLateBlock = 3;
  const CopyCase cases[] = {
      {"other blocks with the same bytes", true, false, false, kBlocks},
      {"a late answer just behind its retry's", false, true, false, kBlocks + 1},
      {"the same with every block alike", true, true, false, kBlocks + 1},
      {"a late answer during another command", true, false, true, kBlocks + 1},
  };
  const uint8_t loopback[4] = {127, 0, 0, 1};
  for (const CopyCase& c : cases) {
    std::mutex heldLock;
    Bytes held;
    ScriptedPeer peer(LoginThen([&](const Bytes& d, int nth, std::vector<Bytes>& out) {
      std::lock_guard<std::mutex> lock(heldLock);
      if (d[2] == 0x12) {
        if (!held.empty()) out.push_back(held);
        held.clear();
        out.push_back(Frame(0x12, {0, 0}));
        return true;
      }
      if (d[2] != 0x3F) return false;
      const Bytes reply =
          Frame(0x3F, {c.alike ? uint8_t(0) : d[3], c.alike ? uint8_t(0) : d[4], 0});
      if ((c.lateBehindRetry || c.lateInOtherRead) && nth == kLateBlock) {
        held = reply;  // the first attempt's answer, held back
        return true;
      }
      if (c.lateBehindRetry && !held.empty()) {
        out.push_back(held);
        held.clear();
      }
      out.push_back(reply);
      return true;
    }));
    CCommCmdAll engine;
    engine.SetNetPeer(loopback, peer.Port());
    ASSERT_EQ(engine.Open("TCP", "", 0, nullptr, 0, nullptr), kOpenOk) << c.name;
    for (int block = 0; block < kBlocks; ++block) {
      uint8_t frame[60], reply[44] = {};
      const uint16_t offset = uint16_t(2 * block);
      ASSERT_EQ(engine.SendCmd(frame, zelcmd::BuildReadCenterBlock(frame, offset, 2), reply,
                               nullptr, -1, true),
                5)
          << c.name << ", block " << block;
      EXPECT_EQ(reply[2] | reply[3] << 8, c.alike ? 0 : offset) << c.name << ", block " << block;
      if (block == kLateBlock) {
        ASSERT_EQ(engine.SendCmd(frame, zelcmd::BuildReadOpenMics(frame), reply, nullptr, -1, true),
                  4)
            << c.name;
      }
    }
    EXPECT_FALSE(engine.DuplicatesLately()) << c.name;
    // A block read waits 100 ms per attempt: on a loaded machine one may time out. Bytes taken
    // for copies would cost an attempt for most blocks.
    const int writes = int(peer.ReceivedOf(0x3F).size());
    EXPECT_GE(writes, c.writes) << c.name;
    EXPECT_LE(writes, c.writes + 2) << c.name;
    engine.Close();
  }
}
