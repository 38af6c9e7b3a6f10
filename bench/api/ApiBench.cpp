// api_bench [rounds]
// A microphone key pressed on the emulator (over UDP): the time until the seat of the meeting
// window is repainted, and the time until the control API's "units" event carrying the change
// has reached every connected client (1 client, then 20), measured in the same rounds. The
// ratio event / repaint is the figure to watch (goal: at most 1.5).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QWebSocket>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "api/ApiToken.h"
#include "api/CApiBackend.h"
#include "api/CApiServer.h"
#include "api/IApiHost.h"
#include "app/CWinImpComm.h"
#include "emulator/EmuCore.h"
#include "emulator/EmuUdpServer.h"
#include "meeting/CMeetControl.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/MeetingControls.h"
#include "tests/support/CFakeMainFrame.h"
#include "toolkit/CSkinResource.h"
#include "tools/zel-samplehall/SampleHall.h"

namespace {

// The server is built with only the hash of this text; the clients send the text itself.
const QString kToken = QStringLiteral("bench-token");

// The meeting window in its slot, fed by the event pump; as the main window, the service is told
// of every pump and every message a window posts.
class BenchFrame : public CFakeMainFrame, public IApiHost {
 public:
  void PostToMain(uint32_t, uintptr_t, intptr_t) override {
    if (server) server->ScheduleCheck();
  }

  // IApiHost
  IMainFrame* Frame() override { return this; }
  CMeetControl* MeetWindow() override { return meet; }
  // The benchmark builds no sign-in, vote or unit popup window, so the service gets null for them.
  CSigninControl* SignInWindow(bool) override { return nullptr; }
  CVoteControl* VoteWindow(bool) override { return nullptr; }
  CAgendarUnitCont* UnitPopupWindow() override { return nullptr; }
  int LinkKind() override { return engine.Kind(); }
  QString InterfaceText() override { return QStringLiteral("TCP/IP"); }

  // Neither pointer is owned: main deletes the window and holds the server as a local.
  CMeetControl* meet = nullptr;
  // Null until the server is built and again during teardown; PostToMain and Pumped then do
  // nothing.
  CApiServer* server = nullptr;

 protected:
  void Pumped() override {
    if (server) server->ScheduleCheck();
  }
};

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the upper middle
// value: 1, 2, 3, 4 yields 3. No values yield 0.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Counts the paint events of the object it is installed on. Returning false lets each event go on
// to that object, so the seat still draws itself.
class PaintProbe : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// One connected, authenticated client; remembers when it last saw unit 12 open or closed.
struct Client {
  std::unique_ptr<QWebSocket> socket = std::make_unique<QWebSocket>();
  bool authenticated = false;
  int seenOpen = -1;  // -1 nothing yet, 0 closed, 1 open
  // Milliseconds on the clock that measure restarts just before each key press.
  double seenAt = -1;
};

}  // namespace

