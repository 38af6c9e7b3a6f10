// bench_input_delay [repetitions]   (default 5)
// What the operator feels when the central unit goes silent: a left click on a seat of the
// meeting window's live seat map, then 50 ms later a click on the window's "Fit hall to window"
// check box; the figure is the time from the second click reaching the X server until Qt hands
// the press to the check box. Measured on a healthy link and at 0, 1.5 and 3 s into an outage
// (the emulator silent, a fresh outage for every repetition), the median of each; the floor is
// the same two clicks on a plain Qt window. Real input comes from XTest on a private Xvfb
// (started here when DISPLAY is not set); without XTest it falls back to QTest and says so.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PressProbe.h"
#include "QTestInjector.h"
#include "XvfbServer.h"
#ifdef ZEL_HAVE_XTEST
#include "XTestInjector.h"
#endif

#include "app/CLoginDlg.h"
#include "app/MainFrame.h"
#include "emulator/EmuCore.h"
#include "emulator/EmuUdpServer.h"
#include "meeting/CMeetControl.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/MeetingControls.h"
#include "tests/support/CScriptedDialogs.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CToolkit.h"
#include "tools/zel-samplehall/SampleHall.h"

namespace {

constexpr int kGapMs = 50;
constexpr int kGiveUpMs = 15000;
constexpr int kRecoverMs = 30000;
constexpr int kSettleMs = 300;
constexpr double kGoalMs = 16;
// Past this one measurement is stuck for good (a wait that never returns): the run ends.
constexpr int kWatchdogMs = 60000;
const char kScreen[] = "1920x1080x24";

std::atomic<int64_t> watchdogDeadlineNs{0};
// A first click that missed its seat makes the run worthless (nothing waited).
bool firstMissed = false;

void RunEvents(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// One measurement: milliseconds from the second press's injection to its delivery, none when
// it was not delivered within kGiveUpMs.
std::optional<double> MeasurePair(InputInjector& input, QWidget* first, QWidget* second) {
  if (first == nullptr || second == nullptr) {
    std::fprintf(stderr, "bench_input_delay: no widget to click\n");
    firstMissed = true;
    return std::nullopt;
  }
  first->window()->raise();
  second->window()->raise();
  PressProbe firstProbe(first), secondProbe(second);
  watchdogDeadlineNs = PressProbe::NowNs() + int64_t(kWatchdogMs) * 1000000;
  input.StartPair(first, second, kGapMs);
  QElapsedTimer t;
  t.start();
  // The seat's press may run the whole command wait inside one turn of this loop.
  while (!(input.Finished() && secondProbe.Pressed())) {
    if (input.Finished() &&
        PressProbe::NowNs() - input.SecondInjectedNs() > int64_t(kGiveUpMs) * 1000000)
      break;
    if (t.elapsed() > kGapMs + kGiveUpMs + 5000) break;  // the injection itself is stuck
    QApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  RunEvents(100);  // the releases
  watchdogDeadlineNs = 0;
  if (!firstProbe.Pressed()) {
    std::fprintf(stderr, "bench_input_delay: the first click did not reach its widget\n");
    firstMissed = true;
  }
  if (!secondProbe.Pressed() || !input.Finished()) return std::nullopt;
  return double(secondProbe.PressedNs() - input.SecondInjectedNs()) / 1e6;
}

struct Point {
  std::string name;
  std::vector<std::optional<double>> runs;

  // Undelivered runs sort last.
  std::optional<double> Median() const {
    std::vector<double> v;
    for (const auto& r : runs) v.push_back(r ? *r : 1e18);
    if (v.empty()) return std::nullopt;
    std::sort(v.begin(), v.end());
    const double m = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    if (m >= 1e17) return std::nullopt;
    return m;
  }
};

std::string Ms(std::optional<double> v) {
  if (!v) return "not delivered within 15 s";
  char buf[64];
  std::snprintf(buf, sizeof buf, *v < 1 ? "%.2f ms" : *v < 100 ? "%.1f ms" : "%.0f ms", *v);
  return buf;
}

Point MeasureFloor(InputInjector& input, int reps) {
  QWidget window;
  window.setWindowTitle(QStringLiteral("floor"));
  auto* layout = new QHBoxLayout(&window);
  auto* button = new QPushButton(QStringLiteral("first"), &window);
  auto* box = new QCheckBox(QStringLiteral("second"), &window);
  layout->addWidget(button);
  layout->addWidget(box);
  window.setGeometry(100, 100, 400, 120);
  window.show();
  RunEvents(500);
  Point p{"floor", {}};
  for (int i = 0; i < reps; ++i) {
    p.runs.push_back(MeasurePair(input, button, box));
    RunEvents(kSettleMs);
  }
  return p;
}

// A seat whose centre is on the screen and not clipped by the map's scroll area.
CUnitAgendarMem* VisibleSeat(CMeetControl& w) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  for (CUnitAgendarMem* s : w.Seats()) {
    const QPoint c = s->rect().center();
    if (s->isVisible() && s->isEnabled() && s->visibleRegion().contains(c) &&
        screen.contains(s->mapToGlobal(c)))
      return s;
  }
  return nullptr;
}

bool Recovered(MainFrame& frame, CMeetControl& w) {
  return frame.Engine().GetLinkState() == LinkState::Connected &&
         w.findChild<QLabel*>(QStringLiteral("hall_unknown_notice")) == nullptr &&
         VisibleSeat(w) != nullptr;
}

// Recovered and still so after the settling time: after an outage the link may be found lost
// only once the unit answers again (the failed requests of the outage count), and then comes
// back by itself.
bool WaitRecovered(MainFrame& frame, CMeetControl& w) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() <= kRecoverMs) {
    while (!Recovered(frame, w)) {
      if (t.elapsed() > kRecoverMs) return false;
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    RunEvents(kSettleMs);
    if (Recovered(frame, w)) return true;
  }
  return false;
}

// The check box back on, so every repetition sees the same seat map.
void RestoreFitHall(CCheckBoxUI* box) {
  if (!box->isChecked()) box->setChecked(true);
  RunEvents(kSettleMs);
}

}  // namespace

