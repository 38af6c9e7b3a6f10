// One and three monitors: the suite runs itself again as a child with another screens file,
// since a QApplication keeps the screens it started with.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <cstdio>
#include <QTest>

#include "QtTestEnv.h"
#include "app/CControlFactory.h"
#include "data/MeetRecords.h"
#include "display/CMonitors.h"
#include "display/CSubScreenDlg.h"
#include "display/DisplayControls.h"
#include "display/CCountPileUI.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CLabelUI.h"

namespace {
// An empty value counts as unset. The variable alone marks a child; how many screens that child
// has is asked of CMonitors.
bool ChildRun() { return !qEnvironmentVariableIsEmpty("ZEL_TEST_SCREENS"); }

std::unique_ptr<CSubScreenDlg> NewProjection() {
  RegisterDisplayControls(CControlFactory::Instance());
  auto dlg = std::make_unique<CSubScreenDlg>();
  if (!dlg->Create(nullptr, QStringLiteral("SUBSCREEN"), WindowKind::Frame)) return nullptr;
  Drain();
  return dlg;
}

void Click(CSubScreenDlg& dlg, const char* name) {
  auto* b = dlg.FindControl<CButtonUI>(QString::fromLatin1(name));
  ASSERT_TRUE(b) << name;
  b->click();
  Drain();
}

void SaveShot(QWidget& w, const char* name) {
  const QString dir = qEnvironmentVariable("ZEL_SHOT_DIR");
  if (dir.isEmpty()) return;
  Drain();
  QDir().mkpath(dir);
  w.grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
  // On an X server the whole screen too, as the operator sees it.
  if (QGuiApplication::platformName() == QLatin1String("xcb"))
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QDir(dir).filePath(QStringLiteral("screen_") + QString::fromLatin1(name)));
}

QRect InWindow(CSubScreenDlg& dlg, const char* name) {
  CControlUI* c = dlg.FindControl(QString::fromLatin1(name));
  if (!c) return {};
  QWidget* w = c->GetWidget();
  return QRect(w->mapTo(&dlg, QPoint(0, 0)), w->size());
}
}  // namespace

