// The discussion without any window: speeches the emulator's hall reports through the real
// event pump reach the speaker log with the seat of the live meeting, the limit's automatic
// close goes out to the central unit, and the program's end closes what is open.
#include <gtest/gtest.h>

#include <functional>

#include "QtTestEnv.h"
#include "emulator/EmuCore.h"
#include "emulator/EmuUdpServer.h"
#include "session/CDiscussion.h"
#include "session/CLiveSession.h"
#include "session/UnitState.h"
#include "tests/support/CFakeMainFrame.h"

namespace {

class DiscussionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame.OpenFreshDatabase());
    ASSERT_TRUE(server.Start("127.0.0.1", 0));
    ASSERT_TRUE(frame.LinkTo(server.Port()));
    frame.CopyUnitStates(core);
    frame.CopyCenter(core);
    Discussion().SetClock(
        std::make_unique<CSpeakingClock>([this] { return mono; }, [this] { return wall; }));
    // A meeting whose seat 7 is bound to a member.
    auto meeting = NewRecord<_tagMeetAgendar>();
    meeting->sn.SetUtf8("M1");
    _tagUnitSlot& slot = meeting->slots[7];
    slot.seat.address = 7;
    slot.seat.label.SetUtf8("A7");
    slot.member.number.SetUtf8("1007");
    slot.member.name.SetUtf8("Ada Lovelace");
    ASSERT_TRUE(frame.Database().Meetings().Save(*meeting));
    Discussion().SetMeeting(u"M1");
    Discussion().LinkRestored();  // as the login does: the hall as it is now
  }
  void TearDown() override {
    frame.Unlink();
    server.Stop();
  }
  CDiscussion& Discussion() { return frame.Session()->Discussion(); }
  const CSpeakingClock& Clock() { return Discussion().Clock(); }
  std::vector<SpeechEntry> Log() { return frame.Database().Speakers().List(); }
  void Advance(int64_t ms) {
    mono += ms;
    wall += ms;
  }
  // A key press on the emulator, seen once the pump has stored the lists it reports.
  void Press(int address, bool speaking) {
    ASSERT_TRUE(core.PressMicKey(address));
    ASSERT_TRUE(WaitFor([&] { return Clock().IsSpeaking(address) == speaking; }, 10000));
  }
  int ClosesSentTo(int address) const {
    int n = 0;
    for (const SentFrame& f : frame.sent)
      n += f.command == 0x45 && f.payload == std::vector<uint8_t>{0x55, uint8_t(address), 0};
    return n;
  }

  int64_t mono = 7'000'000;
  int64_t wall = 1'766'000'000'000;
  EmuCore core;
  EmuUdpServer server{core};
  CFakeMainFrame frame;  // no window in any slot
};

TEST_F(DiscussionTest, SpeechesReportedByThePumpAreLoggedWithTheMeetingsSeat) {
  Press(7, true);
  auto log = Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].closedBy, SpeechCloser::Open);
  EXPECT_EQ(log[0].meeting, "M1");
  EXPECT_EQ(log[0].address, 7);
  EXPECT_EQ(log[0].seat, "A7");
  EXPECT_EQ(log[0].member, 1007);
  EXPECT_EQ(log[0].name, "Ada Lovelace");
  EXPECT_FALSE(log[0].sinceConnect);
  Advance(20'000);
  Press(7, false);
  log = Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].closedBy, SpeechCloser::Unit);
  EXPECT_EQ(log[0].durationMs, 20'000);

  // A unit without a seat in the meeting is logged under its address.
  Press(12, true);
  Advance(3'000);
  // The program ends: what is open is closed; later reports write nothing.
  Discussion().Shutdown();
  ASSERT_TRUE(core.PressMicKey(12));
  ASSERT_TRUE(WaitFor([&] { return core.ListA().empty() && frame.Par().unitListACount == 0; }));
  log = Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].seat, "12");
  EXPECT_EQ(log[1].member, 0);
  EXPECT_EQ(log[1].closedBy, SpeechCloser::Shutdown);
  EXPECT_EQ(log[1].durationMs, 3'000);
}

