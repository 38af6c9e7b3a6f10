// The common window base: texts through the main window's skin, message boxes by key, and the
// frame behaviour every work window repeats.
#include "QtTestEnv.h"
#include "app/CWinImpComm.h"
#include "app/ShowMessage.h"
#include "toolkit/CButtonUI.h"
#include "tests/support/CScriptedDialogs.h"
#include "toolkit/CSkinResource.h"
#include "toolkit/CToolkit.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {
// Tests the base of the work windows with a small inline skin that has the real main skin as its
// parent. A text is looked up in the window's own skin first and then in the parent, and message
// boxes resolve their keys the same way. The user's ways of closing only hide the window; Destroy
// is what ends it. Language, dialogs, main resource and main window are global, so a test that
// sets one puts it back before it ends.
const char* kWorkSkin = R"(<Window size="400,300" caption="0,0,0,40">
  <Default name="mt_own" value="Own text"/>
  <Default name="main_txt_msg_tips" value="Meeting tip"/>
  <VerticalLayout><HorizontalLayout height="40">
    <Button name="btn_return"/><Control/><Button name="minbtn" width="40"/><Button name="maxbtn" width="40"/>
    <Button name="restorebtn" width="40" visible="false"/><Button name="closebtn" width="40"/>
  </HorizontalLayout><Edit name="edit"/><Control/></VerticalLayout></Window>)";

// Loaded on the first call and shared by the later ones. A failed load is reported in the test
// that happens to call first; the others then get the same null.
std::shared_ptr<const CSkinResource> MainSkin() {
  static std::shared_ptr<const CSkinResource> main = [] {
    QString error;
    auto r = CSkinResource::Load(SourceSkinFolder() + "/Main.xml", &error);
    EXPECT_TRUE(r) << error.toStdString();
    return r;
  }();
  return main;
}

class CMeetControlStandIn : public CWorkWindow {
 public:
  bool destroyedHook = false;
  bool Build() {
    // The fallback for keys that kWorkSkin lacks.
    SetParentResource(MainSkin());
    return CreateFromXml(kWorkSkin, nullptr, "MEETCONTROL");
  }
};

// Message boxes are recorded and answered from a script while this object lives. The toolkit holds
// only a pointer to the member, so the destructor has to clear it.
struct Dialogs {
  CScriptedDialogs d;
  Dialogs() { CToolkit::SetDialogs(&d); }
  ~Dialogs() { CToolkit::SetDialogs(nullptr); }
};
}  // namespace

TEST(WorkWindow, KeyOnlyMainDefinesIsFoundFromAChildWindow) {
  CToolkit::SetLanguage("en");
  CMeetControlStandIn w;
  ASSERT_TRUE(w.Build());
  EXPECT_EQ(w.GetText("strEndVoteTips"), MainSkin()->GetText("strEndVoteTips"));
  // Without this, the comparison above would also hold if both lookups came back empty.
  EXPECT_FALSE(w.GetText("strEndVoteTips").isEmpty());
  EXPECT_EQ(w.GetText("mt_own"), "Own text");
  EXPECT_EQ(w.GetText("main_txt_msg_tips"), "Meeting tip");  // own skin first
  // Null and not merely empty: an unknown key can be told from a text that is blank.
  EXPECT_TRUE(w.GetText("no_such_key_anywhere").isNull());
  CToolkit::SetLanguage("zh");
  // The window was built under "en" and is not rebuilt, so the language must be applied at each
  // lookup.
  EXPECT_EQ(w.GetText("strEndVoteTips"), MainSkin()->GetText("strEndVoteTips", "zh"));
  CToolkit::SetLanguage("en");
}