// One monitor, offscreen (no window manager) or a real X server with or without one: the
// projection is a window beside the operator's until full screen is chosen; the counts of a run
// neither raise it nor take the keyboard; Escape and the bar's close button leave full screen.
TEST(ChildRun, OneMonitorWindowUntilFullScreenIsChosen) {
  if (!ChildRun() || CMonitors::CurrentCount() != 1)
    GTEST_SKIP() << "runs as a child with one screen";
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  QWidget desk;  // the operator's control window
  desk.setWindowTitle(QStringLiteral("desk"));
  desk.setGeometry(screen.left(), screen.top(), screen.width() / 2, screen.height() / 2);
  desk.show();
  if (!qEnvironmentVariableIsEmpty("ZEL_TEST_WM")) {  // the window manager has framed it
    ASSERT_TRUE(WaitFor([&] { return desk.frameGeometry() != desk.geometry(); }, 20000));
  }
  desk.activateWindow();
  ASSERT_TRUE(WaitFor([&] { return desk.isActiveWindow(); }));
  auto dlg = NewProjection();
  ASSERT_TRUE(dlg);
  EXPECT_FALSE(dlg->isVisible());  // hidden at creation with one monitor
  auto s = NewRecord<_tagSignAgendar>();
  s->title.Set(u"Plenary session");
  s->showType = kShowBars;
  dlg->ProjectSignIn(*s, 10, 5, 5, true);
  ASSERT_TRUE(WaitFor([&] { return dlg->isVisible(); }));
  EXPECT_FALSE(dlg->isFullScreen());
  EXPECT_FALSE(dlg->CoversSingleMonitor());
  Drain();
  // Offscreen windows take the focus whenever they are shown; X servers tell the truth.
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
    EXPECT_TRUE(desk.isActiveWindow());  // shown beside it, not in its place
  }
  EXPECT_FALSE(dlg->windowFlags().testFlag(Qt::Tool));
  EXPECT_FALSE(dlg->windowFlags().testFlag(Qt::FramelessWindowHint));  // the frame moves it
  EXPECT_TRUE(screen.contains(dlg->geometry()));
  EXPECT_LT(dlg->width(), screen.width());
  // The bar is above the page, not over it.
  const QRect bar = InWindow(*dlg, "subscr_hor_bar");
  ASSERT_FALSE(bar.isEmpty());
  EXPECT_FALSE(bar.intersects(InWindow(*dlg, "subscr_sw")));
  EXPECT_EQ(dlg->FindControl(QStringLiteral("subscr_btn_full"))->GetText(),
            QStringLiteral("Full screen"));
  SaveShot(*dlg, "projection_single_window.png");

  // Batches of a live run: the page changes, nothing else does.
  desk.activateWindow();
  ASSERT_TRUE(WaitFor([&] { return desk.isActiveWindow(); }));
  const QRect windowed = dlg->geometry();
  for (int signedIn = 6; signedIn <= 9; ++signedIn) {
    dlg->ProjectSignIn(*s, 10, signedIn, 10 - signedIn, true);
    Drain();
  }
  EXPECT_TRUE(desk.isActiveWindow());
  EXPECT_FALSE(dlg->isActiveWindow());
  EXPECT_EQ(dlg->geometry(), windowed);
  EXPECT_EQ(
      dlg->FindControl<CCountPileUI>(QStringLiteral("subscr_si_count_pile"))->Items()[1].value, 9u);

  // Full screen: the whole monitor without a window manager's help, and the keyboard.
  Click(*dlg, "subscr_btn_full");
  EXPECT_TRUE(dlg->IsProjectionFullScreen());
  EXPECT_TRUE(dlg->CoversSingleMonitor());
  EXPECT_TRUE(WaitFor([&] { return dlg->geometry() == screen; })) << dlg->geometry().width();
  EXPECT_TRUE(WaitFor([&] { return dlg->isActiveWindow(); }));
  auto* hint = dlg->FindControl<CLabelUI>(QStringLiteral("subscr_lab_esc_hint"));
  ASSERT_TRUE(hint);
  EXPECT_TRUE(hint->GetText().contains(QLatin1String("Esc")));
  EXPECT_FALSE(InWindow(*dlg, "subscr_hor_bar").intersects(InWindow(*dlg, "subscr_sw")));
  dlg->ProjectSignIn(*s, 10, 10, 0, true);
  EXPECT_TRUE(dlg->IsProjectionFullScreen());
  SaveShot(*dlg, "projection_single_monitor.png");
  // Escape goes back to the window where it was.
  QTest::keyClick(dlg.get(), Qt::Key_Escape);
  Drain();
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_FALSE(dlg->IsProjectionFullScreen());
  EXPECT_TRUE(WaitFor([&] { return dlg->geometry() == windowed; }));
  // The close button leaves full screen and puts the projection away; updates leave it so.
  Click(*dlg, "subscr_btn_full");
  ASSERT_TRUE(dlg->IsProjectionFullScreen());
  Click(*dlg, "subscr_btn_close");
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_FALSE(dlg->isFullScreen());
  dlg->ProjectSignIn(*s, 10, 10, 0, true);
  Drain();
  EXPECT_FALSE(dlg->isVisible());
  dlg->ShowProjection(true);  // the operator's switch brings it back, as a window
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_FALSE(dlg->IsProjectionFullScreen());
  dlg->SendSysCommand(SysCommand::Close);
  EXPECT_FALSE(dlg->isVisible());
  dlg->Destroy();
}

