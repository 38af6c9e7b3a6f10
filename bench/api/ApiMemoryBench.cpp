// api_memory_bench [seconds [attack]]
// The control API's port under each attack of a hostile client on the hall network, sent from
// a child process over loopback, while this process serves: its resident memory during the
// attack (the peak, sampled and from the kernel's high-water mark) against its idle figure
// just before. The goal: within a few MiB of idle under every attack. A legitimate client is
// served after each one.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QWebSocket>
#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "api/ApiToken.h"
#include "api/CApiBackend.h"
#include "api/CApiServer.h"
#include "api/IApiHost.h"
#include "tests/support/CFakeMainFrame.h"

namespace {

const QString kToken = QStringLiteral("bench-token");

// --- The attacker (child process): plain sockets, bounded in count and time ------------------

// From another loopback address than the legitimate clients: the lock-out of the guessing
// address is not theirs.
int Connect(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in from{};
  from.sin_family = AF_INET;
  from.sin_addr.s_addr = htonl(INADDR_LOOPBACK + 1);
  ::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(uint16_t(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool SendAll(int fd, const std::string& s) {
  for (std::size_t at = 0; at < s.size();) {
    const ssize_t n = ::send(fd, s.data() + at, s.size() - at, MSG_NOSIGNAL);
    if (n <= 0) return false;
    at += std::size_t(n);
  }
  return true;
}

// Sends up to `total` bytes of filler after `head`; stops when the server closes.
void Flood(int port, const std::string& head, long long total) {
  const int fd = Connect(port);
  if (fd < 0) return;
  const std::string chunk(64 * 1024, 'a');
  if (SendAll(fd, head))
    for (long long sent = 0; sent < total && SendAll(fd, chunk); sent += long(chunk.size())) {
    }
  ::close(fd);
}

std::string Upgrade(int port, const char* origin) {
  std::string s = "GET /api HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                  "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: "
                  "dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n";
  if (origin) s += std::string("Origin: ") + origin + "\r\n";
  return s + "\r\n";
}

std::string MaskedText(const std::string& payload) {
  std::string f = "\x81";
  f += char(0x80 | payload.size());  // short messages only
  f += std::string("\0\0\0\0", 4);   // a zero mask leaves the payload as it is
  return f + payload;
}

// Connections that send nothing, renewed as the server closes them, for `ms`.
void Hold(int port, int count, int ms, const std::string& send) {
  std::vector<int> fds;
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    fds.erase(std::remove_if(fds.begin(), fds.end(),
                             [](int fd) {
                               char b[4096];
                               const ssize_t n = ::recv(fd, b, sizeof b, MSG_DONTWAIT);
                               if (n == 0 || (n < 0 && errno != EAGAIN)) {
                                 ::close(fd);
                                 return true;
                               }
                               return false;
                             }),
              fds.end());
    while (int(fds.size()) < count) {
      const int fd = Connect(port);
      if (fd < 0) break;
      if (!send.empty()) SendAll(fd, send);
      fds.push_back(fd);
    }
    ::usleep(5000);
  }
  for (int fd : fds) ::close(fd);
}

// Reconnects and guesses tokens as fast as the server answers, for `ms`.
void Guess(int port, int ms) {
  QElapsedTimer t;
  t.start();
  for (int n = 0; t.elapsed() < ms;) {
    const int fd = Connect(port);
    if (fd < 0) break;
    char b[4096];
    if (SendAll(fd, Upgrade(port, nullptr)) && ::recv(fd, b, sizeof b, 0) > 0)
      while (
          SendAll(fd, MaskedText("{\"id\":1,\"method\":\"authenticate\",\"params\":{\"token\":\"g" +
                                 std::to_string(n++) + "\"}}")) &&
          ::recv(fd, b, sizeof b, 0) > 0 && t.elapsed() < ms) {
      }
    ::close(fd);
  }
}

int Attack(const std::string& kind, int port, int ms) {
  const long long k300MB = 300LL << 20;
  if (kind == "header") {
    Flood(port, "GET / HTTP/1.1\r\nX-Pad: ", k300MB);
  } else if (kind == "header16") {
    std::vector<pid_t> kids;
    for (int i = 0; i < 16; ++i)
      if (const pid_t p = ::fork(); p == 0) {
        Flood(port, "GET / HTTP/1.1\r\nX-Pad: ", k300MB);
        ::_exit(0);
      } else {
        kids.push_back(p);
      }
    for (pid_t p : kids) ::waitpid(p, nullptr, 0);
  } else if (kind == "body") {
    Flood(port, "POST / HTTP/1.1\r\nContent-Length: " + std::to_string(k300MB) + "\r\n\r\n",
          k300MB);
  } else if (kind == "idle64") {
    Hold(port, 64, ms, {});
  } else if (kind == "burst200") {
    Hold(port, 200, ms, {});
  } else if (kind == "guess") {
    Guess(port, ms);
  } else if (kind == "origin64") {
    Hold(port, 64, ms, Upgrade(port, "http://evil.example"));
  } else {
    return 2;
  }
  return 0;
}

// --- The program's side -----------------------------------------------------------------------

class BenchFrame : public CFakeMainFrame, public IApiHost {
 public:
  IMainFrame* Frame() override { return this; }
  CMeetControl* MeetWindow() override { return nullptr; }
  CSigninControl* SignInWindow(bool) override { return nullptr; }
  CVoteControl* VoteWindow(bool) override { return nullptr; }
  CAgendarUnitCont* UnitPopupWindow() override { return nullptr; }
  int LinkKind() override { return -1; }
  QString InterfaceText() override { return QStringLiteral("TCP/IP"); }
};

double StatusMiB(const char* field) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(field))
      return line.mid(int(std::strlen(field))).trimmed().split(' ')[0].toDouble() / 1024;
  return 0;
}

// Lets the process's peak resident figure start again from its current one.
void ResetPeak() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// The waits run an event loop rather than processEvents(): only a running loop deletes what the
// server let go with deleteLater(), as the program's own loop does.
void Settle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

bool Served(quint16 port) {
  QWebSocket ws;
  bool ok = false;
  QObject::connect(&ws, &QWebSocket::connected, [&] {
    ws.sendTextMessage(
        QStringLiteral("{\"id\":1,\"method\":\"authenticate\",\"params\":{\"token\":\"%1\"}}")
            .arg(kToken));
  });
  QEventLoop loop;
  QObject::connect(&ws, &QWebSocket::textMessageReceived, [&](const QString& t) {
    ok = t.contains(QLatin1String("\"result\""));
    loop.quit();
  });
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  ws.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api").arg(port)));
  loop.exec();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--attack")
    return Attack(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  QCoreApplication app(argc, argv);
  const int attackMs = (argc > 1 ? std::max(1, std::atoi(argv[1])) : 3) * 1000;

  BenchFrame frame;
  CApiBackend backend(frame);
  CApiServer server(backend, api::HashToken(kToken), {});
  const quint16 port = server.Listen(QHostAddress::LocalHost, 0);
  if (port == 0) return 1;
  // One authenticated client stays connected throughout, as a touch panel would.
  QWebSocket panel;
  panel.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api").arg(port)));
  QObject::connect(&panel, &QWebSocket::connected, [&] {
    panel.sendTextMessage(
        QStringLiteral("{\"id\":1,\"method\":\"authenticate\",\"params\":{\"token\":\"%1\"}}")
            .arg(kToken));
  });
  Settle(500);
  Served(port);  // the first connection's one-off allocations before the idle figure

  std::printf("%-10s %-52s %9s %9s %7s %7s\n", "attack", "what", "peak MiB", "idle MiB", "ratio",
              "served");
  const struct {
    const char* kind;
    const char* what;
  } attacks[] = {
      {"header", "one connection, a 300 MB header line"},
      {"header16", "16 connections, each a 300 MB header line"},
      {"body", "one connection, a 300 MB body"},
      {"idle64", "64 idle sockets, renewed as they close"},
      {"burst200", "200 connections at once, renewed"},
      {"guess", "wrong tokens over reconnects, as fast as answered"},
      {"origin64", "64 upgrades from another origin, renewed"},
  };
  for (const auto& a : attacks) {
    if (argc > 2 && std::string(argv[2]) != a.kind) continue;
    Settle(300);
    const double idle = StatusMiB("VmRSS:");
    ResetPeak();
    double sampled = idle;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout,
                     [&] { sampled = std::max(sampled, StatusMiB("VmRSS:")); });
    sampler.start(5);
    QProcess attacker;
    attacker.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--attack"), QString::fromLatin1(a.kind), QString::number(port),
                    QString::number(attackMs)});
    QEventLoop loop;
    QObject::connect(&attacker, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(attackMs + 30000, &loop, &QEventLoop::quit);
    if (attacker.waitForStarted()) loop.exec();
    if (attacker.state() != QProcess::NotRunning) attacker.kill();
    attacker.waitForFinished();
    sampler.stop();
    const double peak = std::max(sampled, StatusMiB("VmHWM:"));
    const bool served = Served(port);
    std::printf("%-10s %-52s %9.1f %9.1f %7.2f %7s\n", a.kind, a.what, peak, idle, peak / idle,
                served ? "yes" : "NO");
    std::fflush(stdout);
  }
  std::printf("panel still connected: %s\n",
              panel.state() == QAbstractSocket::ConnectedState ? "yes" : "NO");
  return 0;
}
