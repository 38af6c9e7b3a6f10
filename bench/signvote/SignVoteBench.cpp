// bench_signvote [rounds]
// The live session's sign-in and vote runs, fed by the event pump over UDP from the emulator,
// drawing on the real projection window (Qt's offscreen platform unless QT_QPA_PLATFORM is set):
// 1. 500 sign-ins made at once on the emulator, until the projection has painted the total of
//    500 (bar chart);
// 2. 500 resolution keys made at once, until the projection has painted 500 voted (pie chart).
// Floor of each: the same entries read raw from the same emulator core by a plain UDP client of
// this benchmark (one socket): ceil(500 / 20) exchanges of 0x68, ceil(500 / 13) of 0x6A.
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
#include <vector>

#include "bench/BenchReport.h"
#include "comm/CmdBuilder.h"
#include "comm/CmdDecoder.h"
#include "comm/Protocol.h"
#include "display/CSubScreenDlg.h"
#include "display/DisplayControls.h"
#include "emulator/EmuCore.h"
#include "emulator/EmuUdpServer.h"
#include "tests/support/CFakeMainFrame.h"
#include "toolkit/CSkinResource.h"
#include "tools/zel-samplehall/SampleHall.h"

namespace {

constexpr int kUnits = 500;
constexpr int kWaitMs = 10000;
constexpr double kGoal = 3.0;

// Takes a copy, so the caller's samples keep their order. With an even count it returns the upper
// of the two middle values: index 2 of 4.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The projection window as the main window has it, noting the counts it was handed last.
class BenchProjection : public CSubScreenDlg {
 public:
  int lastSigned = -1;
  int lastVoted = -1;
  void ProjectSignIn(const _tagSignAgendar& item, int expected, int signedIn, int notSigned,
                     bool showPage) override {
    lastSigned = signedIn;
    CSubScreenDlg::ProjectSignIn(item, expected, signedIn, notSigned, showPage);
  }
  bool ProjectVote(const _tagVoteAgendar& item, VotePageKind kind, const VoteResultSlots& slots,
                   bool showPage) override {
    if (kind == VotePageKind::Voting) lastVoted = int(slots[1]);
    return CSubScreenDlg::ProjectVote(item, kind, slots, showPage);
  }
};

// The fake main window with the session's runs as the pump's readers and the real projection.
class BenchFrame : public CFakeMainFrame {
 public:
  IProjection* Projection() override { return projection; }
  ISignInEntries* SignInEntries() override { return &Session()->SignIn(); }
  IVoteEntries* VoteEntries() override { return &Session()->Vote(); }
  BenchProjection* projection = nullptr;
};

// Runs the event loop from an action until a widget of the window paints once done() holds
// (the quit is queued behind that paint pass). Milliseconds, or -1 after kWaitMs.
class PaintWait : public QObject {
 public:
  PaintWait() { qApp->installEventFilter(this); }
  ~PaintWait() override { qApp->removeEventFilter(this); }

  double Time(QWidget* window, const std::function<void()>& action, std::function<bool()> done) {
    window_ = window;
    done_ = std::move(done);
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
    const double ms = t.nsecsElapsed() / 1e6;
    armed_ = false;
    return timedOut ? -1 : ms;
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (armed_ && e->type() == QEvent::Paint) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w != nullptr && w->window() == window_ && done_()) {
        armed_ = false;
        QMetaObject::invokeMethod(&loop_, &QEventLoop::quit, Qt::QueuedConnection);
      }
    }
    return false;
  }

 private:
  QEventLoop loop_;
  QWidget* window_ = nullptr;
  std::function<bool()> done_;
  bool armed_ = false;
};

// The floor: every entry read raw, one request after the other on one socket, in ms; -1 when
// the emulator did not hand over all of them. Notices the central unit sends meanwhile (0x17)
// are passed over, as any client does.
double RawReadMs(uint16_t port, bool votes) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0) return -1;
  timeval limit{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  uint8_t request[zelproto::kMaxFrameBytes], answer[2048];
  const uint8_t command = votes ? zelproto::kCmdReadVoteEntries : zelproto::kCmdReadSignEntries;
  const int per = votes ? 13 : 20;
  // One read of entry 0: count, bytes of the reply (0 when none came).
  auto exchange = [&](int start, int& count) {
    const int len = votes ? zelcmd::BuildReadVoteEntries(request, uint16_t(start))
                          : zelcmd::BuildReadSignEntries(request, uint16_t(start));
    count = 0;
    if (::send(fd, request, size_t(len), 0) != len) return false;
    for (;;) {
      const ssize_t got = ::recv(fd, answer, sizeof answer, 0);
      if (got <= 0) return false;
      // The decoders take the frame between its start and end marks.
      const uint8_t* reply = answer + 1;
      const int replyLen = int(got) - 2;
      if (!zelcmd::IsReplyOf(reply, replyLen, command)) continue;
      if (votes) {
        zelcmd::VoteEntry entries[64];
        count = std::max(0, zelcmd::DecodeVoteEntries(reply, replyLen, entries, 64));
      } else {
        uint16_t entries[64];
        count = std::max(0, zelcmd::DecodeSignEntries(reply, replyLen, entries, 64));
      }
      return true;
    }
  };
  int read = 0, n = 0;
  // The first datagram makes this socket the emulator's peer: not timed.
  const bool reached = exchange(0, n);
  QElapsedTimer t;
  t.start();
  for (int start = 0; reached && start < kUnits; start += per) {
    if (!exchange(start, n)) break;
    read += n;
  }
  const double ms = t.nsecsElapsed() / 1e6;
  ::close(fd);
  return read >= kUnits ? ms : -1;
}

