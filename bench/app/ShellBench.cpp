// Start-up figures of the real program (bin/zel beside this benchmark) on a full hall:
//  - start to the first paint of the login window, on a 512-member sample hall against an empty
//    database (goal: at most 1.3 times the empty database);
//  - login: LoginEnter to the main window's first paint (the automatic login's start to the main
//    window less the start to the login window), against its floor: the same datagrams (link
//    check, both tables block by block with the 2 ms pause after each, the unit lists) replayed
//    by a plain UDP client of this benchmark with the same emulator core (goal <= 1.1);
//  - peak memory (VmHWM) when the meeting window first paints after its button was clicked in
//    the main window, the real program on a private Xvfb with the xcb platform (goal <= 100 MiB;
//    the main window's peak beside it).
// Usage: bench_shell [rounds]   (the timings on Qt's offscreen platform)
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <cstring>
#include <vector>

#include "bench/BenchReport.h"
#include "bench/input/XvfbServer.h"
#include "comm/CmdBuilder.h"
#include "emulator/EmuCore.h"
#include "emulator/EmuUdpServer.h"
#include "tools/zel-samplehall/SampleHall.h"

namespace {

constexpr int kDelegates = 500;
constexpr int kChairmen = 12;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The login's own exchanges replayed raw: the link check, the two tables read block by block
// with the same 2 ms pause after each block, the unit lists. Milliseconds for the whole, or -1.
double RawLoginReplayMs(uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0) return -1;
  timeval limit{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  uint8_t frame[64], answer[2048];
  const auto exchange = [&](int len) {
    return ::send(fd, frame, size_t(len), 0) == len && ::recv(fd, answer, sizeof answer, 0) > 0;
  };
  QElapsedTimer t;
  t.start();
  bool ok = exchange(zelcmd::BuildLinkCheck(frame));
  constexpr int kTable = zelproto::kCenterBlockBytes, kBlock = zelproto::kBlockReadBytes;
  for (int table = 0; table < 2 && ok; ++table) {
    for (int offset = 0; offset < kTable && ok; offset += kBlock) {
      const auto count = uint8_t(std::min(kBlock, kTable - offset));
      ok = exchange(table == 0 ? zelcmd::BuildReadCenterBlock(frame, uint16_t(offset), count)
                               : zelcmd::BuildReadStateBlock(frame, uint16_t(offset), count));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  ok = ok && exchange(zelcmd::BuildReadBothLists(frame));
  const double ms = t.nsecsElapsed() / 1e6;
  ::close(fd);
  return ok ? ms : -1;
}

struct Run {
  double ms = 0;
  long peakKb = 0;
  bool ok = false;
};

// Starts the program until the first paint of a window of the class; the program ends there.
// click: a button of the main window clicked when it first paints (empty: none).
// display: an X display for the xcb platform (empty: offscreen).
Run StartProgram(const QString& zel, const QString& db, const char* windowClass, bool autoLogin,
                 const QString& click = {}, const std::string& display = {}) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (display.empty()) {
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  } else {
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display));
  }
  env.insert(QStringLiteral("ZEL_DATABASE"), db);
  env.insert(QStringLiteral("ZEL_BENCH_PAINTED"), QString::fromLatin1(windowClass));
  if (autoLogin) env.insert(QStringLiteral("ZEL_LOGIN_AUTO"), QStringLiteral("1"));
  if (!click.isEmpty()) env.insert(QStringLiteral("ZEL_BENCH_CLICK"), click);
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::SeparateChannels);
  QElapsedTimer t;
  t.start();
  child.start(zel, {});
  Run run;
  while (child.waitForReadyRead(60000)) {
    if (child.canReadLine()) break;
  }
  run.ms = t.nsecsElapsed() / 1e6;
  const QByteArray line = child.readLine();
  child.waitForFinished(10000);
  char name[64] = {};
  run.ok = std::sscanf(line.constData(), "painted %63s peak-kb %ld", name, &run.peakKb) == 2;
  return run;
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // the sample hall draws its photos
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const QString zel = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zel"));
  if (!QFileInfo(zel).isExecutable()) {
    std::fprintf(stderr, "bench_shell: %s is not built\n", qPrintable(zel));
    return 1;
  }

  EmuConfig config;
  config.delegates = kDelegates;
  config.chairmen = kChairmen;
  EmuCore core(config);
  EmuUdpServer server(core);
  if (!server.Start("127.0.0.1", 0)) {
    std::fprintf(stderr, "emulator: %s\n", server.LastError().c_str());
    return 1;
  }

  QTemporaryDir dir;
  const QString hall = QDir(dir.path()).filePath(QStringLiteral("Hall.acs"));
  SampleHallOptions options;
  options.delegates = kDelegates;
  options.chairmen = kChairmen;
  options.port = server.Port();
  std::string message;
  if (CreateSampleHallDatabase(hall.toStdString(), options, &message) != 0) {
    std::fprintf(stderr, "sample hall: %s\n", message.c_str());
    return 1;
  }

  // A private X server for the memory figures: the real program as it runs on a desktop.
  XvfbServer xvfb;
  std::string xerror;
  const bool haveX = xvfb.Start("1920x1080x24", 10000, &xerror);
  if (!haveX)
    std::fprintf(stderr, "bench_shell: no Xvfb (%s): memory not measured\n", xerror.c_str());

  // The empty database is created by a first start, then started like the hall.
  const QString fresh = QDir(dir.path()).filePath(QStringLiteral("Empty.acs"));
  StartProgram(zel, fresh, "CLoginDlg", false);
  std::vector<double> full, empty, login, floor;
  long mainPeakKb = 0, meetPeakKb = 0;
  for (int r = 0; r < rounds; ++r) {
    const Run e = StartProgram(zel, fresh, "CLoginDlg", false);
    const Run f = StartProgram(zel, hall, "CLoginDlg", false);
    const Run m = StartProgram(zel, hall, "MainFrame", true);
    const double raw = RawLoginReplayMs(server.Port());
    if (!e.ok || !f.ok || !m.ok || raw < 0) {
      std::fprintf(stderr, "bench_shell: round %d did not reach its window\n", r);
      return 1;
    }
    empty.push_back(e.ms);
    full.push_back(f.ms);
    login.push_back(m.ms - f.ms);
    floor.push_back(raw);
    if (haveX) {
      const Run mx = StartProgram(zel, hall, "MainFrame", true, {}, xvfb.Display());
      const Run meet = StartProgram(zel, hall, "CMeetControl", true,
                                    QStringLiteral("btn_meet_cont"), xvfb.Display());
      if (!mx.ok || !meet.ok) {
        std::fprintf(stderr, "bench_shell: round %d did not reach its window on xcb\n", r);
        return 1;
      }
      mainPeakKb = std::max(mainPeakKb, mx.peakKb);
      meetPeakKb = std::max(meetPeakKb, meet.peakKb);
    }
  }
  server.Stop();

  ReportFigure("start to login window, 512-member hall", Median(full), "ms", "empty database",
               Median(empty), "<= 1.3");
  ReportFigure("login: LoginEnter to main window painted, 512 units", Median(login), "ms",
               "the same datagrams raw with the 2 ms pauses", Median(floor), "<= 1.1");
  if (haveX)
    ReportFigure("peak memory (VmHWM), meeting window, 512-member hall, xcb", meetPeakKb / 1024.0,
                 "MiB", "the main window before it", mainPeakKb / 1024.0, "<= 100 MiB");
  return 0;
}
