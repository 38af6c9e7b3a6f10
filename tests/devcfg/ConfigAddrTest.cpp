// Unit address configuration against the emulator over loopback UDP: units pressed one by one
// appear as rows, ending stores the counts, waits for the central unit and reads its table.
#include <QTest>
#include <cstring>

#include "DevcfgFixture.h"
#include "QtTestEnv.h"
#include "comm/WindowMessages.h"
#include "data/MeetRecords.h"
#include "devcfg/CConfigAddr.h"
#include "emulator/EmuLiveHall.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CListUI.h"

namespace {

// Holds one emulated central unit with its main frame and one address window on top of it. The
// tests act on either side, pressing units in the emulator core or buttons in the window, and wait
// for the other side to follow.
class ConfigAddrTest : public ::testing::Test {
 protected:
  // The order matters: Connect fills the tables from which the window builds its first list, and
  // the pacing is set before the window exists.
  void Make(EmuConfig config = {}) {
    frame = std::make_unique<DevcfgFrame>(config);
    ASSERT_TRUE(frame->Connect());
    CConfigAddr::SetPacing(20, 5);
    window = frame->Open<CConfigAddr>(1180, 760);
  }
  // The window goes first because it works through the frame. The pacing is static, shared by all
  // windows of the class, so it is put back for whatever runs next in the process.
  void TearDown() override {
    window.reset();
    frame.reset();
    CConfigAddr::SetPacing(500, 100);
  }
  int Rows() const { return window->UnitList()->GetCount(); }
  std::vector<int> Addresses() const {
    std::vector<int> v;
    for (int i = 0; i < Rows(); ++i) v.push_back(window->RowAddress(i));
    return v;
  }
  QString Cell(int row, int column) {
    return window->GetItemText(window->UnitList()->GetItemAt(row), row, column);
  }
  bool Enabled(const char* name) {
    return window->FindControl(QString::fromLatin1(name))->IsEnabled();
  }
  // Waits until the monitor asked the central unit for the counts n more times.
  bool Polls(int n) {
    // Counts from the number received at the time of the call, so polls that came earlier do not
    // satisfy the wait.
    const int until = frame->unit.Received(0x64) + n;
    return WaitFor([&] { return frame->unit.Received(0x64) >= until; });
  }
  // Byte 0 of the payload is the mode and the parameter bytes follow. The result is empty if no
  // 0x5A frame has been received, so callers that index it need a mode command to have been sent.
  std::vector<uint8_t> LastModeCommand() {
    const auto frames = frame->unit.Frames(0x5A);
    return frames.empty() ? std::vector<uint8_t>{} : PayloadOf(frames.back());
  }

