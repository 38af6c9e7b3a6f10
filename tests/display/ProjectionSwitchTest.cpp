// The projection's switch in the meeting window: show and hide, the monitor list, moving the
// projection to another monitor, and the notice when there is only one monitor.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "QtTestEnv.h"
#include "TestWindow.h"
#include "app/CControlFactory.h"
#include "display/CMonitors.h"
#include "display/CSubScreenDlg.h"
#include "display/DisplayControls.h"
#include "meeting/CProjectionSwitch.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CComboUI.h"
#include "tests/support/CScriptedDialogs.h"
#include "toolkit/CToolkit.h"

namespace {
const char* kSkin = R"XML(<Window size="600,80">
  <Default name="mt_projection_show" value="Show projection"/>
  <Default name="mt_projection_hide" value="Hide projection"/>
  <Default name="mt_txt_monitor" value="Monitor %1 (%2 x %3)"/>
  <Default name="mt_txt_projection_single" value="Only one monitor"/>
  <Default name="mt_projection_full" value="Full screen"/>
  <Default name="mt_projection_window" value="Leave full screen"/>
  <HorizontalLayout>
    <Combo name="MtCobScreen"/>
    <Button name="MtBtnProjectionFull"/>
    <Button name="MtBtnProjection"/>
  </HorizontalLayout>
</Window>)XML";

struct SwitchFixture {
  SwitchFixture() {
    RegisterDisplayControls(CControlFactory::Instance());
    CToolkit::SetDialogs(&dialogs);
    projection = std::make_unique<CSubScreenDlg>();
    created = projection->Create(nullptr, QStringLiteral("SUBSCREEN"), WindowKind::Frame);
    Drain();
    projection->ShowProjection(false);
    created = created && window.Build(kSkin);
    sw.Attach(&window, QStringLiteral("MtBtnProjection"), QStringLiteral("MtCobScreen"),
              [this] { return static_cast<IProjection*>(projection.get()); });
    button = window.FindControl<CButtonUI>(QStringLiteral("MtBtnProjection"));
    combo = window.FindControl<CComboUI>(QStringLiteral("MtCobScreen"));
    full = window.FindControl<CButtonUI>(QStringLiteral("MtBtnProjectionFull"));
  }
  ~SwitchFixture() {
    projection->Destroy();
    CToolkit::SetDialogs(nullptr);
  }
  CScriptedDialogs dialogs;
  std::unique_ptr<CSubScreenDlg> projection;
  CRecordingWindow window;
  CProjectionSwitch sw;
  CButtonUI* button = nullptr;
  CComboUI* combo = nullptr;
  CButtonUI* full = nullptr;
  bool created = false;
};
}  // namespace

TEST(ProjectionSwitch, ShowsOnTheChosenMonitorAndHides) {
  if (CMonitors::CurrentCount() != 2) GTEST_SKIP() << "needs the two offscreen monitors";
  SwitchFixture f;
  ASSERT_TRUE(f.created);
  ASSERT_TRUE(f.button && f.combo);
  ASSERT_EQ(f.combo->GetCount(), 2);
  EXPECT_EQ(f.combo->GetItemText(1), QStringLiteral("Monitor 2 (1280 x 720)"));
  EXPECT_EQ(f.combo->GetCurSel(), 1);  // the default target
  EXPECT_EQ(f.button->GetText(), QStringLiteral("Show projection"));
  // A choice while hidden moves nothing yet; the click shows it there.
  f.combo->SelectItem(0);
  EXPECT_TRUE(f.sw.OnItemSelect(QStringLiteral("MtCobScreen")));
  EXPECT_FALSE(f.projection->isVisible());
  EXPECT_TRUE(f.sw.OnClick(QStringLiteral("MtBtnProjection")));
  EXPECT_TRUE(f.projection->isVisible());
  EXPECT_EQ(f.projection->geometry(), QRect(0, 0, 1920, 1080));
  EXPECT_EQ(f.button->GetText(), QStringLiteral("Hide projection"));
  // While shown, another monitor moves it at once.
  f.combo->SelectItem(1);
  f.sw.OnItemSelect(QStringLiteral("MtCobScreen"));
  EXPECT_EQ(f.projection->geometry(), QRect(1920, 0, 1280, 720));
  f.sw.OnClick(QStringLiteral("MtBtnProjection"));
  EXPECT_FALSE(f.projection->isVisible());
  EXPECT_EQ(f.button->GetText(), QStringLiteral("Show projection"));
  EXPECT_TRUE(f.dialogs.calls.empty());  // two monitors: nothing to warn about
  EXPECT_FALSE(f.full->IsVisible());     // it covers its monitor anyway
  EXPECT_FALSE(f.sw.OnClick(QStringLiteral("other")));
}

TEST(ChildRun, OneMonitorSwitchTellsHowToLeave) {
  if (qEnvironmentVariableIsEmpty("ZEL_TEST_SCREENS") || CMonitors::CurrentCount() != 1)
    GTEST_SKIP() << "runs as a child with one screen";
  SwitchFixture f;
  ASSERT_TRUE(f.created);
  ASSERT_TRUE(f.full);
  EXPECT_FALSE(f.combo->IsEnabled());  // nothing to choose
  EXPECT_TRUE(f.full->IsVisible());
  // Shown, it is a window beside this one: nothing to warn about.
  f.sw.OnClick(QStringLiteral("MtBtnProjection"));
  EXPECT_TRUE(f.projection->isVisible());
  EXPECT_FALSE(f.projection->isFullScreen());
  EXPECT_TRUE(f.dialogs.calls.empty());
  // Full screen is told first, and undone by the same button.
  f.sw.OnClick(QStringLiteral("MtBtnProjectionFull"));
  ASSERT_EQ(f.dialogs.calls.size(), 1u);
  EXPECT_EQ(f.dialogs.calls[0].text, QStringLiteral("Only one monitor"));
  EXPECT_TRUE(f.projection->IsProjectionFullScreen());
  EXPECT_EQ(f.full->GetText(), QStringLiteral("Leave full screen"));
  f.sw.OnClick(QStringLiteral("MtBtnProjectionFull"));
  EXPECT_FALSE(f.projection->IsProjectionFullScreen());
  EXPECT_TRUE(f.projection->isVisible());
  EXPECT_EQ(f.full->GetText(), QStringLiteral("Full screen"));
}