TEST(WorkWindow, ShowMessageLooksBothKeysUpAndAMissingTextShowsAnEmptyBox) {
  Dialogs dialogs;
  CMeetControlStandIn w;
  ASSERT_TRUE(w.Build());
  // One answer, meant for the first box; the return value of the second is not looked at.
  dialogs.d.messageAnswers = {IDCANCEL};
  EXPECT_EQ(ShowMessage(&w, "main_txt_SureExecQu", "main_txt_msg_err", MsgButtons::OkCancel,
                        MsgIcon::Question),
            IDCANCEL);
  // The caption comes from the window's own skin even though the text key is found nowhere.
  ShowMessage(&w, "no_such_key", "main_txt_msg_tips");
  ASSERT_EQ(dialogs.d.calls.size(), 2u);
  EXPECT_EQ(dialogs.d.calls[0].text, MainSkin()->GetText("main_txt_SureExecQu"));
  EXPECT_EQ(dialogs.d.calls[0].caption, MainSkin()->GetText("main_txt_msg_err"));
  EXPECT_EQ(dialogs.d.calls[0].buttons, MsgButtons::OkCancel);
  EXPECT_EQ(dialogs.d.calls[1].text, "");
  EXPECT_EQ(dialogs.d.calls[1].caption, "Meeting tip");
  // Without an owner the main window's skin answers, once it is known.
  CWinImpComm::SetMainResource(MainSkin());
  // With a null owner there is no window to ask, so the main resource set just before has to
  // supply the text.
  ShowExecResult(nullptr, true);
  EXPECT_EQ(dialogs.d.calls.back().text, MainSkin()->GetText("main_txt_exec_ok"));
  CWinImpComm::SetMainResource(nullptr);
}

TEST(WorkWindow, CloseReturnAndEscapeHideItAndRaiseTheMainWindow) {
  QWidget mainWindow;
  mainWindow.show();
  CWorkWindow::SetMainWindow(&mainWindow);
  CMeetControlStandIn w;
  ASSERT_TRUE(w.Build());
  using Action = std::function<void()>;
  const std::pair<const char*, Action> actions[] = {
      {"closebtn", [&] { static_cast<CButtonUI*>(w.FindControl("closebtn"))->click(); }},
      {"btn_return", [&] { static_cast<CButtonUI*>(w.FindControl("btn_return"))->click(); }},
      {"Escape", [&] { QTest::keyClick(&w, Qt::Key_Escape); }},
      {"close command", [&] { w.close(); }},
  };
  for (const auto& [what, act] : actions) {
    // Shown anew each round, since the round before left it hidden.
    w.ShowWindow();
    ASSERT_TRUE(w.isVisible());
    act();
    EXPECT_FALSE(w.isVisible()) << what;
    EXPECT_FALSE(w.IsClosed()) << what;  // hidden, never ended
  }
  w.ShowWindow();
  // Return, unlike Escape, must leave the window open, so that Enter in an edit does not close it.
  QTest::keyClick(&w, Qt::Key_Return);
  EXPECT_TRUE(w.isVisible());
  // mainWindow is a local, so the global pointer must not outlive this test.
  CWorkWindow::SetMainWindow(nullptr);
}

TEST(WorkWindow, MaxRestoreButtonsSwapUntilTheWindowIsBeingDestroyed) {
  // On the heap, because Destroy leads to a deferred delete of the window, which a local object
  // would not survive.
  auto* w = new CMeetControlStandIn;
  ASSERT_TRUE(w->Build());
  w->ShowWindow();
  CControlUI* max = w->FindControl("maxbtn");
  CControlUI* restore = w->FindControl("restorebtn");
  static_cast<CButtonUI*>(max)->click();
  // The buttons follow the window state, which may change only after the click has returned.
  ASSERT_TRUE(WaitFor([&] { return w->isMaximized(); }));
  EXPECT_FALSE(max->IsVisible());
  EXPECT_TRUE(restore->IsVisible());
  static_cast<CButtonUI*>(restore)->click();
  ASSERT_TRUE(WaitFor([&] { return !w->isMaximized(); }));
  EXPECT_TRUE(max->IsVisible());
  EXPECT_FALSE(restore->IsVisible());
  // Once destroying, state changes leave the buttons alone.
  QPointer<CMeetControlStandIn> guard(w);
  w->Destroy();
  EXPECT_TRUE(w->IsDestroying());
  // In a live window this would swap the buttons, as the click above did. `max` and `restore` may
  // still be read because the deletion is only queued.
  w->showMaximized();
  EXPECT_TRUE(max->IsVisible());
  EXPECT_FALSE(restore->IsVisible());
  // Deferred deletes wait for the event loop and none runs here, so they are sent by hand; the
  // guard then shows that the window is gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
}
