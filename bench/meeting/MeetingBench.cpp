// meeting_bench [rounds]
// 1. FillSeatMap of a hall with 512 placed seats;
// 2. a UM_UNIT_LISTS refresh with the repaint of all 512 seats;
// 3. a microphone key pressed on the emulator (over UDP) until the seat is repainted as
//    speaking, against its floor: the two round trips the event pump needs (0x07, 0x12),
//    measured in the same run.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

#include "app/CEventPump.h"
#include "app/CWinImpComm.h"
#include "app/IMainFrame.h"
#include "app/IWorkWindows.h"
#include "comm/CCommCmdAll.h"
#include "comm/CmdBuilder.h"
#include "comm/SendChecked.h"
#include "comm/WindowMessages.h"
#include "data/CMeetDatabase.h"
#include "data/RecordDefaults.h"
#include "emulator/EmuCore.h"
#include "emulator/EmuUdpServer.h"
#include "meeting/CMeetControl.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/MeetingControls.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CSkinResource.h"
#include "toolkit/CToolkit.h"
#include "tools/zel-samplehall/SampleHall.h"

namespace {

class BenchFrame : public IMainFrame, public IWorkWindows, public INotifyTarget {
public:
  explicit BenchFrame(CMeetDatabase& db) : db_(db), pump_(*this, *this) {}
  int SendCommand(const uint8_t* f, int len, uint8_t* reply, int* replyLen, int t, bool wait) override {
    return engine.SendCmd(f, len, reply, replyLen, t, wait);
  }
  int SendChecked(const uint8_t* f, int len, uint8_t* copy, int t) override {
    return linked ? ::SendChecked(&engine, f, len, t, true, true, copy) : 3;
  }
  QString GetText(const QString& key) const override { return CWinImpComm::MainText(key); }
  _tagPar& Par() override { return db_.par(); }
  _tagNpar& Npar() override { return db_.npar(); }
  CMeetDatabase& Database() override { return db_; }
  uint8_t UnitFlag(int a) const override { return pump_.UnitFlag(a); }
  const uint8_t* CenterInfo() const override { return info_; }
  void PostToMain(uint32_t, uintptr_t, intptr_t) override {}
  QWidget* MainWidget() override { return nullptr; }
  CWinImpComm* UnitPopup() override { return nullptr; }
  INotifyTarget* Window(WorkSlot slot) override { return slot == WorkSlot::Meet ? meet : nullptr; }
  bool IsSender(WorkSlot, uintptr_t) override { return false; }
  INotifyTarget* UnitPopupTarget() override { return nullptr; }
  bool MainHidden() override { return false; }
  ISignInEntries* SignInEntries() override { return nullptr; }
  IVoteEntries* VoteEntries() override { return nullptr; }
  void post(uint32_t message, uintptr_t, intptr_t) override {
    if (message != UM_EVENTS_PENDING) return;
    if (notifiedAt < 0) notifiedAt = clock.nsecsElapsed() / 1e6;
    QMetaObject::invokeMethod(qApp, [this] {
      if (pumpAt < 0) pumpAt = clock.nsecsElapsed() / 1e6;
      pump_.Pump();
      if (pumpedAt < 0) pumpedAt = clock.nsecsElapsed() / 1e6;
    }, Qt::QueuedConnection);
  }
  QElapsedTimer clock;
  std::atomic<double> notifiedAt{-1}, pumpAt{-1}, pumpedAt{-1};

