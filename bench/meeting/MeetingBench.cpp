// The meeting window on a full hall (500 delegates, 12 chairmen), with the program's stylesheet,
// every figure timed in a real event loop until the window has painted (deferred deletes
// included), each beside its baseline on one line:
// 1. a fill that replaces a full seat map (the same hall, other members) against creating and
//    showing 512 plain child widgets at the seats' places (goal: at most 2 times);
// 2. a UM_UNIT_LISTS refresh against the same 512 plain widgets updated;
// 3. a microphone key pressed on the emulator (over UDP) until the seat is painted as speaking,
//    against its floor: a raw UDP exchange of the two requests the event pump needs (0x07,
//    0x12) with the same emulator core, by a plain client of this benchmark (one socket), not
//    through the engine (goal: at most 4 times). ZEL_BENCH_PAINTS=1 lists what the last press
//    painted.
// Usage: bench_meeting [rounds]   (Qt's offscreen platform unless QT_QPA_PLATFORM is set;
// ZEL_BENCH_SHOT=<file.png> saves the window after the replacing fills)
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchReport.h"
#include "app/CWinImpComm.h"
#include "comm/CmdBuilder.h"
#include "comm/WindowMessages.h"
#include "data/RecordDefaults.h"
#include "emulator/EmuCore.h"
#include "emulator/EmuUdpServer.h"
#include "meeting/CMeetControl.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/MeetingControls.h"
#include "tests/support/CFakeMainFrame.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CSkinResource.h"
#include "toolkit/CToolkit.h"
#include "tools/zel-samplehall/SampleHall.h"

