// The whole program with the emulator on loopback: after the login the main window projects the
// item marked to play at start on the second monitor, through the projection window it created.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "ShellHarness.h"
#include "app/CControlFactory.h"
#include "data/MeetRecords.h"
#include "display/CSubScreenDlg.h"
#include "display/DisplayControls.h"
#include "toolkit/CEditUI.h"

// Saves one play-at-start item before the login, runs the shell through it and checks the
// projection dialog that the main window then owns. The dialog is made by the factory set for
// WorkSlot::SubScreen, so that must be in place before the start. The dialog stays the frame's
// property and is only inspected here.
TEST(StartProjection, PlayAtStartItemOnTheSecondMonitorAfterLogin) {
  if (QGuiApplication::screens().size() != 2) GTEST_SKIP() << "needs the two offscreen monitors";
  RegisterDisplayControls(CControlFactory::Instance());
  MainFrame::SetWindowFactory(WorkSlot::SubScreen, [] { return new CSubScreenDlg; });
  {
    ShellHarness h;
    auto item = NewRecord<_tagProjAgendar>();
    item->sn.Set(u"1");
    item->title.Set(u"Welcome");
    item->playAtStart = 1;
    item->isPhoto = 0;
    item->richBackColour = 0xFF0B1220;
    // The colour table's first entry is empty, so \cf1 picks the white one; \fs96 counts half
    // points, giving 48 pt.
    const std::string rtf =
        "{\\rtf1\\ansi{\\colortbl ;\\red255\\green255\\blue255;}\\cf1\\fs96 Welcome\\par}";
    ASSERT_TRUE(h.frame->Database().Projections().Save(*item, &rtf));
    h.script = {ShellHarness::Confirm};
    ASSERT_TRUE(h.Start());
    ASSERT_TRUE(h.MainShown());
    IProjection* projection = h.frame->Projection();
    ASSERT_NE(projection, nullptr);
    auto* dlg = dynamic_cast<CSubScreenDlg*>(projection);
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(WaitFor([&] { return dlg->isVisible(); }));
    // The second screen begins at x = 1920, where the first ends.
    EXPECT_EQ(dlg->geometry(), QRect(1920, 0, 1280, 720));
    EXPECT_EQ(dlg->CurrentPage(), CSubScreenDlg::kPageRich);
    auto* rich = dlg->FindControl<CRichEditUI>(QStringLiteral("subscr_rich"));
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->toPlainText().trimmed(), QStringLiteral("Welcome"));
    const QString shots = qEnvironmentVariable("ZEL_SHOT_DIR");
    if (!shots.isEmpty())
      dlg->grab().save(QDir(shots).filePath(QStringLiteral("projection_start_item.png")));
  }
  // The factory outlives the harness, so it is cleared once the inner block has destroyed the
  // frame.
  MainFrame::SetWindowFactory(WorkSlot::SubScreen, nullptr);
}
