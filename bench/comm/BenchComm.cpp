// Timing program: how much the engine adds to a loopback round trip (the figure that counts:
// a waited command against a raw exchange with the same emulator core).
//  1. raw UDP echo: a connected socket and an echo thread (the floor of any round trip);
//  2. raw exchange with the emulator: a plain UDP client of the benchmark's own (one socket, one
//     peer) against an emulator of its own with the same core, so that no datagram looks like a
//     new peer (which would reset the emulator's session);
//  3. waited command through the engine (CCommCmdAll over UDP) to the emulator;
//  4. back-to-back waited commands per second through the engine;
//  5. both 5072-byte tables block by block (254 reads) against 254 raw round trips.
// The round trips of 1-3 are measured in turns so that they share the machine's load.
// Usage: bench-comm [iterations]   (default 3000)
#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "comm/CCommCmdAll.h"
#include "comm/CmdBuilder.h"
#include "comm/CmdDecoder.h"
#include "comm/INotifyTarget.h"
#include "emulator/EmuCore.h"
#include "emulator/EmuUdpServer.h"

namespace {

using Clock = std::chrono::steady_clock;

double Us(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

struct Stats {
  double median, p99, mean;
};

Stats Summarise(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  double sum = 0;
  for (double x : v) sum += x;
  return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 99 / 100)], sum / v.size()};
}

void Print(const char* what, const Stats& s) {
  std::printf("%-40s median %8.1f us   p99 %8.1f us   mean %8.1f us\n", what, s.median, s.p99,
              s.mean);
}

// A UDP echo served like the emulator serves its core: poll, receive, send back.
class Echo {
 public:
  Echo() {
    fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] {
      uint8_t buf[512];
      while (running_) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        sockaddr_in from{};
        socklen_t fl = sizeof from;
        ssize_t n = ::recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fl);
        if (n > 0) ::sendto(fd_, buf, size_t(n), 0, reinterpret_cast<sockaddr*>(&from), fl);
      }
    });
  }
  ~Echo() {
    running_ = false;
    thread_.join();
    ::close(fd_);
  }
  uint16_t Port() const { return port_; }

 private:
  int fd_;
  uint16_t port_;
  std::atomic<bool> running_{true};
  std::thread thread_;
};

// A connected client socket that times one datagram out and one back.
class RawClient {
 public:
  explicit RawClient(uint16_t port) {
    fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
  ~RawClient() { ::close(fd_); }
  double RoundTrip(const uint8_t* frame, int len) {
    uint8_t buf[512];
    auto t0 = Clock::now();
    ::send(fd_, frame, size_t(len), 0);
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 1000) <= 0) return -1;
    ::recv(fd_, buf, sizeof buf, 0);
    return Us(Clock::now() - t0);
  }

 private:
  int fd_;
};

struct NullTarget : INotifyTarget {
  void post(uint32_t, uintptr_t, intptr_t) override {}
};

}  // namespace

