// The window base: modal runs, fatal skins, frame buttons, the caption band.
#include "QtTestEnv.h"
#include "TestWindow.h"
#include "toolkit/CButtonUI.h"
#include "tests/support/CScriptedDialogs.h"
#include "toolkit/CToolkit.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// The caption band is 40 pixels high, the same as the row "cap", so the title and the buttons lie
// inside it and the plain Control below lies outside. "restorebtn" starts hidden, as suits a
// window that is not maximised.
const char* kFrameSkin = R"(<Window size="300,200" caption="0,0,0,40">
  <VerticalLayout>
    <HorizontalLayout name="cap" height="40"><Label name="title" text="T"/>
      <Button name="maxbtn" width="40"/><Button name="restorebtn" width="40" visible="false"/>
      <Button name="closebtn" width="40"/></HorizontalLayout>
    <Control/>
  </VerticalLayout></Window>)";

// Replaces the toolkit's dialogs and exit handler for one scope, so an error message or an exit is
// recorded and the test process goes on. The destructor must unset both, because the toolkit would
// otherwise keep pointers into an object that is gone.
struct DialogsScope {
  CScriptedDialogs dialogs;
  std::vector<int> exits;
  DialogsScope() {
    CToolkit::SetDialogs(&dialogs);
    CToolkit::SetExitHandler([this](int code) { exits.push_back(code); });
  }
  ~DialogsScope() {
    CToolkit::SetDialogs(nullptr);
    CToolkit::SetExitHandler(nullptr);
  }
};
}  // namespace

TEST(Window, ShowModalReturnsTheCodeGivenToClose) {
  CRecordingWindow w;
  ASSERT_TRUE(w.Build(kFrameSkin, WindowKind::Dialog));
  // ShowModal blocks, so the close is queued beforehand and runs inside its event loop.
  QTimer::singleShot(0, &w, [&] { w.Close(42); });
  QTimer::singleShot(5000, &w, [&] { w.Close(-99); });  // never hang the suite
  EXPECT_EQ(w.ShowModal(), 42);
  EXPECT_FALSE(w.isVisible());
  w.Close(7);  // a second close changes nothing
  EXPECT_EQ(w.GetCloseCode(), 42);
}

TEST(Window, CloseBeforeTheModalRunEndsItAtOnce) {
  CRecordingWindow w;
  ASSERT_TRUE(w.Build(kFrameSkin, WindowKind::Dialog));
  // No timer is set here: the code is already stored, and ShowModal has to return it without
  // waiting for events.
  w.Close(5);
  EXPECT_EQ(w.ShowModal(), 5);
}

TEST(Window, MissingOrBrokenSkinShowsTheFileAndExitsWithCodeOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile broken(dir.filePath("broken.xml"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  // The layout element is never closed, so the text is not well-formed XML. The file is closed
  // next so that its content is on disk before the window reads it.
  broken.write("<Window><VerticalLayout></Window>");
  broken.close();
  CToolkit::SetSkinFolder(dir.path());
  for (const char* file : {"nosuch.xml", "broken.xml"}) {
    // A fresh scope for each file starts the message and exit lists empty, so the counts below
    // belong to this file alone.
    DialogsScope scope;
    CRecordingWindow w;
    w.SetSkinFile(file);
    EXPECT_FALSE(w.Create(nullptr, "x"));
    EXPECT_FALSE(w.IsCreated());
    // ASSERT, because the next checks index calls[0].
    ASSERT_EQ(scope.dialogs.CountOf("message"), 1) << file;
    EXPECT_TRUE(scope.dialogs.calls[0].text.contains(file))
        << scope.dialogs.calls[0].text.toStdString();
    EXPECT_EQ(scope.dialogs.calls[0].icon, MsgIcon::Error);
    EXPECT_EQ(scope.exits, std::vector<int>{1});
    EXPECT_EQ(w.ShowModal(), -1);  // nothing to run
  }
  CToolkit::SetSkinFolder({});
}

TEST(Window, MaxAndRestoreButtonsFollowTheMaximisedState) {
  CRecordingWindow w;
  ASSERT_TRUE(w.Build(kFrameSkin));
  w.show();
  auto* max = w.FindControl("maxbtn");
  auto* restore = w.FindControl("restorebtn");
  EXPECT_TRUE(max->IsVisible());
  EXPECT_FALSE(restore->IsVisible());
  // The cast is valid because "maxbtn" is a Button element in the skin. It has to go through the
  // static type, as CControlUI is only the second base of CButtonUI.
  static_cast<CButtonUI*>(max)->click();
  // The platform may report the new window state later, so the test waits for it before looking at
  // the buttons.
  ASSERT_TRUE(WaitFor([&] { return w.isMaximized(); }));
  EXPECT_FALSE(max->IsVisible());
  EXPECT_TRUE(restore->IsVisible());
  w.SendSysCommand(SysCommand::Restore);
  ASSERT_TRUE(WaitFor([&] { return !w.isMaximized(); }));
  EXPECT_TRUE(max->IsVisible());
  EXPECT_FALSE(restore->IsVisible());
}

TEST(Window, CaptionBandDragsExceptOverButtons) {
  CRecordingWindow w;
  ASSERT_TRUE(w.Build(kFrameSkin));
  w.move(100, 100);
  w.show();
  Drain();
  const QPoint onTitle = w.FindControl("title")->GetWidget()->geometry().center();
  // The point is the middle of a button 40 pixels wide in a row 40 high, converted from the
  // button's coordinates to the window's.
  const QPoint onClose = w.FindControl("closebtn")->GetWidget()->mapTo(&w, QPoint(20, 20));
  EXPECT_TRUE(w.IsCaptionPoint(onTitle));
  EXPECT_FALSE(w.IsCaptionPoint(onClose));
  EXPECT_FALSE(w.IsCaptionPoint(QPoint(150, 150)));  // below the band

  const QPoint start = w.pos();
  QWidget* title = w.FindControl("title")->GetWidget();
  QTest::mousePress(title, Qt::LeftButton, {}, QPoint(5, 5));
  // The pointer goes from (5, 5) to (35, 25), a shift of (30, 20), which is exactly how far the
  // window has to move. A move event has no button of its own, so the held left button is passed
  // in the button state.
  QMouseEvent move(QEvent::MouseMove, QPointF(35, 25), title->mapToGlobal(QPointF(35, 25)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &move);  // the grab of the press goes to the window
  QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(35, 25));
  EXPECT_EQ(w.pos(), start + QPoint(30, 20));
}

TEST(Window, EscapeEndsThePlainWindowAndEnterDoesNothing) {
  CRecordingWindow w;
  ASSERT_TRUE(w.Build(kFrameSkin, WindowKind::Dialog));
  w.show();
  // Enter is tried first, since after Escape the window is closed and the check would prove
  // nothing.
  QTest::keyClick(&w, Qt::Key_Return);
  EXPECT_FALSE(w.IsClosed());
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(w.IsClosed());
}
