// The whole program: the hall window opened from the rail of the real main window, a hall drawn
// and saved there, and the meeting window showing it live against the emulator, with the
// routing of the main window in between.
#include <gtest/gtest.h>

#include <QDir>

#include "ShellHarness.h"
#include "hall/CPremeetHall.h"
#include "hall/CPremeetHallContainerUI.h"
#include "hall/CPremeetHallPage1.h"
#include "meeting/CMeetControl.h"
#include "meeting/CUnitAgendarMem.h"
#include "program/WorkWindows.h"

TEST(ProgramHall, DrawnInTheHallWindowShownByTheMeetingWindow) {
  RegisterWorkWindows();
  ShellHarness h;
  h.script = {ShellHarness::Confirm};
  ASSERT_TRUE(h.Start());
  ASSERT_TRUE(h.MainShown());

  ASSERT_TRUE(h.frame->OpenWorkWindow(WorkSlot::Meet, true));
  auto* meet = dynamic_cast<CMeetControl*>(h.frame->WorkWindow(WorkSlot::Meet));
  ASSERT_NE(meet, nullptr);
  ASSERT_TRUE(WaitFor([meet] { return meet->SeatMap() != nullptr; }));

  h.frame->SendNotify(h.frame->FindControl(QStringLiteral("btn_hall_manage")),
                      QStringLiteral("click"));
  auto* hall = dynamic_cast<CPremeetHall*>(h.frame->WorkWindow(WorkSlot::Hall));
  ASSERT_NE(hall, nullptr);
  EXPECT_TRUE(hall->isVisible());
  ASSERT_TRUE(WaitFor([hall] { return hall->Page1().Container() != nullptr; }));
  CPremeetHallPage1& page = hall->Page1();
  page.SelectAll();
  page.DeleteSelected();
  EXPECT_EQ(page.RunBatch({24, 12, 6, 6, kUnitDelegate}), 24);
  EXPECT_EQ(page.RunBatch({2, 12, 6, 6, kUnitChairman}), 2);
  hall->SendNotify(hall->FindControl(QStringLiteral("mthl_btn_saving_data")),
                   QStringLiteral("click"));

  // UM_HALL_SAVED → snapshots → UM_RELOAD_MEETING to the meeting window.
  ASSERT_TRUE(WaitFor([meet] { return meet->Seats().size() == 26u; }, 10000));
  CUnitAgendarMem* seat3 = meet->SeatOf(3);
  ASSERT_NE(seat3, nullptr);
  EXPECT_EQ(seat3->GetState(), kSeatNormal);
  ASSERT_TRUE(h.unit.Core().PressMicKey(3));
  EXPECT_TRUE(WaitFor(
      [meet] { return meet->SeatOf(3) && meet->SeatOf(3)->GetState() == kSeatSpeak; }, 10000));

  if (const QString dir = ShotDir(); !dir.isEmpty()) {
    hall->grab().save(QDir(dir).filePath(QStringLiteral("program_hall.png")));
    meet->raise();
    Drain();
    meet->grab().save(QDir(dir).filePath(QStringLiteral("program_meeting.png")));
  }
}
