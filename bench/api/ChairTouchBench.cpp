// bench_chair_touch [rounds]   (default 20)
// How soon a microphone command leaves for the central unit after the chairman's finger, against
// the operator's click on the same seat. Figure: a touch on seat 12 of the chairman's console in
// headless Chromium (touch start, then the measured touch end, which makes the page's click) until
// the live session hands the 0x45 frame to the link. Reference: a real X click (XTest on a private
// Xvfb) on seat 12 of the meeting window until the same moment (the seat acts on the press, so the
// press is the measured input). Both run in the same rounds against the emulator over UDP, each
// toggling the microphone; the goal is figure <= 1.5 x reference. The raw floor is the browser's
// own share, without ZEL's code: the same touch on a page whose click sends one WebSocket message
// to a bare Qt WebSocket server, until it arrives there.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QStyleHints>
#include <QUrl>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "XvfbServer.h"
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
#include "tests/api/HeadlessChromium.h"
#include "tests/support/CFakeMainFrame.h"
#include "toolkit/CSkinResource.h"
#include "tools/zel-samplehall/SampleHall.h"
// After Qt's headers: Xlib defines Bool, Status and others as macros.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

const QString kToken = QStringLiteral("bench-chair-token");
constexpr int kUnit = 12;
constexpr int kWaitMs = 5000;

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
// The wall clock the page's performance.timeOrigin counts on, in milliseconds.
double WallMs() {
  return double(std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count()) /
         1000.0;
}

// The meeting window in its slot with the API's host; notes when a 0x45 frame is handed to the
// link (on the session's worker, as in the program).
class BenchFrame : public CFakeMainFrame, public IApiHost {
 public:
  int SendChecked(const uint8_t* frame, int len, uint8_t* replyCopy, int timeoutMs) override {
    if (len >= 4 && frame[2] == 0x45) {
      micSentWallMs.store(WallMs());
      micSentNs.store(NowNs());
    }
    return CFakeMainFrame::SendChecked(frame, len, replyCopy, timeoutMs);
  }
  void PostToMain(uint32_t, uintptr_t, intptr_t) override {
    if (server) server->ScheduleCheck();
  }
  IMainFrame* Frame() override { return this; }
  CMeetControl* MeetWindow() override { return meet; }
  CSigninControl* SignInWindow(bool) override { return nullptr; }
  CVoteControl* VoteWindow(bool) override { return nullptr; }
  CAgendarUnitCont* UnitPopupWindow() override { return nullptr; }
  int LinkKind() override { return engine.Kind(); }
  QString InterfaceText() override { return QStringLiteral("TCP/IP"); }

  std::atomic<int64_t> micSentNs{0};
  std::atomic<double> micSentWallMs{0};
  CMeetControl* meet = nullptr;
  CApiServer* server = nullptr;