namespace {

constexpr int kDelegates = 500;
constexpr int kChairmen = 12;
constexpr int kWaitMs = 5000;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Runs the event loop from an action until a paint that `painted` accepts has finished (the quit
// is queued behind the paint pass), then deletes what was deferred. Milliseconds, or -1 when
// nothing was painted within kWaitMs.
class PaintWait : public QObject {
 public:
  PaintWait() { qApp->installEventFilter(this); }
  ~PaintWait() override { qApp->removeEventFilter(this); }

  double Time(const std::function<void()>& action, std::function<bool(QObject*)> painted) {
    painted_ = std::move(painted);
    census.clear();
    armed_ = true;
    bool timedOut = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop_, [&] {
      timedOut = true;
      loop_.quit();
    });
    QElapsedTimer t;
    t.start();
    action();
    limit.start(kWaitMs);
    if (armed_) loop_.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double ms = t.nsecsElapsed() / 1e6;
    armed_ = false;
    return timedOut ? -1 : ms;
  }

  // Widgets painted during the last Time(), by class and name (ZEL_BENCH_PAINTS=1 prints them).
  std::vector<std::string> census;

  bool eventFilter(QObject* o, QEvent* e) override {
    if (armed_ && e->type() == QEvent::Paint)
      census.push_back(std::string(o->metaObject()->className()) + " " +
                       o->objectName().toStdString());
    if (armed_ && e->type() == QEvent::Paint && painted_(o)) {
      armed_ = false;
      QMetaObject::invokeMethod(&loop_, &QEventLoop::quit, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QEventLoop loop_;
  std::function<bool(QObject*)> painted_;
  bool armed_ = false;
};

// Any widget of a window.
std::function<bool(QObject*)> InWindow(QWidget* window) {
  return [window](QObject* o) {
    auto* w = qobject_cast<QWidget*>(o);
    return w != nullptr && w->window() == window;
  };
}

// A raw UDP exchange of the event fetch and the list read with the emulator, in ms: the floor
// of a key press (the pump needs both).
double RawFloorMs(uint16_t port, int rounds) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0) return -1;
  uint8_t fetch[zelproto::kMaxFrameBytes], lists[zelproto::kMaxFrameBytes], answer[2048];
  const int fetchLen = zelcmd::BuildFetchEvents(fetch);
  const int listsLen = zelcmd::BuildReadOpenMics(lists);
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) {
    QElapsedTimer t;
    t.start();
    if (::send(fd, fetch, size_t(fetchLen), 0) != fetchLen ||
        ::recv(fd, answer, sizeof answer, 0) <= 0)
      break;
    if (::send(fd, lists, size_t(listsLen), 0) != listsLen ||
        ::recv(fd, answer, sizeof answer, 0) <= 0)
      break;
    times.push_back(t.nsecsElapsed() / 1e6);
  }
  ::close(fd);
  return times.empty() ? -1 : Median(times);
}

void Line(const char* what, double ms, const char* baseline, double baseMs, const char* goal) {
  ReportFigure(std::string("meeting: ") + what, ms, "ms", baseline, baseMs, goal);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 20;
  auto mainSkin = LoadMainSkin();
  if (!CToolkit::LoadTheme()) {
    std::fprintf(stderr, "bench_meeting: no stylesheet in %s\n",
                 qPrintable(CToolkit::SkinFolder()));
    return 1;
  }
  RegisterMeetingControls();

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
  const std::string path = QDir(dir.path()).filePath(QStringLiteral("Zel.acs")).toStdString();
  SampleHallOptions options;
  options.delegates = kDelegates;
  options.chairmen = kChairmen;
  options.port = server.Port();
  std::string message;
  if (CreateSampleHallDatabase(path, options, &message) != 0) {
    std::fprintf(stderr, "sample hall: %s\n", message.c_str());
    return 1;
  }
  // The meeting window in its slot, fed by the event pump once linked; before that every
  // command is accepted.
  CFakeMainFrame frame;
  frame.skin = mainSkin;
  CMeetDatabase& db = frame.db;
  db.Open(path);
  // Every unit present, as the emulator reports them.
  frame.CopyUnitStates(core);

  // Two agendas of the same hall with other members: every fill changes every seat's caption.
  auto agendaA = NewRecord<_tagMeetAgendar>();
  auto agendaB = NewRecord<_tagMeetAgendar>();
  *agendaA = db.Par().defaultAgenda;
  *agendaB = db.Par().defaultAgenda;
  int placed = 0;
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    placed += agendaA->slots[a].IsPlaced();
    agendaA->slots[a].member.name.SetUtf8("Member " + std::to_string(a));
    agendaB->slots[a].member.name.SetUtf8("Delegate " + std::to_string(kMaxUnitAddress + 1 - a));
  }

  auto* w = new CMeetControl;
  w->SetParentResource(mainSkin);
  w->Create(nullptr, QStringLiteral("MEETCONTROL"), WindowKind::Frame);
  frame.SetWindow(WorkSlot::Meet, w);
  w->resize(1920, 1040);
  w->show();
  QElapsedTimer wait;
  wait.start();
  while (w->SeatMap() == nullptr && wait.elapsed() < 10000) app.processEvents();
  if (w->SeatMap() == nullptr) return 1;
  w->ApplyHallLook();
  db.Par().defaultAgenda = *agendaB;
  w->FillSeatMap(std::nullopt, nullptr, false);
  PaintWait paints;
  paints.Time([] {}, InWindow(w));
  std::printf("seats on the map: %zu of %d placed; stylesheet applied\n", w->Seats().size(),
              placed);

  // 1. A fill replacing a full map, against 512 plain widgets created and shown.
  std::vector<double> fill, plainCreate;
  std::vector<QRect> places;
  for (CUnitAgendarMem* s : w->Seats()) places.push_back(s->geometry());
  QWidget plainWindow;
  plainWindow.resize(w->size());
  plainWindow.show();
  paints.Time([] {}, InWindow(&plainWindow));
  for (int i = 0; i < rounds; ++i) {
    db.Par().defaultAgenda = (i % 2 == 0) ? *agendaA : *agendaB;
    const double ms =
        paints.Time([&] { w->FillSeatMap(std::nullopt, nullptr, false); }, InWindow(w));
    if (ms < 0) {
      std::fprintf(stderr, "round %d: the map was not painted\n", i);
      return 1;
    }
    fill.push_back(ms);

    QWidget* holder = nullptr;
    plainCreate.push_back(paints.Time(
        [&] {
          holder = new QWidget(&plainWindow);
          holder->setGeometry(plainWindow.rect());
          for (const QRect& r : places) (new QWidget(holder))->setGeometry(r);
          holder->show();
        },
        InWindow(&plainWindow)));
    delete holder;
    paints.Time([] {}, InWindow(&plainWindow));
  }

