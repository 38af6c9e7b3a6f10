// Notification maps: own table, then the base's, then the toolkit's; unknown types dropped.
#include "QtTestEnv.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CControlUI.h"
#include "toolkit/CSkinWindow.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {
// "ok" has no special meaning to the toolkit, while "closebtn" is the name its own click handler
// reacts to. "opt" serves as a sender for notifications made by hand.
const char* kSkin = R"(<Window size="200,100"><HorizontalLayout>
  <Button name="ok"/><Button name="closebtn"/><Option name="opt"/></HorizontalLayout></Window>)";

// Base window: its own "selectchanged" and "timer".
class CBaseDlg : public CSkinWindow {
  ZEL_DECLARE_NOTIFY_MAP()
 public:
  QStringList seen;
  void OnBaseSelect(TNotifyUI& m) { seen << "base.selectchanged:" + m.sSenderName; }
  void OnBaseTimer(TNotifyUI& m) { seen << QStringLiteral("base.timer:%1").arg(m.wParam); }
  // Records "windowinit" here because it has no entry in the maps below. The call to the base must
  // stay, since other notifications reach the map handlers through it.
  void Notify(TNotifyUI& m) override {
    if (m.sType == QLatin1String("windowinit")) seen << "windowinit";
    CSkinWindow::Notify(m);
  }
};
// The second argument names the next table to search, so a type not listed here goes on to the
// toolkit's own.
ZEL_BEGIN_NOTIFY_MAP(CBaseDlg, CSkinWindow)
ZEL_NOTIFY_TYPE_HANDLER("selectchanged", OnBaseSelect)
ZEL_NOTIFY_TYPE_HANDLER("timer", OnBaseTimer)
ZEL_END_NOTIFY_MAP()

// Derived window (like the hall configuration dialog): "click" and "selectchanged" only.
class CDerivedDlg : public CBaseDlg {
  ZEL_DECLARE_NOTIFY_MAP()
 public:
  void OnDerivedClick(TNotifyUI& m) { seen << "derived.click:" + m.sSenderName; }
  void OnDerivedSelect(TNotifyUI& m) { seen << "derived.selectchanged:" + m.sSenderName; }
};
// Linked to CBaseDlg, not directly to CSkinWindow. That link is what lets "timer" reach
// OnBaseTimer, while "selectchanged" stops at the entry here.
ZEL_BEGIN_NOTIFY_MAP(CDerivedDlg, CBaseDlg)
ZEL_NOTIFY_TYPE_HANDLER("click", OnDerivedClick)
ZEL_NOTIFY_TYPE_HANDLER("selectchanged", OnDerivedSelect)
ZEL_END_NOTIFY_MAP()
}  // namespace

TEST(NotifyMap, FirstMatchFromTheWindowUpToTheToolkitHandlesIt) {
  CDerivedDlg d;
  ASSERT_TRUE(d.CreateFromXml(kSkin, nullptr, "d"));
  auto* opt = d.FindControl("opt");
  d.SendNotify(opt, "selectchanged");  // own entry wins over the base's
  d.SendNotify(opt, "timer", 7);       // only the base has it
  d.SendNotify(d.FindControl("ok"), "click");
  // The list is compared without processing events first, so SendNotify must have run the handlers
  // before it returned.
  EXPECT_EQ(d.seen, QStringList({"derived.selectchanged:opt", "base.timer:7", "derived.click:ok"}));
  EXPECT_FALSE(d.IsClosed());
}

TEST(NotifyMap, TypeMissingFromEveryTableHasNoEffect) {
  CDerivedDlg d;
  ASSERT_TRUE(d.CreateFromXml(kSkin, nullptr, "d"));
  TNotifyUI msg;
  msg.sType = "itemclick";
  msg.sSenderName = "ok";
  // DispatchNotify reports whether a table had the type. False means that the search went through
  // all of them without a match.
  EXPECT_FALSE(d.DispatchNotify(msg));
  d.SendNotify(d.FindControl("ok"), "itemclick");
  // A notification without a sender must be accepted too.
  d.SendNotify(nullptr, "HeaderSelChanged");
  EXPECT_TRUE(d.seen.isEmpty());
  EXPECT_FALSE(d.IsClosed());
}

TEST(NotifyMap, ToolkitClickClosesOnCloseButtonWhenNoTableAbove) {
  CBaseDlg b;  // no "click" of its own: the toolkit's handles closebtn
  ASSERT_TRUE(b.CreateFromXml(kSkin, nullptr, "b"));
  // Uses a real click, so the whole way from the button through the maps to the toolkit's handler
  // is covered.
  static_cast<CButtonUI*>(b.FindControl("closebtn"))->click();
  EXPECT_TRUE(b.IsClosed());
  EXPECT_EQ(b.GetCloseCode(), IDCANCEL);
}

TEST(NotifyMap, WindowInitReachesTheEntryPointAfterTheControlsExist) {
  CBaseDlg b;
  ASSERT_TRUE(b.CreateFromXml(kSkin, nullptr, "b"));
  EXPECT_TRUE(b.seen.isEmpty());  // posted, not sent during creation
  ASSERT_TRUE(WaitFor([&] { return b.seen.contains("windowinit"); }));
}

TEST(NotifyMap, ControlTimersArriveAsTimerNotificationsWithTheirId) {
  CBaseDlg b;
  ASSERT_TRUE(b.CreateFromXml(kSkin, nullptr, "b"));
  CControlUI* ok = b.FindControl("ok");
  ASSERT_TRUE(ok->SetTimer(3, 5));
  // Waiting for two arrivals shows that the timer repeats. The id 3 given to SetTimer comes back
  // in wParam.
  ASSERT_TRUE(WaitFor([&] { return b.seen.count("base.timer:3") >= 2; }));
  ok->KillTimer(3);
  EXPECT_FALSE(ok->HasTimer(3));
  // The count is taken after KillTimer, and then queued events are processed: a tick still under
  // way must not be delivered. The exact number does not matter, only that it stays the same.
  const int n = b.seen.count("base.timer:3");
  Drain();
  EXPECT_EQ(b.seen.count("base.timer:3"), n);
  // An interval of 0 is refused.
  EXPECT_FALSE(ok->SetTimer(4, 0));
}
