#pragma once
// A small scripted central unit on 127.0.0.1 (port chosen by the system). Each received
// datagram is recorded with its arrival time and handed to the script, which returns the
// datagrams to send back (none = silence).
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

// Wire frame from command and payload.
inline Bytes Frame(uint8_t command, Bytes payload = {}) {
  Bytes f{0xE1, uint8_t(payload.size() + 1), command};
  for (uint8_t b : payload) f.push_back(b);
  f.push_back(0x1E);
  return f;
}

inline Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The 0x04 reply with a 28-byte information block (version byte 20, tables 5072/5072).
inline Bytes InfoReply() {
  Bytes info(28, 0);
  info[0] = 1;
  info[1] = 20;
  info[12] = 5072 & 0xFF, info[13] = 5072 >> 8;
  info[14] = 5072 & 0xFF, info[15] = 5072 >> 8;
  info.push_back(0x00);  // status
  return Frame(0x04, info);
}

class ScriptedPeer {
 public:
  struct Received {
    Bytes bytes;
    Clock::time_point at;
  };
  using Script = std::function<std::vector<Bytes>(const Bytes& datagram, int nthOfCommand)>;

  // port 0: chosen by the system.
  explicit ScriptedPeer(Script script, uint16_t port = 0) : script_(std::move(script)) {
    fd_ = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    bound_ = bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Loop(); });
  }
  ~ScriptedPeer() {
    stop_ = true;
    thread_.join();
    close(fd_);
  }

  uint16_t Port() const { return port_; }
  bool Bound() const { return bound_; }

  // Sends a datagram to the last client heard from.
  void SendToClient(const Bytes& bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (haveClient_) {
      sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&client_),
             sizeof client_);
    }
  }

  std::vector<Received> ReceivedOf(uint8_t command) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Received> out;
    for (const auto& r : received_) {
      if (r.bytes.size() > 2 && r.bytes[2] == command) out.push_back(r);
    }
    return out;
  }

  bool WaitForCount(uint8_t command, size_t count, int timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
      size_t n = 0;
      for (const auto& r : received_) n += (r.bytes.size() > 2 && r.bytes[2] == command);
      return n >= count;
    });
  }

 private:
  void Loop() {
    uint8_t buf[1500];
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      sockaddr_in from{};
      socklen_t len = sizeof from;
      ssize_t n = recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
      if (n <= 0) continue;
      Bytes datagram(buf, buf + n);
      int nth = 0;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        client_ = from;
        haveClient_ = true;
        for (const auto& r : received_) {
          nth += (r.bytes.size() > 2 && datagram.size() > 2 && r.bytes[2] == datagram[2]);
        }
        received_.push_back({datagram, Clock::now()});
        cv_.notify_all();
      }
      for (const Bytes& reply : script_(datagram, nth)) {
        sendto(fd_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), len);
      }
    }
  }

  Script script_;
  int fd_ = -1;
  uint16_t port_ = 0;
  bool bound_ = false;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<Received> received_;
  sockaddr_in client_{};
  bool haveClient_ = false;
};

// A script that logs in (any password) and answers every other command with status 0, except
// what `handler` handles (return true when it did).
inline ScriptedPeer::Script LoginThen(
    std::function<bool(const Bytes&, int, std::vector<Bytes>&)> handler = nullptr) {
  return [handler](const Bytes& d, int nth) {
    std::vector<Bytes> out;
    if (d.size() < 4) return out;
    if (handler && handler(d, nth, out)) return out;
    if (d[2] == 0x04) return std::vector<Bytes>{InfoReply()};
    return std::vector<Bytes>{Frame(d[2], {0x00})};
  };
}
