// Reply decoders: valid layouts, and that short or inconsistent replies yield nothing.
#include <gtest/gtest.h>

#include <vector>

#include "comm/CmdDecoder.h"

using namespace zelcmd;
using Bytes = std::vector<uint8_t>;

namespace {
// Decoded reply: LEN, command, data..., status.
Bytes Reply(uint8_t command, Bytes data, uint8_t status = 0) {
  // LEN counts the command, the data and the status but not itself, so a whole reply is LEN + 1
  // bytes and its data starts at index 2. Reply(0x44, {1}) gives 03 44 01 00.
  Bytes r{uint8_t(data.size() + 2), command};
  for (uint8_t b : data) r.push_back(b);
  r.push_back(status);
  return r;
}
}  // namespace

TEST(CmdDecoder, CenterInformation) {
  Bytes info(28, 0);
  info[0] = 2, info[1] = 19;
  // Low byte first: 0x13D0 is 5072.
  info[12] = 0xD0, info[13] = 0x13;  // 5072
  info[14] = 0xD0, info[15] = 0x13;
  // 1 + 2 * 256 = 513, so reading the bytes in the wrong order would give 258 instead.
  info[16] = 1, info[17] = 2;        // build 513
  info[20] = 0xEA, info[21] = 0x07;  // 2026
  info[22] = 12, info[27] = 4;
  Bytes r = Reply(0x04, info);
  CenterInfo ci{};
  ASSERT_TRUE(DecodeCenterInfo(r.data(), int(r.size()), &ci));
  EXPECT_EQ(ci.VersionByte(), 19);
  EXPECT_EQ(ci.usedTableLength, 5072);
  EXPECT_EQ(ci.totalTableLength, 5072);
  EXPECT_EQ(ci.buildCount, 513u);
  EXPECT_EQ(ci.buildYear, 2026);
  EXPECT_EQ(ci.buildMonth, 12);
  EXPECT_EQ(ci.edition, 4);
  // LEN is computed before the status is removed, so it announces 29 bytes while just 28 follow
  // it.
  Bytes shortReply = Reply(0x04, Bytes(27, 0));
  shortReply.pop_back();  // 27 data bytes and no status: too short
  EXPECT_FALSE(DecodeCenterInfo(shortReply.data(), int(shortReply.size()), &ci));
  // The same information that was accepted above, so the command byte alone causes the refusal.
  Bytes wrong = Reply(0x05, info);
  EXPECT_FALSE(DecodeCenterInfo(wrong.data(), int(wrong.size()), &ci));
}

TEST(CmdDecoder, EventRecords) {
  EventRecord ev[8];
  // LEN agrees with the buffer here, but one record needs four data bytes and the smallest reply
  // with an event is therefore 7 bytes long.
  Bytes six = {5, 0x07, 1, 2, 3, 0};  // decoded length 6: no record
  EXPECT_EQ(DecodeEvents(six.data(), 6, ev, 8), 0);
  // A record is type, value, then the number low byte first: F5 01 is 501.
  Bytes one = Reply(0x07, {12, 0x33, 0xF5, 0x01});
  ASSERT_EQ(DecodeEvents(one.data(), int(one.size()), ev, 8), 1);
  EXPECT_EQ(ev[0].type, 12);
  EXPECT_EQ(ev[0].value, 0x33);
  EXPECT_EQ(ev[0].number, 501);
  // There is no count byte; the number of records follows from the length, 12 data bytes / 4 = 3.
  Bytes three = Reply(0x07, {1, 0, 0, 0, 2, 0, 0, 0, 7, 0, 0, 0});
  EXPECT_EQ(DecodeEvents(three.data(), int(three.size()), ev, 8), 3);
  EXPECT_EQ(DecodeEvents(three.data(), int(three.size()), ev, 2), 2);  // bounded by the output
  EXPECT_EQ(ev[1].type, 2);
  // A length that disagrees with the LEN byte is not a reply.
  EXPECT_EQ(DecodeEvents(three.data(), int(three.size()) - 1, ev, 8), 0);
}