TEST(ChildRun, ThreeMonitorsTargetTwo) {
  if (!ChildRun() || CMonitors::CurrentCount() != 3)
    GTEST_SKIP() << "runs as a child with three screens";
  auto dlg = NewProjection();
  ASSERT_TRUE(dlg);
  // Screens stand side by side in the listed order: the second starts at x = 1366, the third
  // (index 2) at 1366 + 1920 = 3286.
  EXPECT_EQ(dlg->geometry(), QRect(1366, 0, 1920, 1080));  // the default: the second monitor
  dlg->PlaceOnMonitor(2);
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_FALSE(dlg->isFullScreen());
  EXPECT_EQ(dlg->geometry(), QRect(3286, 0, 1280, 720));
  dlg->Destroy();
}

TEST(MonitorLayouts, OneAndThreeMonitorsInChildRuns) {
  if (ChildRun()) GTEST_SKIP() << "already a child";
  struct Case {
    const char* screens;
    const char* test;
  };
  const Case cases[] = {{"1366x768", "ChildRun.OneMonitorWindowUntilFullScreenIsChosen"},
                        {"1366x768", "ChildRun.OneMonitorSwitchTellsHowToLeave"},
                        {"1366x768,1920x1080,1280x720", "ChildRun.ThreeMonitorsTargetTwo"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.test);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZEL_TEST_SCREENS"), QString::fromLatin1(c.screens));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1").arg(QString::fromLatin1(c.test))});
    ASSERT_TRUE(child.waitForFinished(60000)) << c.test;
    const QString out = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("[  PASSED  ] 1 test"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QLatin1String("SKIPPED"))) << out.toStdString();
  }
}

// The one-monitor child run again on a real X server (Xvfb), without a window manager and with
// the first one found; skipped where Xvfb is missing.
TEST(MonitorLayouts, OneMonitorOnAnXServerWithAndWithoutAWindowManager) {
  if (ChildRun()) GTEST_SKIP() << "already a child";
  if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
    GTEST_SKIP() << "Xvfb is not installed";
  QProcess xvfb;
  xvfb.start(QStringLiteral("Xvfb"),
             {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
              QStringLiteral("0"), QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"),
              QStringLiteral("tcp"), QStringLiteral("-noreset")});
  ASSERT_TRUE(xvfb.waitForStarted(10000));
  // Xvfb names its display on the descriptor once it accepts clients.
  ASSERT_TRUE(WaitFor([&] { return xvfb.canReadLine(); }, 30000));
  const QString display = QStringLiteral(":") + QString::fromLatin1(xvfb.readLine()).trimmed();
  QString wm;
  for (const char* name : {"openbox", "xfwm4", "metacity", "fluxbox", "icewm", "twm"})
    if (!QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty()) {
      wm = QString::fromLatin1(name);
      break;
    }
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display);
  env.insert(QStringLiteral("ZEL_TEST_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("ZEL_TEST_SCREENS"), QStringLiteral("1366x768"));
  env.remove(QStringLiteral("ZEL_SHOT_DIR"));
  QStringList managers{QString()};
  if (wm.isEmpty())
    std::printf("no window manager installed: only the run without one\n");
  else
    managers << wm;
  for (const QString& manager : managers) {
    SCOPED_TRACE(manager.isEmpty() ? std::string("no window manager") : manager.toStdString());
    QProcess wmProcess;
    QProcessEnvironment childEnv = env;
    if (!manager.isEmpty()) {
      wmProcess.setProcessEnvironment(env);
      wmProcess.start(manager, {});
      ASSERT_TRUE(wmProcess.waitForStarted(10000));
      childEnv.insert(QStringLiteral("ZEL_TEST_WM"), manager);
    }
    QProcess child;
    child.setProcessEnvironment(childEnv);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=ChildRun.OneMonitorWindowUntilFullScreenIsChosen")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString out = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("[  PASSED  ] 1 test"))) << out.toStdString();
    if (!manager.isEmpty()) {
      wmProcess.terminate();
      if (!wmProcess.waitForFinished(10000)) wmProcess.kill();
      wmProcess.waitForFinished(10000);
    }
  }
  xvfb.terminate();
  if (!xvfb.waitForFinished(10000)) xvfb.kill();
  xvfb.waitForFinished(10000);
}
