// The hall model through raw frames: discussion lists and their events, sign-in and vote entries,
// address configuration.
#include <gtest/gtest.h>

#include "emulator/EmuLayout.h"
#include "tests/emulator/EmuTestHarness.h"

using namespace emulayout;
using Events = std::vector<std::pair<int, int>>;
using List = std::vector<int>;

namespace {
EmuConfig SmallHall(int maxMics = 2) {
  EmuConfig c;
  c.delegates = 10;
  c.chairmen = 2;
  c.maxOpenMics = maxMics;
  return c;
}

int EventCount(const std::vector<Bytes>& out) {
  int n = 0;
  for (const Bytes& d : out) n += d == Bytes{0xE1, 0x01, 0x17, 0x1E};
  return n;
}
}  // namespace

TEST(EmuDiscussion, MicrophonesOpenUpToTheMaximumThenQueue) {
  EmuHarness h(SmallHall());
  EXPECT_TRUE(h.core.PressMicKey(1));
  EXPECT_EQ(EventCount(h.Take()), 1);  // an unsolicited 0x17 as soon as events are pending
  EXPECT_TRUE(h.core.PressMicKey(2));
  EXPECT_EQ(EventCount(h.Take()), 0);  // still pending: no second frame
  EXPECT_TRUE(h.core.PressMicKey(3));  // full: queued
  EXPECT_EQ(h.Status(0x3B), 0x80);
  EXPECT_EQ(h.Events(), (Events{{2, 0}, {1, 0}}));
  EXPECT_EQ(h.Status(0x3B), 0x00);
  EXPECT_EQ(h.List(0x12), (List{1, 2}));
  EXPECT_EQ(h.List(0x13), (List{3}));
  // 0x11: count A, A, count B, B.
  EXPECT_EQ(h.Data(0x11), Cat({{2}, Le16(1), Le16(2), {1}, Le16(3)}));

  // Closing a microphone gives it to the first request (queue type 0): both lists change.
  EXPECT_TRUE(h.core.PressMicKey(1));
  EXPECT_EQ(h.Events(), (Events{{7, 0}}));
  EXPECT_EQ(h.List(0x12), (List{2, 3}));
  EXPECT_TRUE(h.List(0x13).empty());
}

TEST(EmuDiscussion, OperatorAndChairmen) {
  EmuHarness h(SmallHall());
  auto mic = [&](bool on, int a) {
    return h.Status(0x45, Cat({{on ? uint8_t(0xAA) : uint8_t(0x55)}, Le16(a)}));
  };
  h.core.Request(4);
  h.core.Request(5);  // requests with free microphones are served at once
  EXPECT_EQ(h.List(0x12), (List{4, 5}));
  h.core.Request(6);
  // The operator opens 7 on a full hall: the delegate who spoke longest (4) gives way.
  EXPECT_EQ(mic(true, 7), kEmuOk);
  EXPECT_EQ(h.List(0x12), (List{5, 7}));
  // A chairman's key always opens; chairmen are never closed to make room.
  EXPECT_TRUE(h.core.PressMicKey(501));
  EXPECT_TRUE(h.core.PressMicKey(502));
  EXPECT_EQ(h.List(0x12), (List{501, 502}));
  EXPECT_EQ(mic(true, 8), kEmuRefused);
  // Close all: list A empties, the queue stays.
  EXPECT_EQ(mic(false, 0), kEmuOk);
  EXPECT_TRUE(h.List(0x12).empty());
  EXPECT_EQ(h.List(0x13), (List{6}));
  // Address 0 "on" serves the queue.
  EXPECT_EQ(mic(true, 0), kEmuOk);
  EXPECT_EQ(h.List(0x12), (List{6}));
  // Queue type 1: the operator decides, closing frees a microphone without promotion.
  ASSERT_EQ(h.Status(0x27, Cat({Le16(0), {0x20, 1}})), kEmuOk);
  h.core.Request(9);
  h.core.PressMicKey(6);
  EXPECT_TRUE(h.List(0x12).empty());
  EXPECT_EQ(h.List(0x13), (List{9}));
}

TEST(EmuDiscussion, PriorityForbiddenAbsentAndMaximum) {
  EmuHarness h(SmallHall(3));
  h.core.PressMicKey(1);
  h.core.PressMicKey(2);
  EXPECT_FALSE(h.core.PressPriorityKey(501));  // chairman priority off
  ASSERT_EQ(h.Status(0x5D, {0xAA}), kEmuOk);
  EXPECT_TRUE(h.core.PressPriorityKey(501));
  EXPECT_EQ(h.List(0x12), (List{501}));

  // Forbidding speaking closes the unit and keeps it from opening.
  h.core.PressMicKey(3);
  ASSERT_EQ(h.Status(0x0D, Cat({Le16(3), {0x5A}})), kEmuOk);
  EXPECT_EQ(h.List(0x12), (List{501}));
  EXPECT_FALSE(h.core.PressMicKey(3));
  EXPECT_EQ(h.core.StateBlock()[kLiveFlags + 3] & kFlagSpeak, 0);

  // An absent unit cannot act, and leaving closes its microphone.
  h.core.PressMicKey(4);
  ASSERT_TRUE(h.core.SetPresent(4, false));
  EXPECT_EQ(h.List(0x12), (List{501}));
  EXPECT_FALSE(h.core.PressMicKey(4));
  EXPECT_EQ(h.core.StateBlock()[kPresence + 8], 0);
  EXPECT_FALSE(h.core.PressMicKey(11));  // not a unit of this hall

  // Lowering the maximum closes the newest speakers.
  h.core.PressMicKey(5);
  h.core.PressMicKey(6);
  ASSERT_EQ(h.Status(0x27, Cat({Le16(0), {0x10, 1}})), kEmuOk);
  EXPECT_EQ(h.List(0x12), (List{501}));
}

