#include "comm/CCommCmdAll.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "comm/CmdBuilder.h"
#include "comm/CmdDecoder.h"

namespace {
constexpr int kAwaitStepMs = 20;  // the longest a waiter polls before it looks at its state
constexpr int kDrainMax = 64;     // datagrams taken in before a write at most
}  // namespace

CCommCmdAll::CCommCmdAll() {
  SetCommandTimeout(zelproto::kCmdNetLogin, kNetLoginTimeoutMs);
  wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

CCommCmdAll::~CCommCmdAll() {
  Close();
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

void CCommCmdAll::AwaitReply(std::unique_lock<std::mutex>& lock, Clock::time_point until) {
  const int fd = socket_.Handle();
  if (Kind() != kLinkNet || wakeFd_ < 0 || fd < 0) {
    CCommCmdBase::AwaitReply(lock, until);
    return;
  }
  lock.unlock();
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
  pollfd p[2] = {{fd, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
  if (::poll(p, 2, int(std::clamp<int64_t>(left, 0, kAwaitStepMs))) > 0) {
    if (p[1].revents & POLLIN) {
      uint64_t count = 0;
      if (::read(wakeFd_, &count, sizeof count) < 0 && errno != EAGAIN) count = 0;
    }
    if (p[0].revents & POLLIN) {
      uint8_t buffer[CSocketComm::kReceiveBytes];
      const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
      if (got > 0) ReceiveChunk(buffer, int(got));  // else the reader took it
    }
  }
  lock.lock();
}

void CCommCmdAll::DrainInput() {
  const int fd = socket_.Handle();
  if (Kind() != kLinkNet || fd < 0) return;
  uint8_t buffer[CSocketComm::kReceiveBytes];
  for (int i = 0; i < kDrainMax; ++i) {
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got <= 0) break;
    ReceiveChunk(buffer, int(got));
  }
}

void CCommCmdAll::WakeReplyWaiter() {
  if (wakeFd_ < 0) return;
  const uint64_t one = 1;
  if (::write(wakeFd_, &one, sizeof one) < 0) return;  // the count is full: a wake is pending
}

void CCommCmdAll::SetNetPeer(const uint8_t ip[4], uint16_t port) {
  if (ip) std::memcpy(peerIp_, ip, sizeof peerIp_);
  peerPort_ = port;
}

int CCommCmdAll::Open(const char* name, const void* arg, int argLen, uint8_t* reply, int replyCap,
                      INotifyTarget* notify) {
  if (!name || std::strncmp(name, "TCP", 3) != 0) {
    return CCommCmdHid::Open(name, arg, argLen, reply, replyCap, notify);
  }
  return OpenNet(name, arg, argLen, reply, replyCap, notify);
}

int CCommCmdAll::OpenNet(const char* name, const void* arg, int argLen, uint8_t* reply,
                         int replyCap, INotifyTarget* notify) {
  Close();
  SetDefaultTimeout(2000);
  InitQueues(1024, 1028);
  int result = StartWorkers(name, notify);
  if (result != kOpenOk) return result;
  StoreOpenArgument(arg, argLen);
  SetKind(kLinkNet);

  char address[32];
  char port[16];
  std::snprintf(address, sizeof address, "%d.%d.%d.%d", peerIp_[0], peerIp_[1], peerIp_[2],
                peerIp_[3]);
  std::snprintf(port, sizeof port, "%d", peerPort_);
  socket_.SetRecQueuePtr(&RawQueue());
  socket_.SetChunkSink(&sink_);
  socket_.SetNotifyWindow(notify);
  if (!socket_.Connect(address, port)) {
    Close();
    return kOpenNotFound;
  }
  // No socket options are set: no-delay means nothing for datagrams, "don't route" would make a
  // central unit behind a router unreachable, and zero-sized buffers on this system would drop
  // replies that arrive while the reader is busy.

  for (int attempt = 0; attempt < kHandshakeTries; ++attempt) {
    if (!Handshake(reply, replyCap, kNetHandshakeTimeoutMs)) continue;
    // The password travels as UTF-8 in a zero-filled 6-byte field. One that does not fit can
    // never be right, so it is refused here instead of being sent cut or as an empty field.
    const char* text = static_cast<const char*>(arg);
    size_t textLen = (text && argLen > 0) ? strnlen(text, size_t(argLen)) : 0;
    if (textLen > size_t(kNetPasswordBytes)) {
      Close();
      return kOpenPasswordRefused;
    }
    uint8_t password[kNetPasswordBytes] = {};
    if (textLen) std::memcpy(password, text, textLen);
    uint8_t frame[zelproto::kMaxFrameBytes];
    int len = zelcmd::BuildNetLogin(frame, password);
    uint8_t answer[zelproto::kParseBufferBytes] = {};
    int answerLen = 0;
    // Sent like any command (its own time-out per attempt, three attempts): a lost reply is no
    // answer, and only a reply that refuses the password means refused.
    int got = SendCmdEvenIfLost(frame, len, answer, &answerLen, -1);
    uint8_t status = 0;
    const bool wellFormed = zelcmd::DecodeStatusReply(answer, got, zelproto::kCmdNetLogin, &status);
    if (wellFormed && (status & zelproto::kStatusErrorMask) == 0) {
      ResetLinkState();
      return kOpenOk;
    }
    Close();
    return wellFormed ? kOpenPasswordRefused : kOpenNoHandshake;
  }
  Close();
  return kOpenNoHandshake;
}

int CCommCmdAll::Write(const uint8_t* bytes, int len, int timeoutMs) {
  if (Kind() != kLinkNet) return CCommCmdHid::Write(bytes, len, timeoutMs);
  int sent = socket_.SendData(bytes, len, timeoutMs);
  return sent > 0 ? sent : -1;
}

INotifyTarget* CCommCmdAll::SetNotifyWindow(INotifyTarget* target) {
  INotifyTarget* previous = CCommCmdHid::SetNotifyWindow(target);
  socket_.SetNotifyWindow(target);
  return previous;
}

bool CCommCmdAll::ChunksAreWholeFrames() const {
  return Kind() == kLinkNet || CCommCmdHid::ChunksAreWholeFrames();
}

void CCommCmdAll::CloseTransport() {
  socket_.Disconnect();
  CCommCmdHid::CloseTransport();
}
