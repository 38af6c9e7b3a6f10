#pragma once
// Serves an EmuCore on a UDP socket: every datagram goes to the core, and what the core sends
// goes to the sender of the last datagram (the program's connected socket). Stop (or destroy)
// it only after every other thread that drives the core (live hall, scripts) has stopped.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <thread>

class EmuCore;

class EmuUdpServer {
 public:
  explicit EmuUdpServer(EmuCore& core);
  ~EmuUdpServer();
  EmuUdpServer(const EmuUdpServer&) = delete;
  EmuUdpServer& operator=(const EmuUdpServer&) = delete;

  // Binds address:port (port 0: any free port) and starts the reader. False on failure, with
  // the reason in LastError().
  bool Start(const std::string& address = "127.0.0.1", uint16_t port = 0);
  uint16_t Port() const { return port_; }
  void Stop();
  std::string LastError() const { return error_; }

 private:
  void Loop();
  void Send(const uint8_t* data, size_t len);

  EmuCore& core_;
  int socket_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> running_{false};
  std::thread thread_;
  std::mutex peerMutex_;
  sockaddr_in peer_{};
  bool hasPeer_ = false;
  std::string error_;
};