TEST(EmuDiscussion, ListsNeverOutgrowTheirReplies) {
  EmuHarness h(HallOf(40, 2, 9));
  for (int a = 1; a <= 40; ++a) h.core.PressMicKey(a);
  EXPECT_EQ(h.List(0x12).size(), 9u);
  EXPECT_EQ(h.List(0x13).size(), 10u);
  Bytes r = h.Cmd(0x11);
  EXPECT_LE(r[0], zelproto::kMaxRecvLen);
  EXPECT_EQ(r.size(), 2u + 1 + 18 + 1 + 20 + 1);
}

TEST(EmuEvents, UnitFlagsAndManyEvents) {
  EmuHarness h(SmallHall());
  h.core.SetUnitFlag(3, 1);
  h.core.SetUnitFlag(3, 0);  // a pending flag record is updated, not repeated
  h.core.SetUnitFlag(4, 2);
  Bytes d = h.Data(0x07);
  EXPECT_EQ(d, Cat({{12, 0}, Le16(3), {12, 2}, Le16(4)}));
  EXPECT_TRUE(h.Data(0x07).empty());  // nothing left: a reply of decoded length 3

  // More records than one reply holds: ten now, the rest after a fresh 0x17.
  for (int a = 1; a <= 12; ++a) h.core.SetUnitFlag(a, 1);
  h.Take();
  Bytes f = Frame(0x07);
  h.core.Input(f.data(), f.size());
  auto out = h.Take();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].size(), 4u + 40 + 1);
  EXPECT_EQ(out[1], (Bytes{0xE1, 0x01, 0x17, 0x1E}));
  EXPECT_EQ(h.Events().size(), 2u);
}

TEST(EmuSignIn, EntriesInModesOneAndTwo) {
  EmuHarness h;
  EXPECT_EQ(h.core.SignIn(1, 5), 0);  // idle: keys do not sign in
  ASSERT_TRUE(h.SetMode(2));
  EXPECT_EQ(h.core.SignIn(1, 30), 30);
  EXPECT_FALSE(h.core.SignIn(3));  // once only
  EXPECT_EQ(h.Events(), (Events{{3, 1}}));
  // A reply carries 20 addresses; the rest is announced again.
  Bytes first = h.Data(0x68, Le16(0));
  ASSERT_EQ(first.size(), 40u);
  EXPECT_EQ(first[0] | first[1] << 8, 1);
  EXPECT_EQ(h.Events(), (Events{{3, 21}}));
  Bytes rest = h.Data(0x68, Le16(20));
  ASSERT_EQ(rest.size(), 20u);
  EXPECT_EQ(rest[18] | rest[19] << 8, 30);
  EXPECT_TRUE(h.Data(0x68, Le16(30)).empty());
  EXPECT_TRUE(h.Events().empty());
  EXPECT_EQ(h.core.StateBlock()[kWorkMode], 2);
}

