// The event pump: 0x07 and each event type's follow-up, against the emulator over real UDP.
// The tamper replaces the records of the 0x07 reply, so every type is driven the same way; the
// follow-up commands are answered by the emulator's hall.
#include <gtest/gtest.h>

#include <mutex>

#include "CentralUnitOnUdp.h"
#include "FakeShell.h"
#include "QtTestEnv.h"
#include "app/CEventPump.h"
#include "comm/CmdBuilder.h"
#include "comm/WindowMessages.h"

namespace {

class EventPumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell.engine.SetNetPeer(ip, unit.Port());
    uint8_t reply[2048];
    ASSERT_EQ(shell.engine.Open("TCP", "", 0, reply, sizeof reply, nullptr), 0);
  }
  // The next 0x07 replies carry exactly these data bytes.
  void EventReply(std::vector<uint8_t> data) {
    unit.SetTamper([data](UnitFrame& f) {
      if (CommandOf(f) == 0x07) f = WithData(f, data);
      return true;
    });
    unit.ClearReceived();
  }
  int Total(uint32_t message) {
    int n = shell.popup.Count(message);
    for (auto& w : shell.windows) n += w.Count(message);
    return n;
  }

  const uint8_t ip[4] = {127, 0, 0, 1};
  CentralUnitOnUdp unit;
  FakeShell shell;
  CEventPump pump{shell, shell};
};

TEST_F(EventPumpTest, ReplyLengthDecidesHowManyRecordsThereAre) {
  shell.OpenAll();
  EventReply({12, 1, 9});  // 6 bytes decoded: no whole record
  EXPECT_EQ(pump.Pump(), 0);
  EXPECT_EQ(Total(UM_UNIT_FLAG), 0);
  EventReply({12, 1, 9, 0});  // 7 bytes: one record
  EXPECT_EQ(pump.Pump(), 1);
  EXPECT_EQ(pump.UnitFlag(9), 1);
  EventReply({12, 1, 9, 0, 12, 2, 10, 0});  // two records, in order
  EXPECT_EQ(pump.Pump(), 2);
  EXPECT_EQ(pump.UnitFlag(10), 2);
}

