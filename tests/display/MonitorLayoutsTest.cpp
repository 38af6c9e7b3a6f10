// One and three monitors: the suite runs itself again as a child with another screens file,
// since a QApplication keeps the screens it started with.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QProcess>

#include "QtTestEnv.h"
#include "app/CControlFactory.h"
#include "data/MeetRecords.h"
#include "display/CMonitors.h"
#include "display/CSubScreenDlg.h"
#include "display/DisplayControls.h"
#include "toolkit/CLabelUI.h"

namespace {
// An empty value counts as unset. The variable alone marks a child; how many screens that child
// has is asked of CMonitors.
bool ChildRun() { return !qEnvironmentVariableIsEmpty("ZEL_TEST_SCREENS"); }

// Gives a ready window, or null when Create fails, so callers assert before use. Drain lets the
// queued start-up work finish first; the caller still has to Destroy the window before the pointer
// frees it.
std::unique_ptr<CSubScreenDlg> NewProjection() {
  RegisterDisplayControls(CControlFactory::Instance());
  auto dlg = std::make_unique<CSubScreenDlg>();
  if (!dlg->Create(nullptr, QStringLiteral("SUBSCREEN"), WindowKind::Frame)) return nullptr;
  Drain();
  return dlg;
}
}  // namespace

TEST(ChildRun, OneMonitorCoversTheScreenUntilEscape) {
  if (!ChildRun() || CMonitors::CurrentCount() != 1)
    GTEST_SKIP() << "runs as a child with one screen";
  auto dlg = NewProjection();
  ASSERT_TRUE(dlg);
  EXPECT_FALSE(dlg->isVisible());  // hidden at creation with one monitor
  auto s = NewRecord<_tagSignAgendar>();
  dlg->ProjectSignIn(*s, 10, 5, 5, true);
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_TRUE(dlg->isFullScreen());
  EXPECT_TRUE(dlg->CoversSingleMonitor());
  // The size is the one the parent case passes in ZEL_TEST_SCREENS, so the two must change
  // together.
  EXPECT_EQ(dlg->geometry(), QRect(0, 0, 1366, 768));
  EXPECT_FALSE(dlg->windowFlags().testFlag(Qt::Tool));  // an ordinary window may go full screen
  auto* hint = dlg->FindControl<CLabelUI>(QStringLiteral("subscr_lab_esc_hint"));
  ASSERT_TRUE(hint);
  EXPECT_TRUE(hint->IsVisible());  // the operator is told how to leave
  EXPECT_FALSE(hint->GetText().isEmpty());
  if (!qEnvironmentVariableIsEmpty("ZEL_SHOT_DIR")) {
    Drain();
    QDir().mkpath(qEnvironmentVariable("ZEL_SHOT_DIR"));
    dlg->grab().save(QDir(qEnvironmentVariable("ZEL_SHOT_DIR"))
                         .filePath(QStringLiteral("projection_single_monitor.png")));
  }
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // sendEvent delivers at once, so the next checks already see the result.
  QCoreApplication::sendEvent(dlg.get(), &esc);
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_FALSE(dlg->isFullScreen());  // the desktop is given back
  dlg->ShowProjection(true);
  EXPECT_TRUE(dlg->isFullScreen());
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
  // Keeps a child from starting children of its own.
  if (ChildRun()) GTEST_SKIP() << "already a child";
  struct Case {
    const char* screens;
    const char* test;
  };
  // Each name must match a test in this executable; the second one lives in
  // ProjectionSwitchTest.cpp.
  const Case cases[] = {{"1366x768", "ChildRun.OneMonitorCoversTheScreenUntilEscape"},
                        {"1366x768", "ChildRun.OneMonitorSwitchTellsHowToLeave"},
                        {"1366x768,1920x1080,1280x720", "ChildRun.ThreeMonitorsTargetTwo"}};
  for (const Case& c : cases) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The rest of the parent's environment is kept, so a ZEL_SHOT_DIR set for the parent reaches
    // the children too.
    env.insert(QStringLiteral("ZEL_TEST_SCREENS"), QString::fromLatin1(c.screens));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1").arg(QString::fromLatin1(c.test))});
    // This is false after 60 seconds, and also when the child could not be started.
    ASSERT_TRUE(child.waitForFinished(60000)) << c.test;
    const QString out = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    // Exit code 0 does not prove that the case ran: gtest can also return 0 when the case skips
    // itself or the filter matches nothing. This check and the next catch both.
    EXPECT_TRUE(out.contains(QLatin1String("[  PASSED  ] 1 test"))) << out.toStdString();
    EXPECT_FALSE(out.contains(QLatin1String("SKIPPED"))) << out.toStdString();
  }
}
