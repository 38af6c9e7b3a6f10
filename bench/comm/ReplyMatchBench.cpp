// Reply integrity under faults: wrong replies accepted (the floor is none) and the time per
// command against the floor of a raw exchange with the same emulator core, for the fault mixes
// of the link-integrity goals. The emulator injects loss, copies, delays and garbage; a proxy
// between the engine and the emulator sends late copies and junk holding a start mark.
// Usage: bench-reply-match [commands] [--busy N] [--only TEXT]
//   (default 2000 commands a mix; N busy loops beside; only the mixes whose name holds TEXT)
#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "bench/comm/ReplyHarness.h"

namespace {

using Clock = std::chrono::steady_clock;

// The floor: a block read over a plain UDP client of our own (one socket, one peer) against a
// clean emulator core, median of many.
// Through a proxy that spoils nothing when the mix has one.
double RawExchangeUs(bool viaProxy) {
  EmuCore core;
  EmuUdpServer server(core);
  if (!server.Start("127.0.0.1", 0)) return 0;
  faultproxy::FaultProxy proxy(server.Port(), {});
  if (viaProxy && !proxy.Start()) return 0;
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(viaProxy ? proxy.Port() : server.Port());
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to);
  uint8_t frame[zelproto::kMaxFrameBytes];
  const int len = zelcmd::BuildReadCenterBlock(frame, 0, zelproto::kBlockReadBytes);
  std::vector<double> us;
  for (int i = 0; i < 600; ++i) {
    uint8_t buf[512];
    const auto t0 = Clock::now();
    ::send(fd, frame, size_t(len), 0);
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 1000) <= 0) continue;
    ::recv(fd, buf, sizeof buf, 0);
    if (i >= 100)
      us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  ::close(fd);
  proxy.Stop();
  server.Stop();
  if (us.empty()) return 0;
  std::sort(us.begin(), us.end());
  return us[us.size() / 2];
}

double gFloorUs = 0;
const char* gOnly = nullptr;  // --only TEXT: the mixes whose name holds TEXT
double gProxyFloorUs = 0;

void Report(const char* what, const replyharness::Faults& faults, const replyharness::Result& r) {
  const double perCommandUs = r.commands ? r.seconds * 1e6 / r.commands : 0;
  const double floorUs = (faults.viaProxy ? gProxyFloorUs : gFloorUs) + faults.delayMs * 1000.0;
  std::printf(
      "%-52s %5d cmds  wrong %3d (floor 0)  no reply %4d  over time %3d (worst +%lld ms)  "
      "%7.0f us/cmd, floor %6.0f us, %5.2fx\n",
      what, r.commands, r.wrong, r.noReply, r.overTime, static_cast<long long>(r.worstOverMs),
      perCommandUs, floorUs, floorUs > 0 ? perCommandUs / floorUs : 0.0);
  std::fflush(stdout);
}

replyharness::Result Measure(const replyharness::Faults& faults, const replyharness::Run& run) {
  replyharness::Harness harness;

  if (!harness.Start(faults)) {
    std::fprintf(stderr, "emulator, proxy or engine did not start\n");
    std::exit(1);
  }
  return harness.Go(run);
}

void Mix(const char* what, const replyharness::Faults& faults, const replyharness::Run& run) {
  if (gOnly && !std::strstr(what, gOnly)) return;
  Report(what, faults, Measure(faults, run));
}

replyharness::Faults ViaProxy(replyharness::Faults f, faultproxy::Mix mix) {
  f.viaProxy = true;
  f.proxy = mix;
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  int commands = 2000;
  int busy = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--busy") == 0 && i + 1 < argc) {
      busy = std::max(0, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
      gOnly = argv[++i];
    } else {
      commands = std::max(10, std::atoi(argv[i]));
    }
  }
  std::atomic<bool> spinning{true};
  std::vector<std::thread> loops;
  for (int i = 0; i < busy; ++i) {
    loops.emplace_back([&spinning] {
      volatile uint64_t n = 0;
      while (spinning.load(std::memory_order_relaxed)) n = n + 1;
    });
  }
  double load = 0;
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1) load = 0;
    std::fclose(f);
  }
  gFloorUs = RawExchangeUs(false);
  gProxyFloorUs = RawExchangeUs(true);
  std::printf(
      "bench-reply-match: %d commands a mix, %d busy loops beside, load average %.1f on %u cpus; "
      "floor: a raw block read, %.0f us (%.0f us through the proxy), plus the emulator's delay\n\n",
      commands, busy, load, std::thread::hardware_concurrency(), gFloorUs, gProxyFloorUs);

  replyharness::Run run;
  run.commands = commands;
  const replyharness::Faults lossy{10, 10, 30, 8};
  Mix("10% loss, 10% dup, 30 ms delay, 8 garbage", lossy, run);
  const replyharness::Faults noDup{10, 0, 30, 8};
  Mix("10% loss, 30 ms delay, 8 garbage", noDup, run);
  run.callerTimeoutMs = -1;
  Mix("the same with dup, callers without limit", lossy, run);
  replyharness::Run idle = run;
  idle.callerTimeoutMs = 1000;
  idle.commands = std::max(10, commands / 5);
  idle.idlePauseEvery = 20;
  Mix("the same with dup, idle pause every 20 (poll runs)", lossy, idle);
  run.callerTimeoutMs = 1000;
  const replyharness::Faults quickDup{0, 25, 5, 0};
  Mix("25% dup, 5 ms delay", quickDup, run);

  faultproxy::Mix late;
  late.lateCopyPercent = 20;
  const replyharness::Faults lateCopies = ViaProxy({}, late);
  Mix("proxy: 20% copies 60-400 ms late", lateCopies, run);
  faultproxy::Mix lateLossy = late;
  lateLossy.dropPercent = 10;
  const replyharness::Faults lateAndLoss = ViaProxy({}, lateLossy);
  Mix("proxy: 20% late copies, 10% loss", lateAndLoss, run);
  faultproxy::Mix junk;
  junk.junkStartPercent = 30;
  const replyharness::Faults junkStart = ViaProxy({}, junk);
  Mix("proxy: junk with 0xE1 before 30% of replies", junkStart, run);
  faultproxy::Mix all = lateLossy;
  all.junkStartPercent = 30;
  const replyharness::Faults everything = ViaProxy({10, 10, 30, 8}, all);
  Mix("all of it: emulator mix and proxy mix", everything, run);

  spinning = false;
  for (auto& t : loops) t.join();
  return 0;
}