TEST_F(DiscussionTest, ANormalStopLeavesEverySpeechInTheFileInOrder) {
  // Nothing reads the log meanwhile: the worker alone decides when its batches are committed.
  for (int a : {7, 3, 9}) {
    Press(a, true);
    Advance(1'000);
  }
  Press(3, false);
  Advance(1'000);
  Press(3, true);  // the same unit again: a row of its own
  // The main window's end: the discussion closes what is open, then the database closes.
  Discussion().Shutdown();
  const std::string path = frame.Database().Path();
  frame.Database().Close();
  ASSERT_TRUE(frame.Database().Open(path));
  const auto log = Log();
  ASSERT_EQ(log.size(), 4u);
  const int order[] = {7, 3, 9, 3};
  for (size_t i = 0; i < log.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(log[i].address, order[i]);
    if (i > 0) {
      EXPECT_GT(log[i].id, log[i - 1].id);
    }
    EXPECT_EQ(log[i].closedBy, i == 1 ? SpeechCloser::Unit : SpeechCloser::Shutdown);
  }
  EXPECT_EQ(log[1].durationMs, 2'000);
  EXPECT_EQ(log[0].durationMs, 4'000);
}

TEST_F(DiscussionTest, TheLimitClosesTheMicrophoneOnceWithoutAWindow) {
  ASSERT_TRUE(Discussion().SetRule({1, true}));
  EXPECT_TRUE(frame.Database().Speakers().Rule("M1").autoClose);  // stored with the meeting
  Press(9, true);
  Advance(59'000);
  Discussion().Tick();
  EXPECT_EQ(ClosesSentTo(9), 0);
  Advance(1'000);
  Discussion().Tick();
  EXPECT_EQ(ClosesSentTo(9), 1);
  ASSERT_TRUE(WaitFor([&] { return core.ListA().empty() && !Clock().IsSpeaking(9); }, 10000));
  Discussion().Tick();
  EXPECT_EQ(ClosesSentTo(9), 1);
  const auto log = Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].closedBy, SpeechCloser::Limit);
  EXPECT_EQ(log[0].durationMs, 60'000);
}

// The chairman's and the operator's floor: the first request that waits, in the central unit's
// order, gets its microphone; the lists of a lost link give nobody the floor.
TEST_F(DiscussionTest, TheFloorGoesToTheRequestThatWaitedFirst) {
  ASSERT_TRUE(Discussion().SetQueueType(1));  // requests wait for the chair
  EXPECT_EQ(Discussion().NextRequest(), 0);
  EXPECT_FALSE(Discussion().GrantNext());
  for (int a : {7, 3}) ASSERT_TRUE(core.Request(a));
  ASSERT_TRUE(WaitFor([&] { return frame.Par().unitListBCount == 2; }, 10000));
  EXPECT_EQ(Discussion().NextRequest(), 7);
  const int opens = frame.CountSent(0x45);
  ASSERT_TRUE(Discussion().GrantNext());
  EXPECT_EQ(frame.CountSent(0x45), opens + 1);
  ASSERT_TRUE(WaitFor([&] { return Clock().IsSpeaking(7); }, 10000));
  EXPECT_EQ(Discussion().NextRequest(), 3);
  Discussion().LinkLost();
  EXPECT_EQ(Discussion().NextRequest(), 0);
  EXPECT_FALSE(Discussion().GrantNext());
  EXPECT_EQ(frame.CountSent(0x45), opens + 1);
}

// One rule for the meeting window's combos and the remote control: a value the central unit
// offers is stored and sent with its field alone; any other changes and sends nothing.
TEST_F(DiscussionTest, DiscussionSettingsAreStoredAndSentOrRefusedWhole) {
  frame.Npar().bytes[NparOffsets::kModeEnable1] = 0;  // mode 1 not on this unit, mode 2 is
  frame.Npar().bytes[NparOffsets::kModeEnable2] = 1;
  EXPECT_EQ(Discussion().OfferedModes(), (std::vector<int>{0, 2, 3, 4}));
  int shown = 0;
  QObject::connect(&Discussion(), &CDiscussion::SettingsChanged, [&shown] { ++shown; });
  struct Case {
    const char* name;
    std::function<bool()> set;
    std::size_t offset;
    uint8_t mask, value;
    bool taken;
  };
  const Case cases[] = {
      {"mode 2", [&] { return Discussion().SetMode(2); }, CenterParOffsets::kDiscussionMode, 0x08,
       2, true},
      {"mode 1 (not offered)", [&] { return Discussion().SetMode(1); },
       CenterParOffsets::kDiscussionMode, 0x08, 1, false},
      {"mode 5", [&] { return Discussion().SetMode(5); }, CenterParOffsets::kDiscussionMode, 0x08,
       5, false},
      {"9 open", [&] { return Discussion().SetMaxOpen(9); }, CenterParOffsets::kMaxOpenMics, 0x10,
       9, true},
      {"0 open", [&] { return Discussion().SetMaxOpen(0); }, CenterParOffsets::kMaxOpenMics, 0x10,
       0, false},
      {"10 open", [&] { return Discussion().SetMaxOpen(10); }, CenterParOffsets::kMaxOpenMics, 0x10,
       10, false},
      {"queue 1", [&] { return Discussion().SetQueueType(1); }, CenterParOffsets::kQueueType, 0x20,
       1, true},
      {"queue 2", [&] { return Discussion().SetQueueType(2); }, CenterParOffsets::kQueueType, 0x20,
       2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint8_t before = frame.Par().center.U8(c.offset);
    const std::size_t sent = frame.sent.size();
    const int notices = shown;
    EXPECT_EQ(c.set(), c.taken);
    EXPECT_EQ(frame.Par().center.U8(c.offset), c.taken ? c.value : before);
    EXPECT_EQ(shown, notices + (c.taken ? 1 : 0));
    ASSERT_EQ(frame.sent.size(), sent + (c.taken ? 1 : 0));
    if (c.taken) {
      EXPECT_EQ(frame.sent.back().command, 0x27);
      EXPECT_EQ(frame.sent.back().payload, (std::vector<uint8_t>{0, 0, c.mask, c.value}));
    }
  }
}

// "Allow all" sends once to each present unit of the map that may not speak yet, and only the
// units the central unit took have their bits set.
TEST_F(DiscussionTest, AllowAllSendsOnceToEachPresentUnitThatMayNotSpeak) {
  const auto forbid = [&](int a) {
    frame.Par().center.SetUnitFlag(a,
                                   frame.Par().center.UnitFlag(a) & ~unitstate::kSpeakAllowedBit);
    frame.Npar().SetUnitFlag(a, frame.Npar().UnitFlag(a) & ~unitstate::kSpeakAllowedBit);
  };
  forbid(5);
  forbid(6);
  frame.Npar().bytes[NparOffsets::kUnitState + 2 * 6] = 0;  // 6 is not present
  ASSERT_TRUE(unitstate::AllowsSpeaking(frame.Par(), frame.Npar(), 8));
  const int before = frame.CountSent(0x0D);
  const std::vector<int> seats{5, 6, 5, 8, 0, 600};
  EXPECT_EQ(Discussion().NotYetAllowed(seats), std::vector<int>{5});
  bool done = false, ok = false;
  EXPECT_EQ(Discussion().AllowAll(seats, [&](bool o) { done = true, ok = o; }), 1);
  EXPECT_TRUE(done && ok);
  EXPECT_EQ(frame.CountSent(0x0D), before + 1);
  EXPECT_TRUE(unitstate::AllowsSpeaking(frame.Par(), frame.Npar(), 5));
  EXPECT_FALSE(unitstate::AllowsSpeaking(frame.Par(), frame.Npar(), 6));
  // Nothing left to do: nothing sent, and the caller still hears of it.
  done = false;
  EXPECT_EQ(Discussion().AllowAll(seats, [&](bool o) { done = o; }), 0);
  EXPECT_TRUE(done);
  EXPECT_EQ(frame.CountSent(0x0D), before + 1);
}

// A view elsewhere counts on from the starts: they stay put while the elapsed time grows.
TEST_F(DiscussionTest, SpeechesAndWaitsTellWhenTheyBegan) {
  ASSERT_TRUE(Discussion().SetQueueType(1));
  Press(7, true);
  const int64_t start = Clock().SpeechStartMs(7);
  EXPECT_EQ(start, mono);
  ASSERT_TRUE(core.Request(3));
  ASSERT_TRUE(WaitFor([&] { return Clock().IsWaiting(3); }, 10000));
  Advance(5'000);
  EXPECT_EQ(Clock().SpeechStartMs(7), start);
  EXPECT_EQ(Clock().ElapsedMs(7), 5'000);
  EXPECT_EQ(Clock().WaitStartMs(3), start);
  EXPECT_EQ(Clock().SpeechStartMs(3), 0);
  EXPECT_EQ(Clock().WaitStartMs(7), 0);
}

}  // namespace
