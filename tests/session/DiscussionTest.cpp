// The discussion without any window: speeches the emulator's hall reports through the real
// event pump reach the speaker log with the seat of the live meeting, the limit's automatic
// close goes out to the central unit, and the program's end closes what is open.
#include <gtest/gtest.h>

#include "QtTestEnv.h"
#include "emulator/EmuCore.h"
#include "emulator/EmuUdpServer.h"
#include "session/CDiscussion.h"
#include "session/CLiveSession.h"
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

}  // namespace