  std::unique_ptr<DevcfgFrame> frame;
  std::unique_ptr<CConfigAddr> window;
};

TEST_F(ConfigAddrTest, RenewNumbersUnitsOneByOneAndEndReadsTheTableAgain) {
  EmuConfig config;
  config.delegates = 4;
  config.chairmen = 1;
  Make(config);
  // Delegates count up from 1 and chairmen from 501, so a list built from the table shows the
  // chairmen last.
  EXPECT_EQ(Addresses(), std::vector<int>({1, 2, 3, 4, 501}));
  EXPECT_TRUE(Enabled("cfgadr_btn_renew"));
  EXPECT_FALSE(Enabled("cfgadr_btn_end"));

  ASSERT_TRUE(window->Start(true));
  EXPECT_EQ(Rows(), 0) << "numbering anew starts from an empty list";
  EXPECT_EQ(frame->unit.Core().WorkMode(), 8);
  EXPECT_EQ(frame->Npar().bytes[NparOffsets::kWorkMode], 8);
  EXPECT_EQ(frame->CountPosted(UM_WORK_MODE), 1);
  EXPECT_FALSE(Enabled("cfgadr_btn_renew"));
  EXPECT_TRUE(Enabled("cfgadr_btn_end"));

  // The operator presses one unit after another.
  const bool chairman[] = {false, true, false, false};
  std::vector<int> expected;
  for (bool c : chairman) {
    expected.push_back(frame->unit.Core().AddressPress(c));
    // Waiting for the row before the next press lets the monitor see one new unit at a time, which
    // fixes the row order to the order of pressing.
    ASSERT_TRUE(WaitFor([&] { return Rows() == int(expected.size()); }));
  }
  EXPECT_EQ(Addresses(), std::vector<int>({1, 501, 2, 3}));
  EXPECT_EQ(Cell(1, 2), frame->Text("cfgadr_txt_wait_check"))
      << "flags are being checked while numbering";

  // Drops the UM_WORK_MODE posted by Start, so that the counts below belong to End alone.
  frame->posted.clear();
  EXPECT_EQ(window->End(), 0);
  const auto counts = frame->unit.Frames(0x63);
  ASSERT_EQ(counts.size(), 1u);
  // Two counts of two bytes each, low byte first: three delegates and one chairman, matching the
  // four presses above.
  EXPECT_EQ(PayloadOf(counts[0]), std::vector<uint8_t>({3, 0, 1, 0}));
  // 97 * 40 + 39 = 3919 bytes in all.
  EXPECT_EQ(frame->unit.Received(0x41), 98) << "97 blocks of 40 bytes and one of 39";
  EXPECT_EQ(LastModeCommand(), std::vector<uint8_t>({6, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(frame->Npar().bytes[NparOffsets::kWorkMode], 6);
  const auto state = frame->unit.Core().StateCopy();
  // Only the part that End reads back is compared; the copy beyond it is not refreshed by these
  // reads.
  EXPECT_EQ(0, std::memcmp(frame->Npar().bytes, state.data(), CConfigAddr::kStateBytesRead));
  EXPECT_EQ(frame->Par().center.U16(CenterParOffsets::kDelegateCount), 3);
  EXPECT_EQ(frame->Par().center.U8(CenterParOffsets::kChairmanCount), 1);
  EXPECT_EQ(frame->CountPosted(UM_UNITS_CHANGED), 1);
  EXPECT_EQ(frame->CountPosted(UM_WORK_MODE), 2) << "idle, then the meeting mode";
  // The list is rebuilt from the table that was read, so 501 moves from row 1, where it was
  // pressed, to row 3.
  EXPECT_EQ(Addresses(), std::vector<int>({1, 2, 3, 501}));
  EXPECT_EQ(Cell(3, 1), frame->Text("cfgadr_txt_chair"));
  EXPECT_EQ(Cell(3, 7), frame->Text("cfgadr_txt_yes")) << "present after the new table";
  EXPECT_TRUE(Enabled("cfgadr_btn_renew"));
  EXPECT_FALSE(Enabled("cfgadr_btn_end"));
}

// Numbering anew replaces every address: the question says how many, its OK says the action,
// Cancel is the default and starts nothing.
TEST_F(ConfigAddrTest, NumberingAnewAsksWithTheUnitCountAndCancelStartsNothing) {
  Make();
  ASSERT_EQ(Rows(), 42);
  auto* renew = window->FindControl<CButtonUI>(QStringLiteral("cfgadr_btn_renew"));
  ASSERT_NE(renew, nullptr);
  // The answer has to be queued before the click, because the question is asked while the click is
  // being handled.
  frame->dialogs.messageAnswers = {IDCANCEL};
  QTest::mouseClick(renew, Qt::LeftButton);
  ASSERT_EQ(frame->dialogs.CountOf(QStringLiteral("message")), 1);
  const auto& ask = frame->dialogs.calls[0];
  EXPECT_EQ(ask.text,
            QStringLiteral("Number all 42 units anew? Their current addresses are replaced."));
  EXPECT_EQ(ask.buttons, MsgButtons::OkCancelSafe);
  EXPECT_EQ(ask.okLabel, window->GetText(QStringLiteral("cfgadr_btn_renew_confirm")));
  EXPECT_FALSE(window->IsRunning());
  // The emulator's own counter shows that no mode command went out, which the window's state alone
  // could not prove.
  EXPECT_EQ(frame->unit.Received(0x5A), 0);
  EXPECT_EQ(Rows(), 42);

  frame->dialogs.messageAnswers = {IDOK};
  QTest::mouseClick(renew, Qt::LeftButton);
  EXPECT_TRUE(window->IsRunning());
  EXPECT_EQ(frame->unit.Core().WorkMode(), 8);
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(window->End(), 0);
}

TEST_F(ConfigAddrTest, NewUnitsFollowTheNumberedOnesAndSmallerCountsAreIgnored) {
  EmuConfig config;
  config.delegates = 3;
  config.chairmen = 0;
  Make(config);
  ASSERT_TRUE(window->Start(false));
  EXPECT_EQ(LastModeCommand()[1], 1)
      << "parameter byte 0 = 1: the numbered units keep their addresses";
  EXPECT_EQ(Rows(), 3);
  EXPECT_EQ(frame->unit.Core().AddressPress(false), 4);
  ASSERT_TRUE(WaitFor([&] { return Rows() == 4; }));

  // A reply that reports fewer units than shown changes nothing.
  frame->unit.SetTamper([](UnitFrame& f) {
    if (CommandOf(f) == 0x64) f = WithData(f, {2, 0, 0, 0});
    return true;
  });
  // A fifth unit is numbered in the emulator, but the altered replies hide it. It appears once the
  // filter is removed, which shows that the monitor kept polling after the low counts.
  frame->unit.Core().AddressPress(false);
  // Three more requests ensure that altered replies have come back, and Drain then handles what
  // they queued before the list is checked.
  ASSERT_TRUE(Polls(3));
  Drain();
  EXPECT_EQ(Addresses(), std::vector<int>({1, 2, 3, 4}));
  frame->unit.SetTamper({});
  ASSERT_TRUE(WaitFor([&] { return Rows() == 5; }));
  EXPECT_EQ(window->End(), 0);
}

TEST_F(ConfigAddrTest, ARefusedModeShowsTheFailureAndLeavesTheButtons) {
  Make();
  frame->unit.Core().Faults().wrongStatus = 0x01;
  // Limits the bad status to the mode command, so that the other exchanges still succeed and the
  // refusal alone is tested.
  frame->unit.Core().Faults().onlyCommand = 0x5A;
  EXPECT_FALSE(window->Start(true));
  ASSERT_TRUE(WaitFor([&] { return frame->Messages(frame->Text("main_txt_exec_fail")) == 1; }));
  EXPECT_FALSE(window->IsRunning());
  EXPECT_TRUE(Enabled("cfgadr_btn_renew"));
  EXPECT_FALSE(Enabled("cfgadr_btn_end"));
  EXPECT_EQ(frame->CountPosted(UM_WORK_MODE), 0);
  EXPECT_EQ(frame->Npar().bytes[NparOffsets::kWorkMode], 0);
  // Start(true) empties the list on success, so it may do so only after the central unit has
  // accepted the mode.
  EXPECT_EQ(Rows(), 42) << "the list is as before";
}

TEST_F(ConfigAddrTest, ACentralUnitThatNeverFinishesIsGivenUpAfterFiftyWaits) {
  EmuConfig config;
  // Far more busy answers than End is willing to wait for, so it must run into its own limit.
  config.endPollsBusy = 1000;
  Make(config);
  ASSERT_TRUE(window->Start(true));
  frame->unit.Core().AddressPress(false);
  ASSERT_TRUE(WaitFor([&] { return Rows() == 1; }));
  EXPECT_EQ(window->End(), 1);
  // The central unit is asked once in every five waits, not on each one.
  EXPECT_EQ(frame->unit.Received(0x44), CConfigAddr::kEndWaits / 5);
  EXPECT_EQ(frame->unit.Received(0x41), 0);
  // End had sent mode 9 before it began to wait. After a normal end the last command is mode 6,
  // which must not follow here since the table was never read.
  EXPECT_EQ(LastModeCommand()[0], 9) << "no meeting mode after a give-up";
  ASSERT_TRUE(WaitFor([&] { return frame->Messages(frame->Text("main_txt_exec_fail")) == 1; }));
  EXPECT_FALSE(window->IsRunning());
}

TEST_F(ConfigAddrTest, ColumnsReadTheConfiguredAndTheLiveFlags) {
  Make();
  _tagCenterPar& c = frame->Par().center;
  _tagNpar& n = frame->Npar();
  // Unit 2: VIP only live, sign-in in both, speaking only configured, bit 0 in both, bit 2 none.
  c.bytes[7 + 2] = 0x02 | 0x08 | 0x01;
  // Flags are indexed by unit address, from offset 7 in the configured block and 1311 in the live
  // one. 0x08 is set only in the first and 0x10 only in the second, so a column reading the wrong
  // block shows the wrong word. The bytes change after the window has opened, so cells must read
  // the tables when asked.
  n.bytes[1311 + 2] = 0x10 | 0x02 | 0x01;
  const QString yes = frame->Text("cfgadr_txt_yes"), no = frame->Text("cfgadr_txt_no");
  const QString expected[] = {
      QStringLiteral("2"), frame->Text("cfgadr_txt_dele"), yes, yes, no, yes, no, yes};
  for (int column = 0; column < CConfigAddr::kColumns; ++column)
    EXPECT_EQ(Cell(1, column), expected[column]) << column;
  // Bits 0 and 2 are named as the central unit's settings, and say so when pointed at.
  for (int column : {5, 6}) {
    CListHeaderItemUI* head = window->UnitList()->GetHeaderItem(column);
    ASSERT_NE(head, nullptr);
    EXPECT_FALSE(head->GetText().contains(QStringLiteral("Flag"))) << column;
    EXPECT_TRUE(head->toolTip().contains(QStringLiteral("central unit"))) << column;
  }
  // Chairman 12 (address 512) is a unit like the others; nothing above it is.
  window->UnitList()->RemoveAll();
  window->SendMessage(CConfigAddr::kMsgAddRow, 512);
  // Address 513 is past the last chairman, 501 + 11 = 512, and must be dropped without adding a
  // row.
  window->SendMessage(CConfigAddr::kMsgAddRow, 513);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(0, 0), QStringLiteral("512"));
  EXPECT_EQ(Cell(0, 1), frame->Text("cfgadr_txt_chair"));
}

// Mode 8 while already in mode 8 keeps the counter, so a repeated command does not hand out
// address 1 twice. Only leaving the mode and entering it again starts from 1.
TEST(EmuAddressing, ARepeatedStartGoesOnNumbering) {
  EmuCore core;
  const uint8_t renew[8] = {};
  core.Act([&](EmuHall& h) { h.SetWorkMode(8, renew); });
  EXPECT_EQ(core.AddressPress(false), 1);
  core.Act([&](EmuHall& h) { h.SetWorkMode(8, renew); });  // the same command again
  EXPECT_EQ(core.AddressPress(false), 2);
  core.Act([&](EmuHall& h) { h.SetWorkMode(0, renew); });
  core.Act([&](EmuHall& h) { h.SetWorkMode(8, renew); });  // a new run starts over
  EXPECT_EQ(core.AddressPress(false), 1);
}

TEST(EmuLiveHallAddressing, UnitsReportOneAtATime) {
  EmuConfig config;
  config.delegates = 3;
  config.chairmen = 1;
  EmuCore core(config);
  const uint8_t renew[8] = {};
  core.Act([&](EmuHall& h) { h.SetWorkMode(8, renew); });
  EmuLiveHall live(core, 7);
  for (int step = 1; step <= 5; ++step) {
    live.Step();
    const int numbered = core.Hall().ConfigDelegates() + core.Hall().ConfigChairmen();
    // One step numbers one unit. The hall has 3 + 1 = 4 of them, so the fifth step finds nothing
    // left to number and the sum stays at 4.
    EXPECT_EQ(numbered, std::min(step, 4)) << step;
  }
}

}  // namespace
