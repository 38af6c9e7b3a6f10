// Work windows: created on first use, reused afterwards, the unit popup with the first control
// window, and slots without a window in the program.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "ShellHarness.h"
#include "toolkit/CControlUI.h"

namespace {

// Checks when MainFrame creates, shows and reuses the windows of its work slots. Tests register
// factories that make a TestWorkWindow, then open slots through a button click or OpenWorkWindow.
// The constructor counts into g_created, which SetUp sets back to zero. The factories are static
// state of MainFrame and would carry over into later tests, so TearDown removes them from every
// slot and from the unit popup.
int g_created = 0;
class TestWorkWindow : public CWorkWindow {
 public:
  TestWorkWindow() : CWorkWindow(QStringLiteral("wait.xml")) { ++g_created; }
};

struct WorkWindows : ::testing::Test {
  void SetUp() override { g_created = 0; }
  void TearDown() override {
    for (int s = 0; s < kWorkSlotCount; ++s) MainFrame::SetWindowFactory(WorkSlot(s), nullptr);
    MainFrame::SetUnitPopupFactory(nullptr);
  }
};

TEST_F(WorkWindows, CreatedOnceThenBroughtToTheFront) {
  ShellHarness h;
  // One login is scripted to confirm; with an empty script the harness would cancel it and the
  // main window would not be shown.
  h.script = {ShellHarness::Confirm};
  ASSERT_TRUE(h.Start());
  // The factory is registered after the login has finished, so the click below is what creates the
  // window.
  MainFrame::SetWindowFactory(WorkSlot::Report, [] { return new TestWorkWindow; });
  h.frame->SendNotify(h.frame->FindControl(QStringLiteral("btn_report")), QStringLiteral("click"));
  CWinImpComm* report = h.frame->WorkWindow(WorkSlot::Report);
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->windowTitle(), "REPORTCOUNT");
  EXPECT_TRUE(report->isVisible());
  report->hide();  // what its close button does
  h.frame->SendNotify(h.frame->FindControl(QStringLiteral("btn_report")), QStringLiteral("click"));
  // The same pointer and a count of one together show that the hidden window was shown again, not
  // replaced.
  EXPECT_EQ(h.frame->WorkWindow(WorkSlot::Report), report);
  EXPECT_TRUE(report->isVisible());
  EXPECT_EQ(g_created, 1);

  h.frame->SendNotify(h.frame->FindControl(QStringLiteral("btn_hall_manage")),
                      QStringLiteral("click"));
  EXPECT_EQ(h.frame->WorkWindow(WorkSlot::Hall), nullptr) << "no hall window in this program";
  EXPECT_FALSE(h.frame->OpenWorkWindow(WorkSlot::Hall, true));
}

TEST_F(WorkWindows, TheFirstControlWindowBringsTheUnitPopup) {
  ShellHarness h;
  // Start is not called here: work windows can be opened on a frame that has not been created or
  // logged in.
  MainFrame::SetWindowFactory(WorkSlot::Meet, [] { return new TestWorkWindow; });
  MainFrame::SetWindowFactory(WorkSlot::Report, [] { return new TestWorkWindow; });
  MainFrame::SetUnitPopupFactory([] { return new TestWorkWindow; });
  ASSERT_TRUE(h.frame->OpenWorkWindow(WorkSlot::Report, false));
  EXPECT_EQ(h.frame->UnitPopup(), nullptr) << "the report window is no control window";
  ASSERT_TRUE(h.frame->OpenWorkWindow(WorkSlot::Meet, false));
  ASSERT_NE(h.frame->UnitPopup(), nullptr);
  EXPECT_EQ(h.frame->UnitPopup()->windowTitle(), "AGENDARUNITCONT");
  EXPECT_FALSE(h.frame->WorkWindow(WorkSlot::Meet)->isVisible()) << "created hidden";
  // A sender is identified by its window address passed as an integer; zero matches no window.
  EXPECT_TRUE(h.frame->IsSender(WorkSlot::Meet,
                                reinterpret_cast<uintptr_t>(h.frame->WorkWindow(WorkSlot::Meet))));
  EXPECT_FALSE(h.frame->IsSender(WorkSlot::Meet, 0));
  // Three windows in all: the report, the meeting window and the popup that came with it.
  EXPECT_EQ(g_created, 3);
}

TEST_F(WorkWindows, WithOneMonitorTheProjectionWindowStaysHidden) {
  ShellHarness h;
  MainFrame::SetWindowFactory(WorkSlot::SubScreen, [] { return new TestWorkWindow; });
  // The case holds only on a platform with a single screen, so the test stops here on another
  // setup.
  ASSERT_EQ(QGuiApplication::screens().size(), 1);
  // Opening succeeds although the window stays hidden: it is created, and only the showing is
  // withheld.
  ASSERT_TRUE(h.frame->OpenWorkWindow(WorkSlot::SubScreen, true));
  EXPECT_FALSE(h.frame->WorkWindow(WorkSlot::SubScreen)->isVisible());
}

}  // namespace

TEST_F(WorkWindows, AWindowMadeHiddenOpensTheFirstTimeWithinTheScreen) {
  ShellHarness h;
  MainFrame::SetWindowFactory(WorkSlot::Meet, [] { return new TestWorkWindow; });
  ASSERT_TRUE(h.frame->OpenWorkWindow(WorkSlot::Meet, false));  // as the login makes it
  CWinImpComm* meet = h.frame->WorkWindow(WorkSlot::Meet);
  ASSERT_NE(meet, nullptr);
  const QRect screen = meet->screen()->availableGeometry();
  // The window is larger than the screen in both directions, so moving it cannot be enough; it
  // must also shrink to pass the check below.
  meet->resize(screen.width() + 300, screen.height() + 200);  // a skin larger than the monitor
  ASSERT_TRUE(h.frame->OpenWorkWindow(WorkSlot::Meet, true));
  EXPECT_TRUE(meet->isVisible());
  EXPECT_TRUE(screen.contains(meet->geometry()))
      << "screen " << screen.width() << "x" << screen.height() << ", window at " << meet->x() << ","
      << meet->y() << " " << meet->width() << "x" << meet->height();

  // Once shown, opening it again keeps what the operator made of it.
  meet->showNormal();
  // The window was put back to its normal state first, because a geometry set on a maximized
  // window would not describe what is on screen.
  meet->setGeometry(20, 30, 400, 300);
  meet->hide();
  ASSERT_TRUE(h.frame->OpenWorkWindow(WorkSlot::Meet, true));
  EXPECT_EQ(meet->geometry(), QRect(20, 30, 400, 300));
}
