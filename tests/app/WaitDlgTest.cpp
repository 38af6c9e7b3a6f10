// The wait window: a worker's result ends the modal run whenever it comes.
#include "QtTestEnv.h"
#include "app/CWaitDlg.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CSliderUI.h"
#include "toolkit/CToolkit.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <thread>

namespace {
// Runs the wait window against worker threads that report progress and a final code, which the
// modal run then returns. The worker's reports reach the window through the event loop, so tests
// that read a control wait for it, and a result that comes before the window exists has to be kept
// until ShowModal. Buttons end the run with codes of their own. The skin folder is global to the
// toolkit, so it is set for one test and cleared again.
struct SkinFolder {
  SkinFolder() { CToolkit::SetSkinFolder(SourceSkinFolder()); }
  ~SkinFolder() { CToolkit::SetSkinFolder({}); }
};

// Ends a modal run that would otherwise hang the suite.
void Guard(CWaitDlg& dlg) {
  // No test expects -99, so a hung run shows up as a wrong result after ten seconds. With the
  // dialog as context object, the timer is dropped when the dialog goes and its reference cannot
  // dangle.
  QTimer::singleShot(10000, &dlg, [&dlg] { dlg.Close(-99); });
}
}  // namespace

TEST(WaitDlg, WorkerThatFinishesBeforeTheWindowExistsStillEndsTheRun) {
  SkinFolder skins;
  CWaitDlg dlg("wait.xml");
  std::thread worker([&] {
    dlg.SetProgress(50);
    dlg.Finish(7);
  });
  worker.join();  // done before Create
  Drain();        // the posted result finds no window yet
  // Nothing signals a second time after this: if the 7 had been lost with the missing window, only
  // the guard would end the run.
  ASSERT_TRUE(dlg.Create(nullptr, QString(), WindowKind::Popup));
  Guard(dlg);
  EXPECT_EQ(dlg.ShowModal(), 7);
}

TEST(WaitDlg, RunReturnsTheWorkersResultEarlyOrLate) {
  SkinFolder skins;
  EXPECT_EQ(CWaitDlg::Run(nullptr, [](CWaitDlg&) { return 3; }), 3);
  // A worker that ends only after the window has been shown for a while.
  std::atomic<bool> release{false};
  // The timer fires on this thread, from the event loop that Run keeps turning. The worker can
  // therefore end only while the window is already waiting.
  QTimer::singleShot(50, [&] { release = true; });
  const int r = CWaitDlg::Run(nullptr, [&](CWaitDlg& d) {
    d.SetProgress(40);
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return -2;
  });
  EXPECT_EQ(r, -2);
}

TEST(WaitDlg, ProgressAndDotsAnimateTheSkinsControls) {
  SkinFolder skins;
  CWaitDlg dlg("wait.xml");
  ASSERT_TRUE(dlg.Create(nullptr, QString(), WindowKind::Popup));
  dlg.ShowWindow();
  auto* info = dlg.FindControl<CLabelUI>("LogoInfo");
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(WaitFor([&] { return info->HasTimer(1); }));
  const QString base = dlg.BaseText();
  dlg.SetProgress(60);
  ASSERT_TRUE(WaitFor([&] { return dlg.FindControl<CProgressUI>("LogoProg")->GetValue() == 60; }));
  // Dots: 1, 2, 3, 4, 5, 0, 1 ... shown as counter + 1 dots.
  const int expected[] = {2, 3, 4, 5, 6, 1, 2};
  for (int dots : expected) {
    // The tick is sent by hand, so the sequence does not hang on the clock. Each text is built
    // from the base text, not from the one shown, or the dots would pile up.
    dlg.SendNotify(info, "timer", 1);
    EXPECT_EQ(info->GetText(), base + QString(dots, '.'));
  }
}

TEST(WaitDlg, SkinWithoutLogoInfoShowsNoAnimationAndStillCloses) {
  QTemporaryDir dir;
  QFile f(dir.filePath("bare.xml"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(
      R"(<Window size="200,80"><VerticalLayout><Progress name="LogoProg"/></VerticalLayout></Window>)");
  f.close();
  // The bare skin is looked up by name in this folder. It has the progress bar but no label, so
  // only the animation has nothing to work on.
  CToolkit::SetSkinFolder(dir.path());
  const int r = CWaitDlg::Run(
      nullptr,
      [&](CWaitDlg& d) {
        d.SetProgress(10);
        return 5;
      },
      "bare.xml");
  EXPECT_EQ(r, 5);
  CToolkit::SetSkinFolder({});
}

TEST(WaitDlg, ButtonsEndItWithTheirResults) {
  SkinFolder skins;
  for (auto [name, code] : {std::pair{"closebtn", 0}, std::pair{"loginBtn", 1}}) {
    CWaitDlg dlg("wait.xml");
    ASSERT_TRUE(dlg.CreateFromXml(
        R"(<Window size="300,100" caption="0,0,0,40"><HorizontalLayout height="40">
        <Label name="LogoInfo" text="Wait"/><Button name="loginBtn" width="60"/><Button name="closebtn" width="40"/>
      </HorizontalLayout></Window>)",
        nullptr, QString(), WindowKind::Popup));
    Guard(dlg);
    // ShowModal blocks, so the click is queued first and runs once the modal loop turns.
    QTimer::singleShot(0, &dlg, [&dlg, n = QString(name)] {
      static_cast<CButtonUI*>(dlg.FindControl(n))->click();
    });
    EXPECT_EQ(dlg.ShowModal(), code) << name;
    // Both buttons count as cancelling, loginBtn too, although its code is 1.
    EXPECT_TRUE(dlg.IsCancelled());
  }
}

TEST(WaitDlg, CaptionBandDragMovesItButAButtonInTheBandDoesNot) {
  SkinFolder skins;
  CWaitDlg dlg("wait.xml");
  ASSERT_TRUE(dlg.Create(nullptr, QString(), WindowKind::Popup));
  dlg.move(200, 200);
  dlg.ShowWindow();
  Drain();
  // Presses at (4, 4) on the given control, moves to (24, 14) and returns how far the window went.
  // The move is sent to the dialog itself, with the left button held, and not to the pressed
  // control.
  auto drag = [&](QWidget* on) {
    const QPoint start = dlg.pos();
    QTest::mousePress(on, Qt::LeftButton, {}, QPoint(4, 4));
    QMouseEvent move(QEvent::MouseMove, QPointF(24, 14), on->mapToGlobal(QPointF(24, 14)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &move);
    QTest::mouseRelease(on, Qt::LeftButton, {}, QPoint(24, 14));
    return dlg.pos() - start;
  };
  QWidget* title = dlg.FindControl("wait_title")->GetWidget();
  QWidget* close = dlg.FindControl("closebtn")->GetWidget();
  // IsCaptionPoint takes window coordinates, hence the mapping from the control.
  EXPECT_TRUE(dlg.IsCaptionPoint(title->mapTo(&dlg, QPoint(4, 4))));
  EXPECT_FALSE(dlg.IsCaptionPoint(close->mapTo(&dlg, QPoint(4, 4))));
  // The title goes first because the press on the close button ends the window. The expected shift
  // is (24 - 4, 14 - 4).
  EXPECT_EQ(drag(title), QPoint(20, 10));
  // Pressing the close button is a click, not a drag (and closes the window).
  EXPECT_EQ(drag(close), QPoint(0, 0));
  EXPECT_TRUE(dlg.IsClosed());
}
