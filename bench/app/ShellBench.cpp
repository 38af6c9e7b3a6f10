// Start-up and login figures of the program against the emulator on loopback UDP:
//  - cold start: from starting a new process to its login window on the screen;
//  - login: from pressing LoginEnter to the main window, against its floor
//    254 x (2 ms + one measured round trip) (the two tables are read block by block, with the
//    2 ms pause after each block on the network link);
//  - peak memory of the process once the main window is shown.
// Usage: bench_shell [rounds]   (runs on Qt's offscreen platform unless QT_QPA_PLATFORM is set)
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/CLoginDlg.h"
#include "app/MainFrame.h"
#include "comm/CCommCmdAll.h"
#include "comm/CmdBuilder.h"
#include "emulator/EmuCore.h"
#include "emulator/EmuUdpServer.h"
#include "toolkit/CToolkit.h"

namespace {

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// One round trip of a small command over a fresh link, in ms (median of n).
double RoundTripMs(uint16_t port, int n) {
  CCommCmdAll engine;
  const uint8_t ip[4] = {127, 0, 0, 1};
  engine.SetNetPeer(ip, port);
  uint8_t reply[2048];
  if (engine.Open("TCP", "", 0, reply, sizeof reply, nullptr) != 0) return -1;
  std::vector<double> times;
  uint8_t frame[60], answer[44];
  const int len = zelcmd::BuildReadCenterBlock(frame, 0, 40);  // the login's own request
  for (int i = 0; i < n; ++i) {
    QElapsedTimer t;
    t.start();
    int got = 0;
    engine.SendCmd(frame, len, answer, &got, 2000, true);
    times.push_back(t.nsecsElapsed() / 1e6);
  }
  engine.Close();
  return Median(times);
}

long PeakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// The child: the database (new on the first round), the login window, LoginEnter, the main window.
int Child(uint16_t port, qint64 spawnedAtMs, const QString& dbPath) {
  MainFrame frame(dbPath);
  const uint8_t ip[4] = {127, 0, 0, 1};
  std::memcpy(frame.Par().ip, ip, 4);
  frame.Par().port = port;
  frame.Par().interfaceIndex = kLoginTcp;
  frame.SetQuitHandler([](int) {});
  QElapsedTimer login;
  double loginWindowMs = 0;
  frame.SetLoginObserver([&](CLoginDlg& dlg) {
    QTimer::singleShot(0, &dlg, [&dlg, &login, &loginWindowMs, spawnedAtMs] {
      loginWindowMs = double(QDateTime::currentMSecsSinceEpoch() - spawnedAtMs);
      login.start();
      dlg.Confirm();  // LoginEnter
    });
  });
  if (!frame.Create(nullptr, QStringLiteral("ZEL"), WindowKind::Frame)) return 1;
  QElapsedTimer guard;
  guard.start();
  while (!frame.isVisible() && guard.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  if (!frame.isVisible()) return 2;
  const double loginMs = login.nsecsElapsed() / 1e6;
  std::printf("child %.1f %.1f %ld\n", loginWindowMs, loginMs, PeakRssKb());
  std::fflush(stdout);
  frame.Shutdown();
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc >= 5 && std::strcmp(argv[1], "--child") == 0) {
    QApplication app(argc, argv);
    CToolkit::Init();
    return Child(uint16_t(std::atoi(argv[2])), std::atoll(argv[3]), QString::fromLocal8Bit(argv[4]));
  }
  QCoreApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

  EmuCore core;
  EmuUdpServer server(core);
  if (!server.Start("127.0.0.1", 0)) {
    std::fprintf(stderr, "emulator: %s\n", server.LastError().c_str());
    return 1;
  }
  const double rtt = RoundTripMs(server.Port(), 200);
  const double floorMs = 254 * (2.0 + rtt);

  QTemporaryDir dir;
  const QString db = QDir(dir.path()).filePath(QStringLiteral("Zel.acs"));
  std::vector<double> starts, logins;
  long peakKb = 0;
  for (int r = 0; r <= rounds; ++r) {  // round 0 creates the database
    QProcess child;
    const qint64 spawned = QDateTime::currentMSecsSinceEpoch();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), QString::number(server.Port()), QString::number(spawned), db});
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
      std::fprintf(stderr, "round %d failed: %s\n", r, child.readAllStandardError().constData());
      return 1;
    }
    double startMs = 0, loginMs = 0;
    long kb = 0;
    const QByteArray out = child.readAllStandardOutput();
    if (std::sscanf(out.constData(), "child %lf %lf %ld", &startMs, &loginMs, &kb) != 3) {
      std::fprintf(stderr, "round %d: no figures (%s)\n", r, out.constData());
      return 1;
    }
    starts.push_back(startMs);
    logins.push_back(loginMs);
    peakKb = std::max(peakKb, kb);
  }
  server.Stop();

  const double firstStart = starts.front();
  starts.erase(starts.begin());
  const double login = Median(logins);
  std::printf("round trip (one 40-byte block read)   %8.3f ms\n", rtt);
  std::printf("login floor 254 x (2 ms + round trip)  %8.1f ms\n", floorMs);
  std::printf("LoginEnter to main window (median/%d)   %8.1f ms\n", int(logins.size()), login);
  std::printf("ratio login / floor                    %8.2f\n", login / floorMs);
  std::printf("cold start to login window, new database %6.1f ms\n", firstStart);
  std::printf("cold start to login window (median)    %8.1f ms\n", Median(starts));
  std::printf("peak memory at the main window         %8.1f MB\n", peakKb / 1024.0);
  return 0;
}