void Line(const char* what, double ms, const char* floor, double floorMs) {
  ReportFigure(std::string("sign-in/vote: ") + what, ms, "ms", floor, floorMs,
               "<= " + std::to_string(int(kGoal)));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  auto mainSkin = LoadMainSkin();
  RegisterDisplayControls();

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
  config.chairmen = 0;
  EmuCore core(config);
  EmuUdpServer server(core);
  if (!server.Start("127.0.0.1", 0)) return 1;
  if (!frame.LinkTo(server.Port())) {
    std::fprintf(stderr, "no link to the emulator\n");
    return 1;
  }
  frame.CopyUnitStates(core);

  auto sign = std::make_unique<_tagSignAgendar>();
  sign->sn.SetUtf8("B1");
  sign->state = kAgendaNotStarted;
  sign->showType = kShowBars;
  for (int a = 1; a <= kUnits; ++a) sign->expected[a] = 1;
  db.Signs().Save(*sign);
  auto vote = NewRecord<_tagVoteAgendar>();
  vote->sn.SetUtf8("B2");
  vote->voteType = kVoteResolution;
  vote->voterTotal = kUnits;
  vote->liveCounts = 1;
  vote->votingShowType = kShowPie;
  vote->state = kAgendaNotStarted;
  db.Votes().Save(*vote);
  db.Par().signAutoEnd = 0;
  db.Par().voteAutoEnd = 0;
  db.Par().signIsLimit = 0;
  db.Par().voteIsLimit = 0;

  auto projection = std::make_unique<BenchProjection>();
  projection->SetParentResource(mainSkin);
  if (!projection->Create(nullptr, QStringLiteral("SUBSCREEN"), WindowKind::Frame)) return 1;
  frame.projection = projection.get();
  app.processEvents();

  CSignInRun& signRun = frame.Session()->SignIn();
  CVoteRun& voteRun = frame.Session()->Vote();
  PaintWait paints;
  std::vector<double> signMs, signFloor, voteMs, voteFloor;
  for (int r = 0; r < rounds; ++r) {
    // 1. Sign-in.
    signRun.Select(u"B1");
    if (!signRun.Start(false)) return std::fprintf(stderr, "sign-in did not start\n"), 1;
    paints.Time(
        projection.get(), [] {}, [] { return true; });  // the started page is drawn
    const double s = paints.Time(
        projection.get(), [&] { core.SignIn(1, kUnits); },
        [&] { return signRun.SignedCount() >= kUnits && projection->lastSigned >= kUnits; });
    if (s < 0) return std::fprintf(stderr, "the total was not projected\n"), 1;
    signMs.push_back(s);
    signRun.End(CRunBase::EndCause::ByHand);
    app.processEvents();

    // 2. Vote.
    voteRun.Select(u"B2");
    if (!voteRun.Start()) return std::fprintf(stderr, "the vote did not start\n"), 1;
    voteRun.Project(CVoteRun::Page::Voting);
    paints.Time(
        projection.get(), [] {}, [] { return true; });
    const double v = paints.Time(
        projection.get(),
        [&] {
          for (int a = 1; a <= kUnits; ++a) core.Vote(a, 1 + a % 3);
        },
        [&] { return voteRun.Received() >= kUnits && projection->lastVoted >= kUnits; });
    if (v < 0)
      return std::fprintf(stderr, "the result was not projected (%d received, %d shown)\n",
                          voteRun.Received(), projection->lastVoted),
             1;
    voteMs.push_back(v);
    voteRun.End(CRunBase::EndCause::ByHand);
    app.processEvents();
  }
  // Not the floor, but where the rest goes: what the pump itself sends for the vote entries
  // (a fetch and a read per block), through the link engine.
  std::vector<double> engineMs;
  for (int r = 0; r < rounds; ++r) {
    uint8_t f[zelproto::kMaxFrameBytes], reply[zelproto::kParseBufferBytes];
    QElapsedTimer t;
    t.start();
    for (int start = 0; start < kUnits; start += 13) {
      frame.SendChecked(f, zelcmd::BuildFetchEvents(f), reply, -1);
      frame.SendChecked(f, zelcmd::BuildReadVoteEntries(f, uint16_t(start)), reply, -1);
    }
    engineMs.push_back(t.nsecsElapsed() / 1e6);
  }
  // The emulator answers one peer: the raw client reads once the pump's link is gone. The
  // last run's entries are still on the central unit.
  frame.Unlink();
  for (int r = 0; r < rounds; ++r) {
    signFloor.push_back(RawReadMs(server.Port(), false));
    voteFloor.push_back(RawReadMs(server.Port(), true));
  }
  server.Stop();
  for (const auto* f : {&signFloor, &voteFloor})
    if (std::find(f->begin(), f->end(), -1.0) != f->end())
      return std::fprintf(stderr, "the raw client did not read every entry\n"), 1;

  Line("500 sign-ins at once -> projection painted", Median(signMs), "25 raw reads of 0x68",
       Median(signFloor));
  Line("500 vote keys at once -> projection painted", Median(voteMs), "39 raw reads of 0x6A",
       Median(voteFloor));
  std::printf("  (the pump's 39 fetches and 39 reads of 0x6A through the link engine: %.3f ms)\n",
              Median(engineMs));
  projection->Destroy();
  return 0;
}