int main(int argc, char** argv) {
  const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::unique_ptr<XvfbServer> xvfb;
  const char* env = std::getenv("DISPLAY");
  std::string display = env ? env : "";
  if (display.empty()) {
    xvfb = std::make_unique<XvfbServer>();
    std::string error;
    if (!xvfb->Start(kScreen, 10000, &error)) {
      std::fprintf(stderr, "bench_input_delay: %s\n", error.c_str());
      return 1;
    }
    display = xvfb->Display();
    setenv("DISPLAY", display.c_str(), 1);
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  std::thread([] {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      const int64_t d = watchdogDeadlineNs;
      if (d != 0 && PressProbe::NowNs() > d) {
        std::fprintf(stderr, "bench_input_delay: a measurement hung for %d s; stopped\n",
                     kWatchdogMs / 1000);
        std::fflush(nullptr);
        std::_Exit(3);
      }
    }
  }).detach();

  int status = 0;
  {
    QApplication app(argc, argv);
    std::unique_ptr<InputInjector> input;
    std::string why = "built without XTest";
#ifdef ZEL_HAVE_XTEST
    input = XTestInjector::Open(display, &why);
#endif
    if (!input) {
      std::printf("XTest not available (%s): falling back to QTest events\n", why.c_str());
      input = std::make_unique<QTestInjector>();
    }
    std::printf("input: %s; display %s%s\n", input->Kind(), display.c_str(),
                xvfb ? " (own Xvfb)" : "");

    const Point floor = MeasureFloor(*input, reps);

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
      std::fprintf(stderr, "bench_input_delay: no login\n");
      return 1;
    }
    frame.OpenWorkWindow(WorkSlot::Meet, true);
    auto* meet = dynamic_cast<CMeetControl*>(frame.WorkWindow(WorkSlot::Meet));
    auto* fit = meet ? meet->FindControl<CCheckBoxUI>(QStringLiteral("MtChkFitHall")) : nullptr;
    if (fit == nullptr || !WaitRecovered(frame, *meet) || !fit->isVisible()) {
      std::fprintf(stderr, "bench_input_delay: no seat map or check box on the screen\n");
      return 1;
    }
    meet->window()->raise();
    meet->window()->activateWindow();
    RunEvents(500);

    std::vector<Point> points;
    points.push_back({"healthy link", {}});
    for (int i = 0; i < reps; ++i) {
      if (!WaitRecovered(frame, *meet)) break;
      points.back().runs.push_back(MeasurePair(*input, VisibleSeat(*meet), fit));
      RestoreFitHall(fit);
    }
    bool recovered = true;
    for (const int atMs : {0, 1500, 3000}) {
      char name[48];
      std::snprintf(name, sizeof name, "outage +%.1f s", atMs / 1000.0);
      points.push_back({name, {}});
      for (int i = 0; i < reps && recovered; ++i) {
        if (!(recovered = WaitRecovered(frame, *meet))) break;
        core.Faults().silent = true;
        RunEvents(atMs);
        points.back().runs.push_back(MeasurePair(*input, VisibleSeat(*meet), fit));
        core.Faults().silent = false;
        RestoreFitHall(fit);
      }
    }
    if (!recovered) std::printf("the link did not recover within %d s\n", kRecoverMs / 1000);

    const std::optional<double> floorMs = floor.Median();
    std::printf(
        "second input (a check-box click %d ms after a seat click), injection to delivery,"
        " median of %d:\n",
        kGapMs, reps);
    const std::optional<double> healthy = points.front().Median();
    std::string worst;
    double worstOver = -1;
    for (const Point& p : points) {
      const std::optional<double> m = p.Median();
      std::string ratio = "-";
      if (m && floorMs) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1fx", *m / std::max(0.05, *floorMs));
        ratio = buf;
      }
      std::printf("%-16s %s | floor %s | ratio %s\n", (p.name + ":").c_str(), Ms(m).c_str(),
                  Ms(floorMs).c_str(), ratio.c_str());
      std::string runs;
      for (const auto& r : p.runs) runs += (runs.empty() ? "" : ", ") + Ms(r);
      std::printf("%-16s runs: %s\n", "", runs.c_str());
      const double over = (m && healthy) ? *m - *healthy : 1e9;
      if (p.runs.size() < size_t(reps) || over > worstOver) {
        worstOver = p.runs.size() < size_t(reps) ? 1e9 : over;
        worst = p.name;
      }
    }
    std::string floorRuns;
    for (const auto& r : floor.runs) floorRuns += (floorRuns.empty() ? "" : ", ") + Ms(r);
    std::printf("%-16s runs: %s\n", "floor:", floorRuns.c_str());
    const bool met = worstOver <= kGoalMs;
    std::printf("goal: second input within %.0f ms of the healthy figure at every point: ",
                kGoalMs);
    if (!input->RealInput())
      std::printf("not judged (QTest events are not held back like real input)");
    else if (met)
      std::printf("met");
    else if (worstOver < 1e8)
      std::printf("NOT met (%s: %+.0f ms)", worst.c_str(), worstOver);
    else
      std::printf("NOT met (%s: missing or not delivered)", worst.c_str());
    std::printf("\n");
    if (firstMissed) {
      std::printf("a first click missed its widget: the figures are not valid\n");
      status = 1;
    }
    frame.Shutdown();
    CToolkit::SetDialogs(nullptr);
  }
  return status;
}
