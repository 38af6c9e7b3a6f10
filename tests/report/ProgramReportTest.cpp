// The whole program against the emulator on loopback UDP: "Reports" on the main window opens
// the report window with every page the central unit's model offers, and the main window's
// router brings it the other windows' changes.
#include <gtest/gtest.h>

#include "ShellHarness.h"
#include "comm/WindowMessages.h"
#include "program/WorkWindows.h"
#include "report/CReportCount.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CListUI.h"

TEST(ProgramReport, OpensFromTheMainWindowAndFollowsChanges) {
  ShellHarness h;
  h.script = {ShellHarness::Confirm};
  RegisterWorkWindows();
  ASSERT_TRUE(h.Start());
  ASSERT_TRUE(h.MainShown());
  MainFrame& f = *h.frame;
  f.SendNotify(f.FindControl(QStringLiteral("btn_report")), QStringLiteral("click"));
  auto* w = dynamic_cast<CReportCount*>(f.WorkWindow(WorkSlot::Report));
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(
      WaitFor([w] { return w->isVisible() && w->PageList(CReportCount::kPageMeet) != nullptr; }));
  // The emulator's model runs sign-in and votes: all eight pages.
  EXPECT_TRUE(
      w->FindControl(QStringLiteral("opt_reportcount_nosign_all"))->GetWidget()->isVisible());
  EXPECT_EQ(w->PageSelector(CReportCount::kPageSignDetail)->GetCount(), 0);

  auto sign = std::make_unique<_tagSignAgendar>();
  sign->sn.SetUtf8("S1");
  sign->description.SetUtf8("Roll call");
  sign->state = kAgendaNotStarted;
  for (int a = 1; a <= 3; ++a) sign->expected[a] = 1;
  ASSERT_TRUE(f.Database().Signs().Save(*sign));
  f.PostToMain(UM_SIGN_ITEMS_CHANGED, 0, 0);
  ASSERT_TRUE(
      WaitFor([w] { return w->PageSelector(CReportCount::kPageSignDetail)->GetCount() == 1; }));
  EXPECT_EQ(w->PageSelector(CReportCount::kPageNoSign)->GetItemText(0), "S1 -- Roll call");
  EXPECT_EQ(w->PageList(CReportCount::kPageNoSign)->GetCount(), 3);
  EXPECT_EQ(w->PageList(CReportCount::kPageSignResult)->GetCount(), 1);
  if (const QString dir = qEnvironmentVariable("ZEL_SHOT_DIR"); !dir.isEmpty()) {
    w->ShowPage(CReportCount::kPageNoSign);
    Drain();
    w->grab().save(QDir(dir).filePath(QStringLiteral("report_program.png")));
  }

  // Return hides it and brings the main window up.
  w->SendNotify(w->FindControl(QStringLiteral("btn_return")), QStringLiteral("click"));
  EXPECT_TRUE(WaitFor([w] { return !w->isVisible(); }));
}
