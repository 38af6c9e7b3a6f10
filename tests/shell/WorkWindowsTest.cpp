// Work windows: created on first use, reused afterwards, the unit popup with the first control
// window, and slots without a window in the program.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "ShellHarness.h"

namespace {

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
  MainFrame::SetWindowFactory(WorkSlot::Report, [] { return new TestWorkWindow; });
  ASSERT_TRUE(h.frame->OpenWorkWindow(WorkSlot::Report, true));
  CWinImpComm* report = h.frame->WorkWindow(WorkSlot::Report);
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->windowTitle(), "REPORTCOUNT");
  EXPECT_TRUE(report->isVisible());
  report->hide();  // what its close button does
  ASSERT_TRUE(h.frame->OpenWorkWindow(WorkSlot::Report, true));
  EXPECT_EQ(h.frame->WorkWindow(WorkSlot::Report), report);
  EXPECT_TRUE(report->isVisible());
  EXPECT_EQ(g_created, 1);

  EXPECT_FALSE(h.frame->OpenWorkWindow(WorkSlot::Hall, true)) << "no hall window in this program";
  EXPECT_EQ(h.frame->WorkWindow(WorkSlot::Hall), nullptr);
}

TEST_F(WorkWindows, TheFirstControlWindowBringsTheUnitPopup) {
  ShellHarness h;
  MainFrame::SetWindowFactory(WorkSlot::Meet, [] { return new TestWorkWindow; });
  MainFrame::SetWindowFactory(WorkSlot::Report, [] { return new TestWorkWindow; });
  MainFrame::SetUnitPopupFactory([] { return new TestWorkWindow; });
  ASSERT_TRUE(h.frame->OpenWorkWindow(WorkSlot::Report, false));
  EXPECT_EQ(h.frame->UnitPopup(), nullptr) << "the report window is no control window";
  ASSERT_TRUE(h.frame->OpenWorkWindow(WorkSlot::Meet, false));
  ASSERT_NE(h.frame->UnitPopup(), nullptr);
  EXPECT_EQ(h.frame->UnitPopup()->windowTitle(), "AGENDARUNITCONT");
  EXPECT_FALSE(h.frame->WorkWindow(WorkSlot::Meet)->isVisible()) << "created hidden";
  EXPECT_TRUE(h.frame->IsSender(WorkSlot::Meet, reinterpret_cast<uintptr_t>(h.frame->WorkWindow(WorkSlot::Meet))));
  EXPECT_FALSE(h.frame->IsSender(WorkSlot::Meet, 0));
  EXPECT_EQ(g_created, 3);
}

TEST_F(WorkWindows, WithOneMonitorTheProjectionWindowStaysHidden) {
  ShellHarness h;
  MainFrame::SetWindowFactory(WorkSlot::SubScreen, [] { return new TestWorkWindow; });
  ASSERT_EQ(QGuiApplication::screens().size(), 1);
  ASSERT_TRUE(h.frame->OpenWorkWindow(WorkSlot::SubScreen, true));
  EXPECT_FALSE(h.frame->WorkWindow(WorkSlot::SubScreen)->isVisible());
}

}  // namespace
