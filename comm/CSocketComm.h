#pragma once
// UDP transport: a datagram socket bound to any local address (port chosen by the system) and
// connected to the central unit, so datagrams from any other sender are dropped by the system.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <netinet/in.h>

#include "comm/CThread.h"

class CSocketComm {
 public:
  static constexpr int kReceiveBytes = 260;
  static constexpr int kEventReadFailed = 2;

  CSocketComm();
  virtual ~CSocketComm();
  CSocketComm(const CSocketComm&) = delete;
  CSocketComm& operator=(const CSocketComm&) = delete;

  // address: dotted IPv4 or a host name; port: decimal or a service name.
  bool Connect(const char* address, const char* port);
  // Waits up to timeoutMs (-1: no limit) for writability, then sends one datagram.
  // Bytes sent, 0 when not writable in time, -1 on an error or when closed.
  int SendData(const uint8_t* bytes, int len, int timeoutMs);
  void Disconnect();

  bool IsConnected() const { return fd_.load() >= 0; }
  int Handle() const { return fd_.load(); }
  uint16_t LocalPort() const;
  const sockaddr_in& PeerAddress() const { return peer_; }

  static bool ResolveAddress(const char* address, in_addr* out);
  static bool ResolvePort(const char* port, uint16_t* out);

 protected:
  virtual void OnData(const uint8_t* /*bytes*/, int /*len*/) {}
  virtual void OnEvent(int /*code*/, const sockaddr_in& /*peer*/) {}

 private:
  void ReaderLoop();

  std::atomic<int> fd_{-1};
  sockaddr_in peer_{};
  CThread reader_{"Socket Reader"};
};

class CDynQueue;
class INotifyTarget;
#include "comm/IChunkSink.h"
#include "comm/ISetRecQueuePtr.h"

// Forwards every datagram to the engine's raw receive queue, or hands it to a sink on the reader
// thread when one is set; read errors are posted as UM_SOCKET_EVENT (wParam code, lParam this
// object).
class CSocketCmdMt : public CSocketComm, public ISetRecQueuePtr {
 public:
  ~CSocketCmdMt() override;
  void SetRecQueuePtr(CDynQueue* queue) override { queue_.store(queue); }
  void SetNotifyWindow(INotifyTarget* target) { notify_.store(target); }
  void SetChunkSink(IChunkSink* sink) { sink_.store(sink); }

 protected:
  void OnData(const uint8_t* bytes, int len) override;
  void OnEvent(int code, const sockaddr_in& peer) override;

 private:
  std::atomic<CDynQueue*> queue_{nullptr};
  std::atomic<IChunkSink*> sink_{nullptr};
  std::atomic<INotifyTarget*> notify_{nullptr};
};