 protected:
  void Pumped() override {
    if (server) server->ScheduleCheck();
  }
};

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void RunEvents(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Milliseconds from `from` until the frame left (none: not within kWaitMs).
double WaitSent(BenchFrame& frame, int64_t from) {
  HeadlessChromium::Pump([&] { return frame.micSentNs.load() > from; }, kWaitMs);
  const int64_t at = frame.micSentNs.load();
  return at > from ? double(at - from) / 1e6 : -1;
}

// When the page's click handlers saw the last click (wall clock, ms): a listener ahead of the
// page's own.
void NoteClicks(HeadlessChromium& page) {
  page.Evaluate(QStringLiteral(
      "document.addEventListener('click', () => { window.benchClickAt = performance.timeOrigin +"
      " performance.now(); }, true)"));
}
double ClickWallMs(HeadlessChromium& page) {
  return page.Evaluate(QStringLiteral("String(window.benchClickAt || 0)")).toDouble();
}

// A touch start (answered), then the touch end whose dispatch is the measured moment.
int64_t Touch(HeadlessChromium& page, QPointF at) {
  const QJsonArray point{QJsonObject{{QStringLiteral("x"), at.x()}, {QStringLiteral("y"), at.y()}}};
  page.Command(QStringLiteral("Input.dispatchTouchEvent"),
               {{QStringLiteral("type"), QStringLiteral("touchStart")},
                {QStringLiteral("touchPoints"), point}});
  const int64_t t0 = NowNs();
  page.Post(QStringLiteral("Input.dispatchTouchEvent"),
            {{QStringLiteral("type"), QStringLiteral("touchEnd")},
             {QStringLiteral("touchPoints"), QJsonArray()}});
  return t0;
}

// The seat's state has settled everywhere: the emulator, the window's seat, the page's seat.
bool Settled(BenchFrame& frame, EmuCore& core, HeadlessChromium& page, CUnitAgendarMem* seat) {
  const bool open = [&] {
    const auto a = core.ListA();
    return std::find(a.begin(), a.end(), kUnit) != a.end();
  }();
  const QString want = open ? QStringLiteral("speaking") : QStringLiteral("normal");
  return HeadlessChromium::Pump(
      [&] {
        return !frame.Session()->UnitPending(kUnit) &&
               seat->GetState() == (open ? kSeatSpeak : kSeatNormal) &&
               page.Evaluate(QStringLiteral("document.querySelector('#map [data-address=\"%1\"]')"
                                            ".getAttribute('data-state')")
                                 .arg(kUnit)) == want;
      },
      kWaitMs);
}

// The browser's share alone: a button on the console, above its map, whose click sends one
// message to a bare Qt WebSocket server: the same page, renderer and input path; only the
// receiver is not ZEL's.
class Probe {
 public:
  bool Open(HeadlessChromium& page) {
    if (!bare_.listen(QHostAddress::LocalHost, 0)) return false;
    QObject::connect(&bare_, &QWebSocketServer::newConnection, [this] {
      while (QWebSocket* s = bare_.nextPendingConnection()) {
        peers_.emplace_back(s);
        QObject::connect(s, &QWebSocket::textMessageReceived, [this](const QString&) {
          gotWallMs_ = WallMs();
          gotNs_ = NowNs();
        });
      }
    });
    page.Evaluate(
        QStringLiteral("(() => { const b = document.createElement('button'); b.id = 'floor-probe';"
                       " b.textContent = 'probe'; b.style.cssText = 'position:fixed;left:40px;"
                       "top:120px;width:90px;height:60px;z-index:99';"
                       " const ws = new WebSocket('ws://127.0.0.1:%1/');"
                       " b.onclick = () => ws.send('{\"id\":1,\"method\":\"microphone\"}');"
                       " ws.onopen = () => document.body.dataset.probe = '1';"
                       " document.body.appendChild(b); })()")
            .arg(bare_.serverPort()));
    if (!page.WaitUntil(QStringLiteral("document.body.dataset.probe"), QStringLiteral("1"),
                        kWaitMs))
      return false;
    at_ = page.CentreOf(QStringLiteral("#floor-probe"));
    return !at_.isNull();
  }
  // One touch: false when nothing arrived.
  bool Measure(HeadlessChromium& page, double& wholeMs, double& fromClickMs) {
    const int64_t t0 = Touch(page, at_);
    HeadlessChromium::Pump([&] { return gotNs_ > t0; }, kWaitMs);
    if (gotNs_ <= t0) return false;
    wholeMs = double(gotNs_ - t0) / 1e6;
    fromClickMs = gotWallMs_ - ClickWallMs(page);
    return true;
  }

 private:
  QWebSocketServer bare_{QStringLiteral("floor"), QWebSocketServer::NonSecureMode};
  std::vector<std::unique_ptr<QWebSocket>> peers_;
  int64_t gotNs_ = 0;
  double gotWallMs_ = 0;
  QPointF at_;
};

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 20;
  if (!HeadlessChromium::Available()) {
    std::printf("bench_chair_touch: no Chromium at %s: skipped\n", HeadlessChromium::kPath);
    return 0;
  }
  std::unique_ptr<XvfbServer> xvfb;
  std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  if (display.empty()) {
    xvfb = std::make_unique<XvfbServer>();
    std::string error;
    if (!xvfb->Start("1920x1080x24", 10000, &error)) {
      std::fprintf(stderr, "bench_chair_touch: %s\n", error.c_str());
      return 1;
    }
    display = xvfb->Display();
    setenv("DISPLAY", display.c_str(), 1);
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  Display* x = XOpenDisplay(display.c_str());
  int xe = 0, xr = 0, xmaj = 0, xmin = 0;
  if (x == nullptr || !XTestQueryExtension(x, &xe, &xr, &xmaj, &xmin)) {
    std::fprintf(stderr, "bench_chair_touch: no XTest on %s\n", display.c_str());
    return 1;
  }

  int status = 0;
  {
    QApplication app(argc, argv);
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
    frame.db.Open(path);
    // The program's jobs run on the link's worker, not inline as in the suites.
    frame.Session()->Jobs().SetInline(false);
    EmuCore core;
    EmuUdpServer udp(core);
    if (!udp.Start("127.0.0.1", 0) || !frame.LinkTo(udp.Port())) {
      std::fprintf(stderr, "bench_chair_touch: no link to the emulator\n");
      return 1;
    }
    frame.CopyUnitStates(core);
    frame.CopyCenter(core);
    frame.db.Par().unitListACount = 0;
    frame.db.Par().unitListBCount = 0;

    auto* w = new CMeetControl;
    w->SetParentResource(mainSkin);
    w->Create(nullptr, QStringLiteral("MEETCONTROL"), WindowKind::Frame);
    frame.meet = w;
    frame.SetWindow(WorkSlot::Meet, w);
    w->setGeometry(0, 0, 1600, 940);
    w->show();
    HeadlessChromium::Pump([w] { return w->SeatMap() != nullptr; }, 10000);
    w->FillSeatMap(std::nullopt, nullptr, false);
    RunEvents(500);
    CUnitAgendarMem* seat = w->SeatOf(kUnit);
    if (seat == nullptr || !seat->isVisible()) {
      std::fprintf(stderr, "bench_chair_touch: seat %d is not on the screen\n", kUnit);
      return 1;
    }

    CApiBackend backend(frame);
    CApiServer server(backend, api::HashToken(QStringLiteral("unused-control-token")), {});
    server.SetChairTokenHash(api::HashToken(kToken));
    frame.server = &server;
    QObject::connect(&frame.Session()->Discussion(), &CDiscussion::Changed, &server,
                     [&server] { server.ScheduleCheck(); });
    const quint16 port = server.Listen(QHostAddress::LocalHost, 0);
    if (port == 0) return 1;

    const QStringList chromiumArgs =
        qEnvironmentVariable("ZEL_BENCH_CHROMIUM_ARGS").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    HeadlessChromium page(chromiumArgs);
    if (!page.Connected()) {
      std::fprintf(stderr, "bench_chair_touch: %s\n", page.Problem().toLocal8Bit().constData());
      return 1;
    }
    page.SetSize(1024, 768, false);
    page.Navigate(QStringLiteral("http://127.0.0.1:%1/chair#token=%2").arg(port).arg(kToken));
    if (!page.WaitUntil(QStringLiteral("document.body.getAttribute('data-ready')"),
                        QStringLiteral("1"), 20000)) {
      std::fprintf(stderr, "bench_chair_touch: the console did not load\n");
      return 1;
    }
    const QPointF touchAt =
        page.CentreOf(QStringLiteral("#map [data-address=\"%1\"] .body").arg(kUnit));
    const QPointF p = QPointF(seat->mapToGlobal(seat->rect().center())) * seat->devicePixelRatioF();
    const QPoint clickAt = p.toPoint();

    NoteClicks(page);
    Probe probe;
    if (!probe.Open(page)) {
      std::fprintf(stderr, "bench_chair_touch: the floor's probe did not connect\n");
      return 1;
    }
    std::vector<double> pageMs, programMs, pageFromClickMs, floorMs, floorFromClickMs;
    int missed = 0;
    // The three in turn, so that each meets the browser's frames and the machine's load alike.
    for (int i = 0; i < rounds && missed < 3; ++i) {
      for (const int kind : {0, 1, 2}) {
        if (kind == 2) {
          RunEvents(60);
          double whole = 0, fromClick = 0;
          if (probe.Measure(page, whole, fromClick)) {
            floorMs.push_back(whole);
            floorFromClickMs.push_back(fromClick);
          }
          continue;
        }
        const bool onPage = kind == 0;
        if (!Settled(frame, core, page, seat)) {
          std::fprintf(stderr, "round %d: the seat did not settle\n", i);
          ++missed;
          continue;
        }
        RunEvents(CApiServer::kEventIntervalMs + 20);  // each change is its own event
        double ms = -1;
        if (onPage) {
          ms = WaitSent(frame, Touch(page, touchAt));
          if (ms >= 0) pageFromClickMs.push_back(frame.micSentWallMs.load() - ClickWallMs(page));
        } else {
          // Not a double click of the last one (which the seat takes as no click at all).
          RunEvents(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
          XTestFakeMotionEvent(x, -1, clickAt.x(), clickAt.y(), CurrentTime);
          XSync(x, False);
          RunEvents(30);
          XTestFakeButtonEvent(x, 1, True, CurrentTime);
          XSync(x, False);  // the server has the press when this returns
          const int64_t t0 = NowNs();
          ms = WaitSent(frame, t0);
          XTestFakeButtonEvent(x, 1, False, CurrentTime);
          XSync(x, False);
        }
        if (ms < 0) {
          std::fprintf(stderr, "round %d: no command from the %s\n", i,
                       onPage ? "page" : "program");
          ++missed;
          continue;
        }
        (onPage ? pageMs : programMs).push_back(ms);
      }
    }
    struct {
      double touchToArrival, clickToArrival;
    } floor{Median(floorMs), Median(floorFromClickMs)};
    const double figure = Median(pageMs), reference = Median(programMs);
    const double fromClick = Median(pageFromClickMs);
    std::printf("touch on the console -> 0x45 sent:          median %7.2f ms (%zu rounds)\n",
                figure, pageMs.size());
    std::printf("  of it, the page's click -> 0x45 sent:     median %7.2f ms\n", fromClick);
    std::printf("click on the program's seat -> 0x45 sent:   median %7.2f ms (%zu rounds)\n",
                reference, programMs.size());
    std::printf("raw floor, touch -> bare WebSocket server:  median %7.2f ms (no ZEL code)\n",
                floor.touchToArrival);
    std::printf("  of it, the page's click -> arrival:       median %7.2f ms\n",
                floor.clickToArrival);
    if (figure > 0 && reference > 0 && floor.touchToArrival > 0) {
      const double ratio = figure / reference;
      // What the console adds beyond the browser's own way to a socket, against the program.
      const double added = std::max(0.0, fromClick - floor.clickToArrival);
      std::printf("ratio console / program %6.2f (goal <= 1.50: %s)\n", ratio,
                  ratio <= 1.5 ? "met" : "NOT met");
      std::printf(
          "ratio console / raw floor %6.2f; ZEL's share of the console %.2f ms = %.2f x "
          "the program's click\n",
          figure / floor.touchToArrival, added, added / reference);
    } else {
      std::printf("no figure: the measurements failed\n");
      status = 1;
    }
    frame.server = nullptr;
    frame.Session()->Stop();
    frame.engine.Close();
    udp.Stop();
    w->Destroy();
    delete w;
  }
  XCloseDisplay(x);
  return status;
}
