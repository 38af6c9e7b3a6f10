// Start-up figures of the real program (bin/zel beside this benchmark) on a full hall:
//  - start to the first paint of the login window, on a 512-member sample hall against an empty
//    database (goal: at most 1.3 times the empty database);
//  - peak memory when the main window first paints after logging in to the emulator (512 units),
//    and when the meeting window first paints after its button was clicked there;
//  - login: LoginEnter to the main window against its floor, 254 x (2 ms + one raw UDP round
//    trip with the same emulator core: the tables are read block by block with a 2 ms pause).
// Usage: bench_shell [rounds]   (the program runs on Qt's offscreen platform)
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
#include <cstdio>
#include <cstring>
#include <vector>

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

// One raw UDP exchange of the login's own block read with the emulator, in ms (median of n):
// the floor a waited command through the engine is compared with.
double RawRoundTripMs(uint16_t port, int n) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0) return -1;
  uint8_t frame[64], answer[2048];
  const int len = zelcmd::BuildReadCenterBlock(frame, 0, 40);
  std::vector<double> times;
  for (int i = 0; i < n; ++i) {
    QElapsedTimer t;
    t.start();
    if (::send(fd, frame, size_t(len), 0) != len || ::recv(fd, answer, sizeof answer, 0) <= 0)
      break;
    times.push_back(t.nsecsElapsed() / 1e6);
  }
  ::close(fd);
  return Median(times);
}

struct Run {
  double ms = 0;
  long peakKb = 0;
  bool ok = false;
};

// Starts the program until the first paint of a window of the class; the program ends there.
// click: a button of the main window clicked when it first paints (empty: none).
Run StartProgram(const QString& zel, const QString& db, const char* windowClass, bool autoLogin,
                 const QString& click = {}) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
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

  // The empty database is created by a first start, then started like the hall.
  const QString fresh = QDir(dir.path()).filePath(QStringLiteral("Empty.acs"));
  StartProgram(zel, fresh, "CLoginDlg", false);
  std::vector<double> full, empty;
  long mainPeakKb = 0, meetPeakKb = 0;
  for (int r = 0; r < rounds; ++r) {
    const Run e = StartProgram(zel, fresh, "CLoginDlg", false);
    const Run f = StartProgram(zel, hall, "CLoginDlg", false);
    const Run m = StartProgram(zel, hall, "MainFrame", true);
    const Run meet = StartProgram(zel, hall, "CMeetControl", true, QStringLiteral("btn_meet_cont"));
    if (!e.ok || !f.ok || !m.ok || !meet.ok) {
      std::fprintf(stderr, "bench_shell: round %d did not reach its window\n", r);
      return 1;
    }
    empty.push_back(e.ms);
    full.push_back(f.ms);
    mainPeakKb = std::max(mainPeakKb, m.peakKb);
    meetPeakKb = std::max(meetPeakKb, meet.peakKb);
  }
  const double rtt = RawRoundTripMs(server.Port(), 200);
  server.Stop();

  const double fullMs = Median(full), emptyMs = Median(empty);
  std::printf(
      "start to login window, 512-member hall %.1f ms | empty database %.1f ms | ratio %.2f (goal "
      "<= 1.3)\n",
      fullMs, emptyMs, fullMs / emptyMs);
  std::printf(
      "peak memory at the main window, 512-member hall %.1f MiB | goal 100 MiB | ratio %.2f\n",
      mainPeakKb / 1024.0, mainPeakKb / 1024.0 / 100.0);
  std::printf(
      "peak memory at the meeting window, 512-member hall %.1f MiB | goal 150 MiB | ratio %.2f\n",
      meetPeakKb / 1024.0, meetPeakKb / 1024.0 / 150.0);
  std::printf(
      "raw UDP round trip (40-byte block read) %.3f ms | login floor 254 x (2 ms + rtt) %.1f ms\n",
      rtt, 254 * (2.0 + rtt));
  return 0;
}