  // ZEL_BENCH_SHOT=<file.png>: the window after the replacing fills, to look at.
  if (const QByteArray shot = qgetenv("ZEL_BENCH_SHOT"); !shot.isEmpty())
    w->grab().save(QString::fromLocal8Bit(shot));

  // 2. UM_UNIT_LISTS until painted, against the plain widgets updated.
  std::vector<double> refresh, plainUpdate;
  _tagPar& par = db.Par();
  auto* holder = new QWidget(&plainWindow);
  holder->setGeometry(plainWindow.rect());
  std::vector<QWidget*> plain;
  for (const QRect& r : places) (plain.emplace_back(new QWidget(holder)))->setGeometry(r);
  holder->show();
  paints.Time([] {}, InWindow(&plainWindow));
  for (int i = 0; i < rounds; ++i) {
    par.unitListACount = 4;
    par.unitListBCount = 4;
    for (int k = 0; k < 4; ++k) {
      par.unitListA[k] = uint16_t(1 + (i * 7 + k * 37) % kDelegates);
      par.unitListB[k] = uint16_t(1 + (i * 11 + k * 53) % kDelegates);
    }
    refresh.push_back(paints.Time([&] { w->SendMessage(UM_UNIT_LISTS); }, InWindow(w)));
    plainUpdate.push_back(paints.Time(
        [&] {
          for (QWidget* p : plain) p->update();
        },
        InWindow(&plainWindow)));
  }

  // 3. A key press on the emulator until the seat is painted with its new state.
  if (!frame.LinkTo(server.Port())) {
    std::fprintf(stderr, "no link to the emulator\n");
    return 1;
  }
  par.unitListACount = 0;
  par.unitListBCount = 0;
  w->FillSeatMap(std::nullopt, nullptr, false);
  paints.Time([] {}, InWindow(w));
  CUnitAgendarMem* seat = w->SeatOf(12);
  if (seat == nullptr) return 1;
  std::vector<double> press;
  for (int i = 0; i < rounds; ++i) {
    const int want = (i % 2 == 0) ? kSeatSpeak : kSeatNormal;
    const double ms =
        paints.Time([&] { core.PressMicKey(12); },
                    [&](QObject* o) { return o == seat && seat->GetState() == want; });
    if (ms < 0) {
      std::fprintf(stderr, "round %d: the seat did not change\n", i);
      return 1;
    }
    press.push_back(ms);
  }
  if (qEnvironmentVariableIsSet("ZEL_BENCH_PAINTS"))
    for (const std::string& widget : paints.census)
      std::printf("painted with the last press: %s\n", widget.c_str());
  frame.Unlink();
  const double floorMs = RawFloorMs(server.Port(), std::max(50, rounds * 5));
  server.Stop();

  char what[64];
  std::snprintf(what, sizeof what, "replacing fill, %zu seats, until painted", places.size());
  Line(what, Median(fill), "512 plain child widgets created and shown", Median(plainCreate),
       "<= 2");
  Line("UM_UNIT_LISTS refresh, until painted", Median(refresh), "the same plain widgets updated",
       Median(plainUpdate), "");
  Line("key press -> seat painted", Median(press), "raw UDP 0x07 + 0x12 with the emulator", floorMs,
       "<= 4");
  w->Destroy();
  delete w;
  return 0;
}
