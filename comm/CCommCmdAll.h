#pragma once
// The engine the program holds: every interface kind, including the network link ("TCP",
// a UDP socket connected to the central unit; the argument is the network password as UTF-8).
#include <cstdint>

#include "comm/CCommCmdHid.h"
#include "comm/CSocketComm.h"

class CCommCmdAll : public CCommCmdHid {
 public:
  static constexpr int kHandshakeTries = 3;
  static constexpr int kNetHandshakeTimeoutMs = 2000;
  static constexpr int kNetLoginTimeoutMs = 1000;
  static constexpr int kNetPasswordBytes = 6;

  CCommCmdAll();
  ~CCommCmdAll() override;

  // The central unit's address and port from the login settings.
  void SetNetPeer(const uint8_t ip[4], uint16_t port);

  int Open(const char* name, const void* arg, int argLen, uint8_t* reply, int replyCap,
           INotifyTarget* notify) override;
  int Write(const uint8_t* bytes, int len, int timeoutMs) override;
  INotifyTarget* SetNotifyWindow(INotifyTarget* target) override;

  uint16_t LocalNetPort() const { return socket_.LocalPort(); }

 protected:
  void CloseTransport() override;
  bool ChunksAreWholeFrames() const override;
  // A thread waiting for a reply reads the socket itself: whichever of it and the socket's
  // reader gets the datagram handles it, so the reply seldom has to be handed over.
  void AwaitReply(std::unique_lock<std::mutex>& lock, Clock::time_point until) override;
  void WakeReplyWaiter() override;
  void DrainInput() override;

 private:
  int OpenNet(const char* name, const void* arg, int argLen, uint8_t* reply, int replyCap,
              INotifyTarget* notify);

  // Datagrams are handled on the socket's reader thread, which wakes the waiting caller itself.
  class Sink : public IChunkSink {
   public:
    explicit Sink(CCommCmdAll& engine) : engine_(engine) {}
    void OnChunk(const uint8_t* bytes, int len) override { engine_.ReceiveChunk(bytes, len); }

   private:
    CCommCmdAll& engine_;
  };

  uint8_t peerIp_[4] = {127, 0, 0, 1};
  uint16_t peerPort_ = 6000;
  Sink sink_{*this};  // outlives the socket's reader
  int wakeFd_ = -1;   // an eventfd: another thread took the reply a waiter polls for
  CSocketCmdMt socket_;
};
