#pragma once
// The emulator's protocol core on a loopback UDP socket (port 0), with a hook that may change or
// drop every frame it sends: how the tests make a central unit that answers garbage, short
// blocks or another table size. It also records the command of every frame it received.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "emulator/EmuCore.h"

using UnitFrame = std::vector<uint8_t>;

class CentralUnitOnUdp {
 public:
  // Gets each wire frame (E1 LEN command ... status 1E); return false to drop it.
  using Tamper = std::function<bool(UnitFrame& frame)>;

  explicit CentralUnitOnUdp(EmuConfig config = {}) : core_(config) {
    core_.SetOutput([this](const uint8_t* data, size_t n) { Emit(UnitFrame(data, data + n)); });
    socket_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(socket_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    running_ = true;
    thread_ = std::thread([this] { Loop(); });
  }
  ~CentralUnitOnUdp() {
    running_ = false;
    thread_.join();
    ::close(socket_);
  }

  uint16_t Port() const { return port_; }
  EmuCore& Core() { return core_; }
  void SetTamper(Tamper tamper) {
    std::lock_guard<std::mutex> lock(mutex_);
    tamper_ = std::move(tamper);
  }
  // How many frames of a command the central unit received.
  int Received(uint8_t command) {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (uint8_t c : received_) n += c == command;
    return n;
  }
  // The received frames of a command, as sent (E1 LEN command payload 1E).
  std::vector<UnitFrame> Frames(uint8_t command) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<UnitFrame> out;
    for (const UnitFrame& f : frames_)
      if (f.size() > 2 && f[2] == command) out.push_back(f);
    return out;
  }
  void ClearReceived() {
    std::lock_guard<std::mutex> lock(mutex_);
    received_.clear();
    frames_.clear();
  }

 private:
  void Loop() {
    uint8_t buf[2048];
    while (running_) {
      pollfd p{socket_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      sockaddr_in from{};
      socklen_t len = sizeof from;
      const ssize_t n =
          ::recvfrom(socket_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
      if (n <= 0) continue;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!hasPeer_ || from.sin_port != peer_.sin_port) core_.ResetSession();
        peer_ = from;
        hasPeer_ = true;
        if (n >= 3 && buf[0] == 0xE1) {
          received_.push_back(buf[2]);
          frames_.emplace_back(buf, buf + n);
        }
      }
      core_.Input(buf, size_t(n));
    }
  }
  void Emit(UnitFrame frame) {
    Tamper tamper;
    sockaddr_in peer{};
    {
      std::lock_guard<std::mutex> lock(mutex_);
      tamper = tamper_;
      peer = peer_;
    }
    if (tamper && !tamper(frame)) return;
    ::sendto(socket_, frame.data(), frame.size(), 0, reinterpret_cast<const sockaddr*>(&peer),
             sizeof peer);
  }

  EmuCore core_;
  int socket_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> running_{false};
  std::thread thread_;
  std::mutex mutex_;
  sockaddr_in peer_{};
  bool hasPeer_ = false;
  Tamper tamper_;
  std::vector<uint8_t> received_;
  std::vector<UnitFrame> frames_;
};

// Frame helpers for tampers.
inline uint8_t CommandOf(const UnitFrame& f) { return f.size() > 2 ? f[2] : 0; }
// Rebuilds a frame around new data bytes (between the command and the status byte).
inline UnitFrame WithData(const UnitFrame& f, const std::vector<uint8_t>& data) {
  UnitFrame out{0xE1, uint8_t(data.size() + 2), f[2]};
  for (uint8_t b : data) out.push_back(b);
  out.push_back(f[f.size() - 2]);  // status
  out.push_back(0x1E);
  return out;
}
inline std::vector<uint8_t> DataOf(const UnitFrame& f) {
  return f.size() >= 5 ? std::vector<uint8_t>(f.begin() + 3, f.end() - 2) : std::vector<uint8_t>{};
}