int main(int argc, char** argv) {
  // Has to be set before QApplication is built, which picks the platform then. A platform already
  // chosen in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // At least 3 rounds: "1" or a text that is no number both end up as 3.
  const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 20;
  auto mainSkin = LoadMainSkin();
  RegisterMeetingControls();

  QTemporaryDir dir;
  const std::string path = QDir(dir.path()).filePath(QStringLiteral("Zel.acs")).toStdString();
  std::string message;
  if (CreateSampleHallDatabase(path, SampleHallOptions{}, &message) != 0) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
  }
  BenchFrame frame;
  frame.skin = mainSkin;
  CMeetDatabase& db = frame.db;
  db.Open(path);

  EmuCore core;
  EmuUdpServer udp(core);
  // Port 0 lets the system pick a free port; LinkTo below gets the real one from Port().
  if (!udp.Start("127.0.0.1", 0)) return 1;
  if (!frame.LinkTo(udp.Port())) {
    std::fprintf(stderr, "no link to the emulator\n");
    return 1;
  }
  frame.CopyUnitStates(core);
  // Both counts start at zero, in step with the open flag starting false further down: the first
  // press is expected to open unit 12.
  db.Par().unitListACount = 0;
  db.Par().unitListBCount = 0;

  auto* w = new CMeetControl;
  w->SetParentResource(mainSkin);
  w->Create(nullptr, QStringLiteral("MEETCONTROL"), WindowKind::Frame);
  frame.meet = w;
  frame.SetWindow(WorkSlot::Meet, w);
  w->resize(1600, 940);
  w->show();
  // The seat map appears only while events are processed, so the loop below pumps them for up to
  // 10 seconds.
  QElapsedTimer wait;
  wait.start();
  while (w->SeatMap() == nullptr && wait.elapsed() < 10000) app.processEvents();
  w->FillSeatMap(std::nullopt, nullptr, false);
  app.processEvents();
  // The same unit is pressed in measure and looked for in the clients' events; all three places
  // must agree on 12.
  CUnitAgendarMem* seat = w->SeatOf(12);
  if (seat == nullptr) return 1;
  PaintProbe probe;
  seat->installEventFilter(&probe);

  CApiBackend backend(frame);
  CApiServer server(backend, api::HashToken(kToken), {});
  frame.server = &server;
  const quint16 port = server.Listen(QHostAddress::LocalHost, 0);
  if (port == 0) return 1;

  QElapsedTimer clock;
  std::vector<std::unique_ptr<Client>> clients;
  // Brings the number of clients up to total and keeps those already there: after 1, a call with
  // 20 opens 19 more. It then waits up to 10 seconds for the logins.
  auto connectClients = [&](int total) {
    while (int(clients.size()) < total) {
      auto c = std::make_unique<Client>();
      // The handlers keep this plain pointer. It stays valid when the vector grows, because only
      // the unique_ptr moves, not the Client.
      Client* raw = c.get();
      QObject::connect(raw->socket.get(), &QWebSocket::textMessageReceived,
                       [raw, &clock](const QString& text) {
                         // The clients share this thread with the program: they only look for what
                         // they wait for, so that the figure is the program's delivery rather than
                         // 20 JSON parsers.
                         if (!raw->authenticated) {
                           raw->authenticated = text.contains(QLatin1String("\"result\""));
                           return;
                         }
                         // Relies on compact JSON with its keys in sorted order, "data" first and
                         // "event" last. If the server wrote it differently, every event would be
                         // ignored and the round would time out.
                         if (!text.startsWith(QLatin1String("{\"data\":")) ||
                             !text.endsWith(QLatin1String("\"event\":\"units\"}")))
                           return;
                         const qsizetype at = text.indexOf(QLatin1String("\"listA\":["));
                         const qsizetype end = at < 0 ? -1 : text.indexOf(QLatin1Char(']'), at);
                         if (end < 0) return;
                         // 9 is the length of the searched text "listA":[ with its quotes. From
                         // "listA":[3,12] this cuts out 3,12, which splits into 3 and 12; whole
                         // entries are compared, so 112 does not match.
                         const QStringView list = QStringView(text).mid(at + 9, end - at - 9);
                         bool open = false;
                         for (QStringView n : list.split(QLatin1Char(',')))
                           open = open || n == QLatin1String("12");
                         // Only a change of state takes the time, so a repeated event with the
                         // same state does not move the first arrival.
                         if (raw->seenOpen != int(open)) {
                           raw->seenOpen = int(open);
                           raw->seenAt = clock.nsecsElapsed() / 1e6;
                         }
                       });
      QObject::connect(raw->socket.get(), &QWebSocket::connected, [raw] {
        raw->socket->sendTextMessage(
            QStringLiteral("{\"id\":1,\"method\":\"authenticate\",\"params\":{\"token\":\"%1\"}}")
                .arg(kToken));
      });
      raw->socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2")
                                 .arg(port)
                                 .arg(QLatin1String(CApiServer::kWebSocketPath))));
      clients.push_back(std::move(c));
    }
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000 && std::any_of(clients.begin(), clients.end(),
                                              [](const auto& c) { return !c->authenticated; }))
      app.processEvents();
  };

  // Lives outside measure because the unit keeps its state between the series: after 3 rounds it
  // is open, and the next series starts by closing it.
  bool open = false;
  auto measure = [&](int total, std::vector<double>& seatMs, std::vector<double>& eventMs) -> bool {
    connectClients(total);
    for (int i = 0; i < rounds; ++i) {
      // Apart by more than the event interval: each press is its own event, never held back.
      QElapsedTimer gap;
      gap.start();
      while (gap.elapsed() < CApiServer::kEventIntervalMs + 20) app.processEvents();
      open = !open;
      // Cleared after the gap, so that paints left over from the previous round are not counted.
      probe.paints = 0;
      clock.start();
      core.PressMicKey(12);
      // The presses alternate, so the seat must show speaking in one round and normal in the next.
      const int want = open ? kSeatSpeak : kSeatNormal;
      double seatAt = -1;
      // The window, the server and the clients all run inside this pump on one thread. The call
      // does not sleep when nothing is pending, so the times are not rounded up by a wait.
      while (clock.elapsed() < 5000) {
        app.processEvents(QEventLoop::AllEvents);
        // Both conditions are needed: the state can change before the seat is drawn, and a paint
        // alone may still show the old state.
        if (seatAt < 0 && seat->GetState() == want && probe.paints > 0)
          seatAt = clock.nsecsElapsed() / 1e6;
        const bool all = std::all_of(clients.begin(), clients.end(),
                                     [&](const auto& c) { return c->seenOpen == int(open); });
        if (seatAt >= 0 && all) break;
      }
      double last = -1;
      for (const auto& c : clients)
        last = c->seenOpen == int(open) ? std::max(last, c->seenAt) : -1;
      if (seatAt < 0 || last < 0) {
        std::fprintf(stderr, "%d clients, round %d: the change did not arrive\n", total, i);
        return false;
      }
      seatMs.push_back(seatAt);
      // The slowest client sets the figure: arrivals at 2.1, 3.4 and 2.8 ms count as 3.4.
      eventMs.push_back(last);
    }
    return true;
  };

  std::vector<double> seat1, event1, seat20, event20;
  // The second series reuses the first client and is skipped when the first series fails.
  if (!measure(1, seat1, event1) || !measure(20, seat20, event20)) return 1;
  const double s1 = Median(seat1), e1 = Median(event1), s20 = Median(seat20), e20 = Median(event20);
  std::printf("key press -> repainted seat:               median %8.3f ms\n", s1);
  std::printf(
      "key press -> API event at 1 client:        median %8.3f ms   ratio %5.2f (goal <= 1.5)\n",
      e1, e1 / s1);
  std::printf("key press -> repainted seat (20 clients):  median %8.3f ms\n", s20);
  // Each ratio divides by the repaint time of its own series, since 20 clients on the same thread
  // can slow the repaint too.
  std::printf(
      "key press -> API event at all 20 clients:  median %8.3f ms   ratio %5.2f (goal <= 1.5)\n",
      e20, e20 / s20);
  std::printf("20 clients against 1:                                         %5.2f\n", e20 / e1);

  // The clients go first, while the server still exists. The frame then forgets the server, so
  // that events during the rest of the teardown no longer reach it, and the link is closed before
  // the emulator stops.
  clients.clear();
  frame.server = nullptr;
  frame.engine.Close();
  udp.Stop();
  w->Destroy();
  delete w;
  return 0;
}