// A list is a count byte followed by two-byte addresses. Too many entries are cut to ten, whereas
// a count that promises more than the reply holds makes the whole reply invalid.
TEST(CmdDecoder, UnitListsKeepAtMostTen) {
  UnitList a, b;
  Bytes listA = Reply(0x12, {2, 12, 0, 0xF5, 0x01});
  ASSERT_TRUE(DecodeUnitList(listA.data(), int(listA.size()), 0x12, &a));
  EXPECT_EQ(a.count, 2);
  EXPECT_EQ(a.address[1], 501);
  Bytes twelve{12};
  for (int i = 1; i <= 12; ++i) twelve.insert(twelve.end(), {uint8_t(i), 0});
  Bytes many = Reply(0x13, twelve);
  ASSERT_TRUE(DecodeUnitList(many.data(), int(many.size()), 0x13, &b));
  // The count reports the entries kept, not the 12 announced, so a loop over it stays within what
  // was stored.
  EXPECT_EQ(b.count, 10);
  EXPECT_EQ(b.address[9], 10);
  Bytes truncated = Reply(0x12, {3, 1, 0, 2, 0});  // three announced, two there
  EXPECT_FALSE(DecodeUnitList(truncated.data(), int(truncated.size()), 0x12, &a));
  EXPECT_FALSE(DecodeUnitList(listA.data(), int(listA.size()), 0x13, &a));  // wrong command

  // The second list has no fixed place: its count follows the last address of the first list. Here
  // one address puts it at data index 3, where the 2 stands.
  Bytes both = Reply(0x11, {1, 7, 0, 2, 8, 0, 9, 0});
  ASSERT_TRUE(DecodeBothLists(both.data(), int(both.size()), &a, &b));
  EXPECT_EQ(a.count, 1);
  EXPECT_EQ(a.address[0], 7);
  EXPECT_EQ(b.count, 2);
  EXPECT_EQ(b.address[1], 9);
  // The first list is complete, but the second announces two addresses and has one, which is
  // enough to refuse both.
  Bytes bothShort = Reply(0x11, {1, 7, 0, 2, 8, 0});
  EXPECT_FALSE(DecodeBothLists(bothShort.data(), int(bothShort.size()), &a, &b));
  // Two zero counts form a valid reply. It succeeds and resets the counts left by the earlier
  // decode, so empty lists differ from a failed read.
  Bytes empty = Reply(0x11, {0, 0});
  ASSERT_TRUE(DecodeBothLists(empty.data(), int(empty.size()), &a, &b));
  EXPECT_EQ(a.count + b.count, 0);
}

TEST(CmdDecoder, BlockReadValidOnlyThreeBytesLongerThanTheBlock) {
  uint8_t out[40] = {};
  // With LEN, command and status the replies are 42, 43 and 44 bytes long, and a 40-byte block
  // accepts just the 43. A longer reply is refused as well, not cut to fit.
  for (int dataLen : {39, 40, 41}) {
    Bytes r = Reply(0x3F, Bytes(size_t(dataLen), 0x5A));
    EXPECT_EQ(DecodeBlockRead(r.data(), int(r.size()), 0x3F, 40, out), dataLen == 40) << dataLen;
  }
  EXPECT_EQ(out[39], 0x5A);
  // The caller states the block size, so a shorter block of 32 bytes passes when the reply has 35.
  // Both read commands share this decoder, and the command asked for must match.
  Bytes last = Reply(0x41, Bytes(32, 1));
  EXPECT_TRUE(DecodeBlockRead(last.data(), int(last.size()), 0x41, 32, out));
  EXPECT_FALSE(DecodeBlockRead(last.data(), int(last.size()), 0x3F, 32, out));
}

TEST(CmdDecoder, SignAndVoteEntries) {
  uint16_t addr[20];
  // Sign entries are bare two-byte addresses, so six data bytes make three entries.
  Bytes sign = Reply(0x68, {1, 0, 0xF5, 0x01, 40, 0});
  ASSERT_EQ(DecodeSignEntries(sign.data(), int(sign.size()), addr, 20), 3);
  EXPECT_EQ(addr[1], 501);
  Bytes noneSign = Reply(0x68, {});
  EXPECT_EQ(DecodeSignEntries(noneSign.data(), int(noneSign.size()), addr, 20), 0);

  VoteEntry votes[20];
  // A vote entry is three bytes, address and key: 7 / 3 leaves two entries, and the trailing 9 is
  // ignored.
  Bytes vote = Reply(0x6A, {3, 0, 2, 0xF5, 0x01, 8, 9});  // two whole entries and a stray byte
  ASSERT_EQ(DecodeVoteEntries(vote.data(), int(vote.size()), votes, 20), 2);
  EXPECT_EQ(votes[0].address, 3);
  EXPECT_EQ(votes[0].key, 2);
  EXPECT_EQ(votes[1].address, 501);
  EXPECT_EQ(votes[1].key, 8);
}