TEST(EmuSignIn, ExpectedBitmapAndResume) {
  EmuHarness h;
  // Units 2 and 3 expected (bits 1 and 2 of the first chunk).
  ASSERT_EQ(h.Status(0x6E, Cat({Le16(0), {16, 0}, {0x06, 0x00}})), kEmuOk);
  ASSERT_TRUE(h.SetMode(1));
  EXPECT_EQ(h.core.SignIn(1, 5), 2);
  EXPECT_EQ(h.core.SignEntries(), (std::vector<uint16_t>{2, 3}));
  ASSERT_TRUE(h.SetMode(0));
  // Resume: the program sends the units signed before, then mode 2 with byte 1 = 1.
  ASSERT_EQ(h.Status(0x69, Cat({Le16(0), {4}, Le16(7), Le16(8)})), kEmuOk);
  ASSERT_TRUE(h.SetMode(2, {0, 1, 2, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(h.core.SignIn(9));  // the bitmap ended with the last sign-in
  EXPECT_FALSE(h.core.SignIn(7));
  EXPECT_EQ(h.core.SignEntries(), (std::vector<uint16_t>{7, 8, 9}));
  EXPECT_EQ(h.core.StateBlock()[kModeParams + 1], 1);
  // A fresh start forgets them.
  ASSERT_TRUE(h.SetMode(0));
  ASSERT_TRUE(h.SetMode(2));
  EXPECT_TRUE(h.core.SignEntries().empty());
}

TEST(EmuVote, KeyBytesFollowTheVoteType) {
  struct Case {
    const char* what;
    uint8_t typeByte;  // parameter byte 4: candidates << 5 | selections << 2 | type
    int value;
    bool accepted;
    uint8_t key;
  };
  const Case cases[] = {
      {"resolution agree", 1, kEmuAgree, true, 2},
      {"resolution abstain", 1, kEmuAbstain, true, 6},
      {"resolution 4", 1, 4, false, 0},
      {"election two of five", 5 << 5 | 2 << 2 | 0, 0x05, true, 0x0A},
      {"election no candidate", 5 << 5 | 2 << 2 | 0, 0, true, 0},
      {"election three of two", 5 << 5 | 2 << 2 | 0, 0x07, false, 0},
      {"election candidate 4 of 3", 3 << 5 | 1 << 2 | 0, 0x08, false, 0},
      {"rating", 3, 4, true, 8},
  };
  for (const Case& c : cases) {
    EmuHarness h;
    ASSERT_TRUE(h.SetMode(4, {0, 0, 0, 1, c.typeByte, 0, 0, 0})) << c.what;
    EXPECT_EQ(h.core.Vote(5, c.value), c.accepted) << c.what;
    if (!c.accepted) continue;
    EXPECT_EQ(h.Data(0x6A, Le16(0)), Cat({Le16(5), {c.key}})) << c.what;
    EXPECT_EQ(h.Events(), (Events{{4, 5}})) << c.what;
  }
}

TEST(EmuVote, EntriesVotersAndModes) {
  EmuHarness h;
  EXPECT_FALSE(h.core.Vote(1, kEmuAgree));  // not voting
  ASSERT_TRUE(h.SetMode(3, {0, 0, 0, 1, 1, 0, 0, 0}));
  for (int a = 1; a <= 20; ++a) EXPECT_TRUE(h.core.Vote(a, kEmuOppose));
  EXPECT_FALSE(h.core.Vote(1, kEmuAgree));  // one key press per unit
  EXPECT_EQ(h.Data(0x6A, Le16(0)).size(), 13u * 3);
  EXPECT_EQ(h.Data(0x6A, Le16(13)).size(), 7u * 3);
  // Byte 3 = 0: only the units sent with 0x69 vote.
  ASSERT_TRUE(h.SetMode(0));
  ASSERT_EQ(h.Status(0x69, Cat({Le16(0), {4}, Le16(2), Le16(4)})), kEmuOk);
  ASSERT_TRUE(h.SetMode(4, {0, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_FALSE(h.core.Vote(3, kEmuAgree));
  EXPECT_TRUE(h.core.Vote(4, kEmuAgree));
  EXPECT_EQ(h.core.VoteEntries().size(), 1u);
}

TEST(EmuAddressConfig, UnitsAreNumberedAsTheyPress) {
  EmuHarness h(SmallHall());
  auto counts = [&] { return h.Data(0x64); };
  h.core.PressMicKey(1);
  ASSERT_TRUE(h.SetMode(8));
  EXPECT_EQ(counts(), Cat({Le16(0), {0, 0}}));
  EXPECT_TRUE(h.List(0x12).empty());  // microphones close when numbering starts
  EXPECT_FALSE(h.core.PressMicKey(1));
  EXPECT_EQ(h.core.AddressPress(false), 1);
  EXPECT_EQ(h.core.AddressPress(false), 2);
  EXPECT_EQ(h.core.AddressPress(true), 501);
  EXPECT_EQ(h.core.AddressPress(false), 3);
  EXPECT_EQ(counts(), Cat({Le16(3), {1, 0}}));
  // The end: mode 0, store the counts, mode 9, poll 0x44 until it reports 0.
  ASSERT_TRUE(h.SetMode(0));
  EXPECT_EQ(h.core.AddressPress(false), 0);
  ASSERT_EQ(h.Status(0x63, Cat({Le16(3), {1, 0}})), kEmuOk);
  ASSERT_TRUE(h.SetMode(9));
  EXPECT_EQ(h.core.StateBlock()[kBusy], 1);
  EXPECT_EQ(h.Data(0x44), Bytes{1});
  EXPECT_EQ(h.Data(0x44), Bytes{1});
  EXPECT_EQ(h.Data(0x44), Bytes{0});
  EXPECT_EQ(h.core.StateBlock()[kBusy], 0);
  EXPECT_EQ(h.core.WorkMode(), 0);
  // The live-state block now shows the numbered units only.
  Bytes presence = h.Data(0x41, Cat({Le16(kPresence + 2), {8}}));  // units 1..4
  EXPECT_EQ(presence, (Bytes{1, 1, 1, 1, 1, 1, 0, 0}));
  EXPECT_TRUE(h.core.Hall().IsPresent(501));
  EXPECT_FALSE(h.core.Hall().IsPresent(502));
  EXPECT_EQ(h.core.CenterBlock()[kDelegateCount], 3);
  // Numbering further units (parameter byte 0 = 1) continues after the stored counts.
  ASSERT_TRUE(h.SetMode(8, {1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(h.core.AddressPress(false), 4);
}