  CCommCmdAll engine;
  bool linked = false;
  CMeetControl* meet = nullptr;

private:
  CMeetDatabase& db_;
  CEventPump pump_;
  uint8_t info_[28] = {};
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The default agenda of a full hall: 500 delegates and 12 chairmen, every one present.
void FullHall(_tagPar& par, _tagNpar& npar) {
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    _tagUnitSlot& slot = par.defaultAgenda.slots[a];
    InitNewSeat(slot.seat, a > 500 ? kUnitChairman : kUnitDelegate);
    slot.seat.address = uint16_t(a);
    slot.seat.label.setUtf8(std::to_string(a));
    slot.seat.title.setUtf8("Delegate");
    const int i = a - 1, col = i % 32, row = i / 32;
    slot.seat.rect[0] = 8 + col * 60;
    slot.seat.rect[1] = 8 + row * 52;
    slot.seat.rect[2] = slot.seat.rect[0] + 56;
    slot.seat.rect[3] = slot.seat.rect[1] + 48;
    slot.seat.font.size = 10;
    slot.member.name.setUtf8("Member " + std::to_string(a));
    npar.bytes[NparOffsets::kUnitState + 2 * a] = 1;
    npar.bytes[NparOffsets::kUnitState + 2 * a + 1] = 1;
  }
  par.hallWidth = 8 + 32 * 60;
  par.hallHeight = 8 + 16 * 52;
}

// Counts paints of one widget.
class PaintProbe : public QObject {
public:
  std::atomic<int> paints{0};
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 20;
  CToolkit::SetSkinFolder(QStringLiteral(ZEL_SKIN_SOURCE));
  QString error;
  auto mainSkin = CSkinResource::Load(QDir(QStringLiteral(ZEL_SKIN_SOURCE)).filePath(QStringLiteral("Main.xml")), &error);
  CWinImpComm::SetMainResource(mainSkin);
  RegisterMeetingControls();

  QTemporaryDir dir;
  const std::string path = QDir(dir.path()).filePath(QStringLiteral("Zel.acs")).toStdString();
  std::string message;
  if (CreateSampleHallDatabase(path, SampleHallOptions{}, &message) != 0) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
  }
  CMeetDatabase db;
  db.open(path);
  BenchFrame frame(db);
  SetMainFrame(&frame);
  auto sampleAgenda = NewRecord<_tagMeetAgendar>();
  *sampleAgenda = db.par().defaultAgenda;
  auto sampleNpar = NewRecord<_tagNpar>();
  FullHall(db.par(), db.npar());

  auto* w = new CMeetControl;
  w->SetParentResource(mainSkin);
  w->Create(nullptr, QStringLiteral("MEETCONTROL"), WindowKind::Frame);
  frame.meet = w;
  w->resize(1920, 1040);
  w->show();
  QElapsedTimer wait;
  wait.start();
  while (w->SeatMap() == nullptr && wait.elapsed() < 10000) app.processEvents();
  w->ApplyHallLook();

  // 1. FillSeatMap, 512 seats.
  std::vector<double> fill;
  for (int i = 0; i < rounds; ++i) {
    QElapsedTimer t;
    t.start();
    w->FillSeatMap(std::nullopt, nullptr, false);
    fill.push_back(t.nsecsElapsed() / 1e6);
    app.processEvents();  // the old seats go
  }
  std::printf("seats on the map: %zu\n", w->Seats().size());

  // 2. UM_UNIT_LISTS with the repaint of every seat.
  std::vector<double> refresh;
  _tagPar& par = db.par();
  for (int i = 0; i < rounds; ++i) {
    par.unitListACount = 4;
    par.unitListBCount = 4;
    for (int k = 0; k < 4; ++k) {
      par.unitListA[k] = uint16_t(1 + (i * 7 + k * 37) % 500);
      par.unitListB[k] = uint16_t(1 + (i * 11 + k * 53) % 500);
    }
    QElapsedTimer t;
    t.start();
    w->SendMessage(UM_UNIT_LISTS);
    w->SeatMap()->repaint();  // every seat draws now, synchronously
    refresh.push_back(t.nsecsElapsed() / 1e6);
  }