TEST_F(EventPumpTest, EachTypeSendsItsCommandAndTellsItsWindows) {
  unit.Core().PressMicKey(3);  // unit 3 speaking
  struct Case {
    uint8_t type;
    uint8_t command;  // the follow-up the central unit must receive (0: none)
    uint32_t message;
    std::vector<WorkSlot> told;
    bool popupToo;
  };
  const std::vector<WorkSlot> control = {WorkSlot::SignIn, WorkSlot::Meet, WorkSlot::Vote};
  const Case cases[] = {
      {1, 0x13, UM_UNIT_LISTS, control, false},
      {2, 0x12, UM_UNIT_LISTS, control, true},
      {3, 0x68, UM_SIGN_DATA, {WorkSlot::SignIn}, false},
      {4, 0x6A, UM_VOTE_DATA, {WorkSlot::Vote}, false},
      {7, 0x11, UM_UNIT_LISTS, control, false},
      {12, 0, UM_UNIT_FLAG, control, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    FakeShell& s = shell;
    for (auto& w : s.windows) w.posted.clear();
    s.popup.posted.clear();
    s.OpenAll();
    EventReply({c.type, 5, 6, 0});
    EXPECT_EQ(pump.Pump(), 1);
    if (c.command) {
      EXPECT_EQ(unit.Received(c.command), 1);
    }
    for (int slot = 0; slot < kWorkSlotCount; ++slot) {
      const bool told = std::find(c.told.begin(), c.told.end(), WorkSlot(slot)) != c.told.end();
      EXPECT_EQ(s.windows[size_t(slot)].Count(c.message), told ? 1 : 0) << "slot " << slot;
    }
    EXPECT_EQ(s.popup.Count(c.message), c.popupToo ? 1 : 0);
  }
  // What the follow-ups stored.
  EXPECT_EQ(shell.Par().unitListACount, 1);
  EXPECT_EQ(shell.Par().unitListA[0], 3);
  EXPECT_EQ(pump.UnitFlag(6), 5);
  ASSERT_EQ(unit.Received(0x07), 1);
}

TEST_F(EventPumpTest, SignInEntriesAreFetchedFromTheWindowsCount) {
  shell.OpenAll();
  uint8_t frame[60], reply[44];
  ASSERT_GT(shell.SendChecked(frame, zelcmd::BuildWorkMode(frame, 2, nullptr), reply, -1),
            0);  // key sign-in
  unit.Core().SignIn(4);
  unit.Core().SignIn(8);
  EventReply({3, 0, 0, 0});
  pump.Pump();
  pump.Pump();  // a second event fetches from index 2 on: nothing new
  EXPECT_EQ(shell.signList.entries, (std::vector<uint16_t>{4, 8}));
  EXPECT_EQ(shell.W(WorkSlot::SignIn).Count(UM_SIGN_DATA), 2);
}

TEST_F(EventPumpTest, EntriesForWindowsThatDoNotExistStayOnTheCentralUnit) {
  EventReply({3, 0, 0, 0, 4, 0, 0, 0});  // sign-in and vote entries, neither window open
  EXPECT_EQ(pump.Pump(), 2);
  EXPECT_EQ(unit.Received(0x68), 0);
  EXPECT_EQ(unit.Received(0x6A), 0);
  EXPECT_EQ(Total(UM_SIGN_DATA) + Total(UM_VOTE_DATA), 0);
}

TEST_F(EventPumpTest, AFailedFollowUpChangesNothing) {
  shell.OpenAll();
  shell.Par().unitListACount = 1;
  shell.Par().unitListA[0] = 42;
  unit.Core().PressMicKey(3);
  unit.SetTamper([](UnitFrame& f) {
    if (CommandOf(f) == 0x07) f = WithData(f, {2, 0, 0, 0, 13, 0, 0, 0, 0, 0, 0, 0});
    if (CommandOf(f) == 0x12) f[f.size() - 2] = 0x01;  // refused
    return true;
  });
  EXPECT_EQ(pump.Pump(), 3);  // type 2 (fails), type 13 and type 0 (ignored)
  EXPECT_EQ(shell.Par().unitListACount, 1);
  EXPECT_EQ(shell.Par().unitListA[0], 42);
  EXPECT_EQ(Total(UM_UNIT_LISTS), 0);
}

// A lost event reply takes its list changes with it: once the link answers again, both lists
// are read once, so the seat map does not keep showing an old hall.
TEST_F(EventPumpTest, ListsAreReadAgainAfterALostEventReply) {
  shell.OpenAll();
  unit.Core().PressMicKey(3);
  unit.SetTamper([](UnitFrame& f) { return CommandOf(f) != 0x07; });  // the event replies are lost
  EXPECT_EQ(pump.Pump(), 0);
  EXPECT_EQ(shell.Par().unitListACount, 0);
  EXPECT_EQ(Total(UM_UNIT_LISTS), 0);

  EventReply({});  // answered again, no records
  // Six seconds without an answer made the link lost: the status poll finds it again.
  shell.engine.StartHeartbeat(100);
  ASSERT_TRUE(WaitFor([&] { return shell.engine.GetLinkState() != LinkState::Lost; }, 5000));
  EXPECT_EQ(pump.Pump(), 0);
  EXPECT_EQ(unit.Received(0x11), 1);
  ASSERT_EQ(shell.Par().unitListACount, 1);
  EXPECT_EQ(shell.Par().unitListA[0], 3);
  EXPECT_GT(Total(UM_UNIT_LISTS), 0);

  unit.ClearReceived();  // caught up: nothing more is read
  pump.Pump();
  EXPECT_EQ(unit.Received(0x11), 0);
}

TEST_F(EventPumpTest, TheUnitPopupHearsOnlyWhileTheMainWindowIsShown) {
  shell.OpenAll();
  shell.mainHidden = true;
  EventReply({2, 0, 0, 0, 12, 1, 3, 0});
  pump.Pump();
  EXPECT_EQ(shell.popup.posted.size(), 0u);
}

TEST_F(EventPumpTest, FlagsOfAddressesBeyond512AreIgnored) {
  shell.OpenAll();
  EventReply({12, 1, 0x01, 0x02});  // address 513
  pump.Pump();
  EXPECT_EQ(pump.UnitFlag(513), 0);
  EXPECT_EQ(Total(UM_UNIT_FLAG), 0);
}

}  // namespace
