// The whole program with the emulator on loopback: after the login the main window projects the
// item marked to play at start on the second monitor, through the projection window it created.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "ShellHarness.h"
#include "app/CControlFactory.h"
#include "data/MeetRecords.h"
#include "display/CSubScreenDlg.h"
#include "display/DisplayControls.h"
#include "signvote/CSigninControl.h"
#include "signvote/CVoteControl.h"
#include "toolkit/CEditUI.h"

#include <QTest>

namespace {
// A rich-text item marked to play at start, saved in the program's database.
void SaveStartItem(MainFrame& frame) {
  auto item = NewRecord<_tagProjAgendar>();
  item->sn.Set(u"1");
  item->title.Set(u"Welcome");
  item->playAtStart = 1;
  item->isPhoto = 0;
  item->richBackColour = 0xFF0B1220;
  const std::string rtf =
      "{\\rtf1\\ansi{\\colortbl ;\\red255\\green255\\blue255;}\\cf1\\fs96 Welcome\\par}";
  ASSERT_TRUE(frame.Database().Projections().Save(*item, &rtf));
}
}  // namespace

TEST(StartProjection, PlayAtStartItemOnTheSecondMonitorAfterLogin) {
  if (QGuiApplication::screens().size() != 2) GTEST_SKIP() << "needs the two offscreen monitors";
  RegisterDisplayControls(CControlFactory::Instance());
  MainFrame::SetWindowFactory(WorkSlot::SubScreen, [] { return new CSubScreenDlg; });
  {
    ShellHarness h;
    SaveStartItem(*h.frame);
    h.script = {ShellHarness::Confirm};
    ASSERT_TRUE(h.Start());
    ASSERT_TRUE(h.MainShown());
    IProjection* projection = h.frame->Projection();
    ASSERT_NE(projection, nullptr);
    auto* dlg = dynamic_cast<CSubScreenDlg*>(projection);
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(WaitFor([&] { return dlg->isVisible(); }));
    EXPECT_EQ(dlg->geometry(), QRect(1920, 0, 1280, 720));
    EXPECT_EQ(dlg->CurrentPage(), CSubScreenDlg::kPageRich);
    auto* rich = dlg->FindControl<CRichEditUI>(QStringLiteral("subscr_rich"));
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->toPlainText().trimmed(), QStringLiteral("Welcome"));
    const QString shots = qEnvironmentVariable("ZEL_SHOT_DIR");
    if (!shots.isEmpty())
      dlg->grab().save(QDir(shots).filePath(QStringLiteral("projection_start_item.png")));
  }
  MainFrame::SetWindowFactory(WorkSlot::SubScreen, nullptr);
}

// Leaving the sign-in or the vote window, by Escape or by its return button, puts the item that
// plays at start back on the hall's screen in place of the last count.
TEST(StartProjection, LeavingSignInOrVoteProjectsThePlayAtStartItemAgain) {
  if (QGuiApplication::screens().size() != 2) GTEST_SKIP() << "needs the two offscreen monitors";
  RegisterDisplayControls(CControlFactory::Instance());
  MainFrame::SetWindowFactory(WorkSlot::SubScreen, [] { return new CSubScreenDlg; });
  MainFrame::SetWindowFactory(WorkSlot::SignIn, [] { return new CSigninControl; });
  MainFrame::SetWindowFactory(WorkSlot::Vote, [] { return new CVoteControl; });
  {
    ShellHarness h;
    SaveStartItem(*h.frame);
    h.script = {ShellHarness::Confirm};
    ASSERT_TRUE(h.Start());
    ASSERT_TRUE(h.MainShown());
    auto* dlg = dynamic_cast<CSubScreenDlg*>(h.frame->Projection());
    ASSERT_NE(dlg, nullptr);
    auto* rich = dlg->FindControl<CRichEditUI>(QStringLiteral("subscr_rich"));
    ASSERT_NE(rich, nullptr);
    struct Case {
      WorkSlot slot;
      bool byEscape;
    };
    for (const Case c : {Case{WorkSlot::SignIn, true}, Case{WorkSlot::Vote, false},
                         Case{WorkSlot::SignIn, false}}) {
      SCOPED_TRACE(int(c.slot));
      ASSERT_TRUE(h.frame->OpenWorkWindow(c.slot, true));
      auto* window = dynamic_cast<CWorkWindow*>(h.frame->WorkWindow(c.slot));
      ASSERT_NE(window, nullptr);
      ASSERT_TRUE(WaitFor([&] { return window->isVisible(); }));
      // The last count of the run is on the hall's screen.
      auto sign = NewRecord<_tagSignAgendar>();
      dlg->ProjectSignIn(*sign, 40, 30, 10, true);
      rich->clear();
      ASSERT_EQ(dlg->CurrentPage(), CSubScreenDlg::kPageSignIn);
      if (c.byEscape) {
        QTest::keyClick(window, Qt::Key_Escape);
      } else {
        TNotifyUI click;
        click.sType = QStringLiteral("click");
        click.sSenderName = QStringLiteral("btn_return");
        window->OnClick(click);
      }
      EXPECT_FALSE(window->isVisible());
      EXPECT_EQ(dlg->CurrentPage(), CSubScreenDlg::kPageRich);
      EXPECT_EQ(rich->toPlainText().trimmed(), QStringLiteral("Welcome"));
      EXPECT_TRUE(dlg->isVisible());
    }
  }
  for (WorkSlot slot : {WorkSlot::SubScreen, WorkSlot::SignIn, WorkSlot::Vote})
    MainFrame::SetWindowFactory(slot, nullptr);
}