  // 3. Key press on the emulator → repainted seat, against 0x07 + 0x12.
  db.par().defaultAgenda = *sampleAgenda;
  EmuCore core;
  EmuUdpServer server(core);
  if (!server.Start("127.0.0.1", 0)) return 1;
  const uint8_t loopback[4] = {127, 0, 0, 1};
  frame.engine.SetNetPeer(loopback, server.Port());
  uint8_t reply[64] = {};
  if (frame.engine.Open("TCP", "", 0, reply, sizeof reply, &frame) != 0) {
    std::fprintf(stderr, "no link to the emulator\n");
    return 1;
  }
  const auto state = core.StateCopy();
  std::copy(state.begin(), state.end(), db.npar().bytes);
  par.unitListACount = 0;
  par.unitListBCount = 0;
  frame.linked = true;
  w->FillSeatMap(std::nullopt, nullptr, false);
  app.processEvents();
  CUnitAgendarMem* seat = w->SeatOf(12);
  PaintProbe probe;
  seat->installEventFilter(&probe);

  std::vector<double> latency, stateTimes, floorTimes;
  for (int i = 0; i < rounds; ++i) {
    const int want = (i % 2 == 0) ? kSeatSpeak : kSeatNormal;
    probe.paints = 0;
    frame.notifiedAt = -1;
    frame.pumpAt = -1;
    frame.pumpedAt = -1;
    frame.clock.start();
    QElapsedTimer t;
    t.start();
    core.PressMicKey(12);
    bool seen = false;
    double stateAt = -1;
    while (t.elapsed() < 5000) {
      app.processEvents(QEventLoop::AllEvents);
      if (stateAt < 0 && seat->GetState() == want) stateAt = t.nsecsElapsed() / 1e6;
      if (seat->GetState() == want && probe.paints > 0) {
        seen = true;
        break;
      }
    }
    if (!seen) {
      std::fprintf(stderr, "round %d: the seat did not change\n", i);
      return 1;
    }
    latency.push_back(t.nsecsElapsed() / 1e6);
    stateTimes.push_back(stateAt);
    if (std::getenv("ZEL_BENCH_TRACE"))
      std::printf("  notified %.3f pump %.3f pumped %.3f state %.3f painted %.3f\n", frame.notifiedAt.load(),
                  frame.pumpAt.load(), frame.pumpedAt.load(), stateAt, latency.back());
    // The floor: the event fetch and the list read, back to back.
    uint8_t f[zelproto::kMaxFrameBytes], r[zelproto::kParseBufferBytes];
    QElapsedTimer ft;
    ft.start();
    ::SendChecked(&frame.engine, f, zelcmd::BuildFetchEvents(f), -1, true, true, r);
    ::SendChecked(&frame.engine, f, zelcmd::BuildReadOpenMics(f), -1, true, true, r);
    floorTimes.push_back(ft.nsecsElapsed() / 1e6);
    app.processEvents();
  }
  frame.engine.Close();
  server.Stop();

  const double fillMs = Median(fill), refreshMs = Median(refresh);
  const double latMs = Median(latency), floorMs = Median(floorTimes);
  const double frameMs = 1000.0 / 60.0;
  std::printf("FillSeatMap, 512 seats:            median %8.2f ms  (%.1f us per seat; %.2f x a 60 Hz frame)\n", fillMs,
              fillMs * 1000 / 512, fillMs / frameMs);
  std::printf("UM_UNIT_LISTS + repaint, 512 seats: median %8.2f ms  (%.2f x a 60 Hz frame; %.2f x the fill)\n",
              refreshMs, refreshMs / frameMs, refreshMs / fillMs);
  std::printf("key press -> repainted seat:        median %8.3f ms\n", latMs);
  std::printf("  of which until the seat's state:  median %8.3f ms\n", Median(stateTimes));
  std::printf("floor (0x07 + 0x12 round trips):    median %8.3f ms\n", floorMs);
  std::printf("ratio key-to-seat / floor:          %8.2f\n", latMs / floorMs);
  w->Destroy();
  delete w;
  SetMainFrame(nullptr);
  return 0;
}