int main(int argc, char** argv) {
  int n = argc > 1 ? std::max(100, std::atoi(argv[1])) : 3000;
  uint8_t frame[zelproto::kMaxFrameBytes];
  const int listLen = zelcmd::BuildReadOpenMics(frame);
  double load = 0;
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1) load = 0;
    std::fclose(f);
  }
  std::printf(
      "bench-comm: %d round trips each, loopback UDP, measured in turns; load average %.1f on %u "
      "cpus\n\n",
      n, load, std::thread::hardware_concurrency());

  Echo echo;
  RawClient echoClient(echo.Port());
  EmuCore core;
  EmuUdpServer server(core);
  EmuCore rawCore;
  EmuUdpServer rawServer(rawCore);
  if (!server.Start("127.0.0.1", 0) || !rawServer.Start("127.0.0.1", 0)) {
    std::fprintf(stderr, "bench-comm: %s %s\n", server.LastError().c_str(),
                 rawServer.LastError().c_str());
    return 1;
  }
  RawClient emuClient(rawServer.Port());
  NullTarget target;
  CCommCmdAll engine;
  const uint8_t loopback[4] = {127, 0, 0, 1};
  engine.SetNetPeer(loopback, server.Port());
  uint8_t info[64];
  if (int r = engine.Open("TCP", "", 0, info, sizeof info, &target); r != kOpenOk) {
    std::fprintf(stderr, "bench-comm: Open failed with %d\n", r);
    return 1;
  }
  uint8_t reply[64];
  auto waited = [&] {
    auto t0 = Clock::now();
    int got = engine.SendCmd(frame, listLen, reply, nullptr, 1000, true);
    return got > 0 ? Us(Clock::now() - t0) : -1.0;
  };

  // The three kinds take turns, so that all of them see the same load on the machine.
  std::vector<double> raw, emu, eng;
  for (int i = 0; i < n + n / 10; ++i) {
    double a = echoClient.RoundTrip(frame, listLen);
    double b = emuClient.RoundTrip(frame, listLen);
    double c = waited();
    if (i < n / 10 || a < 0 || b < 0 || c < 0) continue;  // warm-up and losses
    raw.push_back(a);
    emu.push_back(b);
    eng.push_back(c);
  }
  Stats rawS = Summarise(raw), emuS = Summarise(emu), engS = Summarise(eng);
  Print("raw UDP echo", rawS);
  Print("raw exchange with the emulator", emuS);
  Print("waited command through the engine", engS);
  std::printf("%-40s median %.2fx   p99 %.2fx\n", "engine / raw echo", engS.median / rawS.median,
              engS.p99 / rawS.p99);
  // The figure that counts: the same emulator core answers both, so only the engine differs.
  std::printf(
      "waited command %.1f us, raw exchange with the emulator %.1f us: median %.2fx   p99 "
      "%.2fx\n\n",
      engS.median, emuS.median, engS.median / emuS.median, engS.p99 / emuS.p99);

  // Back-to-back waited commands against back-to-back raw exchanges, in turns of 100 ms for
  // two seconds, so that both see the same load.
  double engineUs = 0, rawUs = 0;
  int count = 0, rawCount = 0;
  for (int turn = 0; turn < 10; ++turn) {
    auto t0 = Clock::now();
    auto end = t0 + std::chrono::milliseconds(100);
    while (Clock::now() < end)
      count += engine.SendCmd(frame, listLen, reply, nullptr, 1000, true) > 0;
    engineUs += Us(Clock::now() - t0);
    t0 = Clock::now();
    end = t0 + std::chrono::milliseconds(100);
    while (Clock::now() < end) rawCount += emuClient.RoundTrip(frame, listLen) > 0;
    rawUs += Us(Clock::now() - t0);
  }
  const double engineRate = count / (engineUs / 1e6), rawRate = rawCount / (rawUs / 1e6);
  std::printf("%-40s %.0f per second, floor %.0f raw exchanges per second, %.2fx the time\n",
              "back-to-back waited commands", engineRate, rawRate, rawRate / engineRate);

  // Both tables block by block, as at login, against 254 raw echoes measured right after.
  std::vector<double> runs, floors;
  for (int run = 0; run < 5; ++run) {
    auto s = Clock::now();
    for (bool center : {true, false}) {
      for (int off = 0; off < zelproto::kCenterBlockBytes; off += zelproto::kBlockReadBytes) {
        int cnt = std::min(zelproto::kBlockReadBytes, zelproto::kCenterBlockBytes - off);
        int len = center ? zelcmd::BuildReadCenterBlock(frame, uint16_t(off), uint8_t(cnt))
                         : zelcmd::BuildReadStateBlock(frame, uint16_t(off), uint8_t(cnt));
        if (const int got = engine.SendCmd(frame, len, reply, nullptr, 1000, true);
            got != cnt + 3) {
          std::fprintf(stderr, "bench-comm: block read at %d failed (%d, link state %d)\n", off,
                       got, int(engine.GetLinkState()));
          return 1;
        }
      }
    }
    runs.push_back(Us(Clock::now() - s) / 1000.0);
    s = Clock::now();
    for (int k = 0; k < 254; ++k) echoClient.RoundTrip(frame, listLen);
    floors.push_back(Us(Clock::now() - s) / 1000.0);
  }
  std::sort(runs.begin(), runs.end());
  std::sort(floors.begin(), floors.end());
  std::printf("%-40s %.2f ms (median of 5), floor 254 raw echoes %.2f ms, %.2fx\n",
              "both tables, 254 blocks", runs[2], floors[2], runs[2] / floors[2]);
  engine.Close();
  server.Stop();
  rawServer.Stop();
  return 0;
}
