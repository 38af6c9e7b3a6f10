// bench_signvote [rounds]
// 1. 500 units sign in within one second on the emulator (over UDP): the time from the last
//    sign-in to the sign-in window's counted and projected total of 500, against its floor:
//    ceil(500 / 20) round trips of 0x68 (a reply carries at most 20 addresses), measured in the
//    same run;
// 2. the same for 500 resolution keys: to the counted and projected result, against
//    ceil(500 / 13) round trips of 0x6A.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "app/CWinImpComm.h"
#include "app/IProjection.h"
#include "comm/CmdBuilder.h"
#include "comm/SendChecked.h"
#include "emulator/EmuCore.h"
#include "emulator/EmuUdpServer.h"
#include "meeting/MeetingControls.h"
#include "signvote/CSigninControl.h"
#include "signvote/CVoteControl.h"
#include "tests/support/CFakeMainFrame.h"
#include "toolkit/CSkinResource.h"
#include "tools/zel-samplehall/SampleHall.h"

namespace {

using Clock = std::chrono::steady_clock;
// Negative when t lies before t0; the latency callers clamp that to 0.
double MsSince(Clock::time_point t0, Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(t - t0).count();
}

// Notes when the projection was first handed the full total.
class TimingProjection : public IProjection {
 public:
  // No count equals -1, so nothing is recorded until main sets the wanted totals.
  int wantSigned = -1, wantVoted = -1;
  Clock::time_point signedAt{}, votedAt{};
  bool signDone = false, voteDone = false;
  void ShowProjection(bool) override {}
  void PlaceOnMonitor(int) override {}
  int TargetMonitor() const override { return 0; }
  int MonitorCount() const override { return 1; }
  void ProjectItem(const _tagProjAgendar&, const QByteArray&, const std::string&) override {}
  void ProjectSignIn(const _tagSignAgendar&, int, int signedIn, int, bool) override {
    // The first match wins: later projections of the same total leave the time alone until main
    // clears signDone for the next round.
    if (!signDone && signedIn == wantSigned) signDone = true, signedAt = Clock::now();
  }
  bool ProjectVote(const _tagVoteAgendar&, VotePageKind kind, const VoteResultSlots& data,
                   bool) override {
    // The voter thread presses keys 1 to 3, so the first three result slots have to add up to the
    // wanted total. Pages of another kind are ignored, even if their numbers match.
    if (!voteDone && kind == VotePageKind::Result && int(data[0] + data[1] + data[2]) == wantVoted)
      voteDone = true, votedAt = Clock::now();
    return true;
  }
  bool SaveSnapshot(const std::string&) override { return true; }
};

// The sign-in and vote windows in their slots, fed by the event pump; every question answered OK.
class BenchFrame : public CFakeMainFrame {
 public:
  IProjection* Projection() override { return &projection; }
  // Null until main has created the windows and assigned the pointers.
  ISignInEntries* SignInEntries() override { return sign; }
  IVoteEntries* VoteEntries() override { return vote; }

  TimingProjection projection;
  CSigninControl* sign = nullptr;
  CVoteControl* vote = nullptr;
};

// Takes a copy, so the caller's samples keep their order. With an even count it returns the upper
// of the two middle values: index 2 of 4.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Presses spread evenly over one second from a thread of their own; returns when the last one
// was made, with its time.
Clock::time_point Spread(const std::function<void(int)>& press, int units) {
  const auto start = Clock::now();
  for (int a = 1; a <= units; ++a) {
    // Each deadline is counted from the start, so one slow press does not push back the later
    // ones. With 500 units the presses are 2000 microseconds apart and the last is due at 998 ms.
    std::this_thread::sleep_until(start + std::chrono::microseconds(1000000LL * (a - 1) / units));
    press(a);
  }
  // Read after the last press has returned, so the main thread may already have projected the
  // total by then.
  return Clock::now();
}

// Polls done between batches of events, because the windows make progress only while this thread
// runs its event loop. It does not sleep when idle, which keeps the delay in noticing the result
// small. The final call decides, so a condition met just at the time limit still counts as
// success.
template <class Done>
bool RunUntil(QApplication& app, Done done, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) app.processEvents(QEventLoop::AllEvents, 5);
  return done();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Text that is not a number parses as 0 and is raised to one round.
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  constexpr int kUnits = 500;
  auto mainSkin = LoadMainSkin();
  RegisterMeetingControls();

