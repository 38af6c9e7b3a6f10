#pragma once
// A small UDP proxy on loopback between the engine and the emulator that spoils replies the way
// a poor network or a noisy line does: it drops some, sends copies of some late (the delay drawn
// from a seeded random source), and puts junk holding a start mark and a length byte in front of
// some. Requests pass unchanged. Shared by bench-reply-match and the engine's tests.
#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace faultproxy {

struct Mix {
  int dropPercent = 0;      // replies not passed on
  int lateCopyPercent = 0;  // replies passed on, and once more later
  int lateMinMs = 60;
  int lateMaxMs = 400;
  int junkStartPercent = 0;  // replies with junk, a 0xE1 and a length byte in front
  uint32_t seed = 1;
};

class FaultProxy {
 public:
  using Clock = std::chrono::steady_clock;

  FaultProxy(uint16_t upstreamPort, const Mix& mix)
      : upstreamPort_(upstreamPort), mix_(mix), rng_(mix.seed) {}
  ~FaultProxy() { Stop(); }
  FaultProxy(const FaultProxy&) = delete;
  FaultProxy& operator=(const FaultProxy&) = delete;

  bool Start() {
    front_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    back_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (front_ < 0 || back_ < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(front_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return false;
    socklen_t len = sizeof a;
    ::getsockname(front_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    sockaddr_in up{};
    up.sin_family = AF_INET;
    up.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    up.sin_port = htons(upstreamPort_);
    if (::connect(back_, reinterpret_cast<sockaddr*>(&up), sizeof up) != 0) return false;
    running_ = true;
    thread_ = std::thread([this] { Loop(); });
    return true;
  }

  void Stop() {
    running_ = false;
    if (thread_.joinable()) thread_.join();
    if (front_ >= 0) ::close(front_);
    if (back_ >= 0) ::close(back_);
    front_ = back_ = -1;
  }

  uint16_t Port() const { return port_; }
  int Copies() const { return copies_.load(); }
  int Junked() const { return junked_.load(); }
  int Dropped() const { return dropped_.load(); }

 private:
  void Loop() {
    uint8_t buf[2048];
    while (running_) {
      int waitMs = 20;
      const auto now = Clock::now();
      if (!due_.empty()) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(due_.begin()->first - now).count();
        waitMs = int(std::clamp<int64_t>(left, 0, 20));
      }
      pollfd p[2] = {{front_, POLLIN, 0}, {back_, POLLIN, 0}};
      ::poll(p, 2, waitMs);
      if (p[0].revents & POLLIN) {
        sockaddr_in from{};
        socklen_t fl = sizeof from;
        const ssize_t n =
            ::recvfrom(front_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fl);
        if (n > 0) {
          client_ = from;
          hasClient_ = true;
          ::send(back_, buf, size_t(n), 0);
        }
      }
      if (p[1].revents & POLLIN) {
        const ssize_t n = ::recv(back_, buf, sizeof buf, 0);
        if (n > 0) Reply(buf, size_t(n));
      }
      const auto t = Clock::now();
      while (!due_.empty() && due_.begin()->first <= t) {
        ToClient(due_.begin()->second.data(), due_.begin()->second.size());
        due_.erase(due_.begin());
      }
    }
  }

  void Reply(const uint8_t* data, size_t n) {
    std::uniform_int_distribution<int> percent(0, 99);
    const bool drop = percent(rng_) < mix_.dropPercent;
    const bool copy = percent(rng_) < mix_.lateCopyPercent;
    const bool junk = percent(rng_) < mix_.junkStartPercent;
    std::vector<uint8_t> out;
    if (junk) {
      // A few bytes of anything, then a start mark and a length that reaches into the reply.
      std::uniform_int_distribution<int> count(0, 3), anyByte(0, 255), length(1, 43);
      for (int i = count(rng_); i > 0; --i) out.push_back(uint8_t(anyByte(rng_)));
      out.push_back(0xE1);
      out.push_back(uint8_t(length(rng_)));
      ++junked_;
    }
    out.insert(out.end(), data, data + n);
    if (copy) {
      std::uniform_int_distribution<int> lateMs(mix_.lateMinMs, mix_.lateMaxMs);
      due_.emplace(Clock::now() + std::chrono::milliseconds(lateMs(rng_)), out);
      ++copies_;
    }
    if (drop) {
      ++dropped_;
      return;
    }
    ToClient(out.data(), out.size());
  }

  void ToClient(const uint8_t* data, size_t n) {
    if (!hasClient_) return;
    ::sendto(front_, data, n, 0, reinterpret_cast<const sockaddr*>(&client_), sizeof client_);
  }

  uint16_t upstreamPort_;
  Mix mix_;
  std::mt19937 rng_;
  int front_ = -1;
  int back_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> running_{false};
  std::thread thread_;
  sockaddr_in client_{};
  bool hasClient_ = false;
  std::multimap<Clock::time_point, std::vector<uint8_t>> due_;
  std::atomic<int> copies_{0};
  std::atomic<int> junked_{0};
  std::atomic<int> dropped_{0};
};

}  // namespace faultproxy
