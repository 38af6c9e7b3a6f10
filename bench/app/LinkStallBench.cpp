// bench_link_stall [seconds]   (default 30)
// The longest stall of the user-interface thread (the time between two turns of its event loop)
// with the meeting window open and a seat command every 200 ms, first on a healthy link and then
// during an outage of the same length (the emulator silent), and their ratio.
// Timers keep running inside a command's wait while clicks and keys are held back, so this
// figure stays small when the operator's input waits seconds: bench_input_delay
// (bench/input/) measures what the operator feels.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/CLoginDlg.h"
#include "app/MainFrame.h"
#include "comm/CmdBuilder.h"
#include "emulator/EmuCore.h"
#include "emulator/EmuUdpServer.h"
#include "meeting/CMeetControl.h"
#include "meeting/MeetingControls.h"
#include "tests/support/CScriptedDialogs.h"
#include "toolkit/CToolkit.h"
#include "tools/zel-samplehall/SampleHall.h"

namespace {

struct Stall {
  qint64 longestMs = 0;
  qint64 over100 = 0;
  int commands = 0;
};

// Runs the event loop for ms while a 5 ms timer notes the gaps between its turns and a seat
// command goes out every 200 ms, as the operator's clicks would send them.
Stall Measure(MainFrame& frame, int ms) {
  Stall s;
  QElapsedTimer clock, sinceTurn;
  clock.start();
  sinceTurn.start();
  QTimer turn, click;
  QObject::connect(&turn, &QTimer::timeout, [&] {
    const qint64 gap = sinceTurn.restart();
    s.longestMs = std::max(s.longestMs, gap);
    if (gap > 100) ++s.over100;
  });
  int unit = 1;
  QObject::connect(&click, &QTimer::timeout, [&] {
    uint8_t cmd[zelproto::kMaxFrameBytes];
    const int len = zelcmd::BuildOpenMic(cmd, true, uint16_t(unit));
    unit = unit % 40 + 1;
    frame.SendChecked(cmd, len);
    ++s.commands;
  });
  turn.start(5);
  click.start(200);
  while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 50);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::max(2, std::atoi(argv[1])) : 30;
  CToolkit::SetSkinFolder(QStringLiteral(ZEL_SKIN_SOURCE));
  CToolkit::Init();
  CScriptedDialogs dialogs;
  CToolkit::SetDialogs(&dialogs);
  RegisterMeetingControls();
  MainFrame::SetWindowFactory(WorkSlot::Meet, [] { return new CMeetControl; });

  EmuCore core;
  EmuUdpServer server(core);
  if (!server.Start("127.0.0.1", 0)) return 1;
  QTemporaryDir dir;
  const QString db = dir.filePath(QStringLiteral("Zel.acs"));
  SampleHallOptions options;
  options.port = server.Port();
  options.autoLogin = true;
  std::string message;
  CreateSampleHallDatabase(db.toStdString(), options, &message);
  CLoginDlg::SetAutoLoginForRun(true);
  MainFrame frame(db);
  frame.SetQuitHandler([](int) {});
  if (!frame.Create(nullptr, QStringLiteral("ZEL"), WindowKind::Frame)) return 1;
  QElapsedTimer wait;
  wait.start();
  while (!frame.isVisible() && wait.elapsed() < 30000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  if (!frame.isVisible()) {
    std::fprintf(stderr, "no login\n");
    return 1;
  }
  frame.OpenWorkWindow(WorkSlot::Meet, true);

  const Stall healthy = Measure(frame, seconds * 1000);
  core.Faults().silent = true;
  const Stall outage = Measure(frame, seconds * 1000);
  core.Faults().silent = false;
  std::printf("healthy link: longest stall %lld ms, stalls over 100 ms %lld, %d commands\n",
              static_cast<long long>(healthy.longestMs), static_cast<long long>(healthy.over100),
              healthy.commands);
  std::printf("outage:       longest stall %lld ms, stalls over 100 ms %lld, %d commands\n",
              static_cast<long long>(outage.longestMs), static_cast<long long>(outage.over100),
              outage.commands);
  std::printf("ratio outage / healthy: %.1f\n",
              double(outage.longestMs) / double(std::max<qint64>(1, healthy.longestMs)));
  frame.Shutdown();
  CToolkit::SetDialogs(nullptr);
  return 0;
}