  QTemporaryDir dir;
  const std::string path = QDir(dir.path()).filePath(QStringLiteral("Zel.acs")).toStdString();
  std::string message;
  SampleHallOptions hall;
  hall.delegates = kUnits;
  hall.chairmen = 0;
  if (CreateSampleHallDatabase(path, hall, &message) != 0) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
  }
  BenchFrame frame;
  frame.skin = mainSkin;
  CMeetDatabase& db = frame.db;
  db.Open(path);

  EmuConfig config;
  config.delegates = kUnits;
  // Hall and emulator are given the same make-up, without chairmen, so that addresses 1 to 500 are
  // delegates on both sides.
  config.chairmen = 0;
  EmuCore core(config);
  EmuUdpServer server(core);
  // Port 0 lets the system choose a free port; the link below asks the server which one it got.
  if (!server.Start("127.0.0.1", 0)) return 1;
  if (!frame.LinkTo(server.Port())) {
    std::fprintf(stderr, "no link to the emulator\n");
    return 1;
  }
  frame.CopyUnitStates(core);

  auto sign = std::make_unique<_tagSignAgendar>();
  sign->sn.SetUtf8("B1");
  sign->state = kAgendaNotStarted;
  // Addresses count from 1, so entry 0 stays unset. The serial saved here is what SelectItem looks
  // for in each round.
  for (int a = 1; a <= kUnits; ++a) sign->expected[a] = 1;
  db.Signs().Save(*sign);
  auto vote = NewRecord<_tagVoteAgendar>();
  vote->sn.SetUtf8("B2");
  vote->voteType = kVoteResolution;
  vote->voterTotal = kUnits;
  vote->liveCounts = 1;
  vote->state = kAgendaNotStarted;
  db.Votes().Save(*vote);

  auto* s = new CSigninControl;
  s->SetParentResource(mainSkin);
  s->Create(nullptr, QStringLiteral("SIGNCONTROL"), WindowKind::Frame);
  auto* v = new CVoteControl;
  v->SetParentResource(mainSkin);
  v->Create(nullptr, QStringLiteral("VOTECONTROL"), WindowKind::Frame);
  frame.sign = s;
  frame.vote = v;
  frame.SetWindow(WorkSlot::SignIn, s);
  frame.SetWindow(WorkSlot::Vote, v);
  // The seat maps appear while events are processed, so the loop has to run before the first round
  // uses the windows.
  RunUntil(app, [&] { return s->SeatMap() != nullptr && v->SeatMap() != nullptr; });
  db.Par().signAutoEnd = 0;
  db.Par().voteAutoEnd = 0;

  std::vector<double> signLatency, signFloor, voteLatency, voteFloor;
  for (int r = 0; r < rounds; ++r) {
    // 1. Sign-in.
    s->FillList();
    s->SelectItem(QStringLiteral("B1"));
    // The target is set and the old flag cleared before the sign-in starts; otherwise the previous
    // round's result would end the wait at once.
    frame.projection.wantSigned = kUnits;
    frame.projection.signDone = false;
    if (!s->StartSignIn(false)) return std::fprintf(stderr, "sign-in did not start\n"), 1;
    // Written by the signer and voter threads and read here only after their join, so it needs no
    // lock.
    Clock::time_point last{};
    std::thread signer([&] { last = Spread([&](int a) { core.SignIn(a); }, kUnits); });
    // Both conditions must hold: the projection has shown the full total and the window itself
    // holds an entry for each unit. The latency is taken from the projection's time.
    const bool counted =
        RunUntil(app, [&] { return frame.projection.signDone && s->SignEntryCount() >= kUnits; });
    // Joined before the failure check, because returning with a joinable thread would terminate
    // the program.
    signer.join();
    if (!counted)
      return std::fprintf(stderr, "the total was not projected (%d)\n", s->SignEntryCount()), 1;
    signLatency.push_back(std::max(0.0, MsSince(last, frame.projection.signedAt)));
    uint8_t f[zelproto::kMaxFrameBytes], rr[zelproto::kParseBufferBytes];
    auto t0 = Clock::now();
    // Rounds up: (500 + 19) / 20 = 25 requests, starting at entries 0, 20 and so on to 480. They
    // use the link of the measured run and are sent before the sign-in is ended.
    for (int i = 0; i < (kUnits + 19) / 20; ++i)
      ::SendChecked(&frame.engine, f, zelcmd::BuildReadSignEntries(f, uint16_t(i * 20)), -1, true,
                    true, rr);
    signFloor.push_back(MsSince(t0, Clock::now()));
    s->EndSignIn(false);

    // 2. Vote.
    v->FillList();
    v->SelectItem(QStringLiteral("B2"));
    frame.projection.wantVoted = kUnits;
    frame.projection.voteDone = false;
    if (!v->StartVote()) return std::fprintf(stderr, "the vote did not start\n"), 1;
    // The wait below ends on a projected result page, so the projection is requested before the
    // first key is pressed.
    v->Project(CVoteControl::ProjectionButton::Voted);
    // Unit 1 presses key 2, unit 2 key 3 and unit 3 key 1. Over 500 units that makes 166, 167 and
    // 167 votes, which add up to the awaited 500.
    std::thread voter([&] { last = Spread([&](int a) { core.Vote(a, 1 + a % 3); }, kUnits); });
    const bool voted =
        RunUntil(app, [&] { return frame.projection.voteDone && v->VoteEntryCount() >= kUnits; });
    voter.join();
    if (!voted)
      return std::fprintf(stderr, "the result was not projected (%d)\n", v->VoteEntryCount()), 1;
    voteLatency.push_back(std::max(0.0, MsSince(last, frame.projection.votedAt)));
    t0 = Clock::now();
    // (500 + 12) / 13 = 39 requests; the last starts at entry 494 and has six entries left to
    // cover.
    for (int i = 0; i < (kUnits + 12) / 13; ++i)
      ::SendChecked(&frame.engine, f, zelcmd::BuildReadVoteEntries(f, uint16_t(i * 13)), -1, true,
                    true, rr);
    voteFloor.push_back(MsSince(t0, Clock::now()));
    v->EndVote(false);
    // Handles events still queued from ending the vote before the next round refills the lists.
    app.processEvents();
  }
  // The link is closed while the server still runs, so the engine is not left polling a stopped
  // emulator.
  frame.engine.Close();
  server.Stop();

  const double sl = Median(signLatency), sf = Median(signFloor), vl = Median(voteLatency),
               vf = Median(voteFloor);
  std::printf("500 sign-ins in 1 s, last sign-in -> counted and projected total: median %8.3f ms\n",
              sl);
  std::printf(
      "  floor: %d round trips of 0x68:                                   median %8.3f ms\n",
      (kUnits + 19) / 20, sf);
  std::printf("  ratio latency / floor:                                          %8.3f\n", sl / sf);
  std::printf("500 votes in 1 s, last key -> counted and projected result:       median %8.3f ms\n",
              vl);
  std::printf(
      "  floor: %d round trips of 0x6A:                                   median %8.3f ms\n",
      (kUnits + 12) / 13, vf);
  std::printf("  ratio latency / floor:                                          %8.3f\n", vl / vf);
  // The windows go while the frame and its database, declared earlier in main, still exist.
  s->Destroy();
  v->Destroy();
  delete s;
  delete v;
  return 0;
}