TEST(CmdDecoder, UnitCountsEndPollAndStatusPoll) {
  UnitCounts counts;
  Bytes c = Reply(0x64, {0x2C, 0x01, 5, 1});
  ASSERT_TRUE(DecodeUnitCounts(c.data(), int(c.size()), &counts));
  EXPECT_EQ(counts.delegates, 300);
  EXPECT_EQ(counts.chairmen, 5);
  EXPECT_EQ(counts.third, 1);
  // With one count missing, the status byte sits where the third count belongs. The length check
  // keeps it from being read as a count.
  Bytes cShort = Reply(0x64, {0x2C, 0x01, 5});
  EXPECT_FALSE(DecodeUnitCounts(cShort.data(), int(cShort.size()), &counts));

  // Starts as true so that the busy reply has to clear it; the data byte is inverted, 1 meaning
  // busy and 0 finished.
  bool finished = true;
  Bytes busy = Reply(0x44, {1});
  ASSERT_TRUE(DecodeEndPoll(busy.data(), int(busy.size()), &finished));
  EXPECT_FALSE(finished);
  Bytes done = Reply(0x44, {0});
  ASSERT_TRUE(DecodeEndPoll(done.data(), int(done.size()), &finished));
  EXPECT_TRUE(finished);

  // Bit 0x80 of the status flags waiting events and the lower seven bits carry an error. With 0x81
  // both are set and the error wins, so no events are reported.
  const Bytes events{2, 0x3B, 0x80}, quiet{2, 0x3B, 0x00}, error{2, 0x3B, 0x81};
  EXPECT_TRUE(StatusPollHasEvents(events.data(), 3));
  EXPECT_FALSE(StatusPollHasEvents(quiet.data(), 3));
  EXPECT_FALSE(StatusPollHasEvents(error.data(), 3));
}

// The replies the engine itself judges: the link check at every open and probe, status-only
// replies (the network login, the status poll) and their refusals.
TEST(CmdDecoder, LinkCheckAndStatusReplies) {
  // Each reply goes through all three functions, which shows that accepting it in one does not
  // make it valid for another.
  struct Case {
    Bytes reply;
    bool linkCheck;
    bool statusOfLogin;
    bool loginRefused;
  } cases[] = {
      {{4, 0x04, 1, 2, 3}, true, false, false},   // a short information block is taken
      {{3, 0x04, 1, 2}, false, false, false},     // LEN 3: no more than two information bytes
      {{5, 0x04, 1, 2, 3}, false, false, false},  // LEN beyond the bytes received
      {{4, 0x05, 1, 2, 3}, false, false, false}, {{2, 0x3C, 0x00}, false, true, false},
      {{2, 0x3C, 0x80}, false, true, false},  // the flag bit is no refusal
      {{2, 0x3C, 0x01}, false, true, true},      {{3, 0x3C, 0x00, 0x01}, false, false, false},
      {{2, 0x3B, 0x01}, false, false, false},
  };
  for (const Case& c : cases) {
    const int len = int(c.reply.size());
    // No reply in the table has this status, so a decoder that returns true without storing the
    // status is caught.
    uint8_t status = 0xEE;
    EXPECT_EQ(IsLinkCheckReply(c.reply.data(), len), c.linkCheck) << int(c.reply[1]);
    EXPECT_EQ(DecodeStatusReply(c.reply.data(), len, 0x3C, &status), c.statusOfLogin)
        << int(c.reply[1]);
    if (c.statusOfLogin) {
      EXPECT_EQ(status, c.reply[2]);
    }
    // A refusal needs a well-formed status reply to this very command with an error in the lower
    // seven bits: 0x80 is none, and 0x01 counts for 0x3C but not when it answers 0x3B.
    EXPECT_EQ(IsRefusalOf(c.reply.data(), len, 0x3C), c.loginRefused) << int(c.reply[1]);
  }
  // The lengths 5 and 3 would suit valid replies, so it is the null pointer that must be noticed.
  EXPECT_FALSE(IsLinkCheckReply(nullptr, 5));
  EXPECT_FALSE(DecodeStatusReply(nullptr, 3, 0x3C, nullptr));
}

TEST(CmdDecoder, NullAndTinyInputsAreRefused) {
  EventRecord ev[1];
  UnitList list;
  uint8_t one[1] = {0};
  EXPECT_EQ(DecodeEvents(nullptr, 10, ev, 1), 0);
  EXPECT_FALSE(DecodeUnitList(one, 1, 0x12, &list));
  EXPECT_FALSE(DecodeBothLists(nullptr, 0, &list, &list));
  // The length is 0 although the pointer is valid, so not even LEN may be read, and the refusal
  // has to come before anything is written through the null output.
  EXPECT_FALSE(DecodeEndPoll(one, 0, nullptr));
}
