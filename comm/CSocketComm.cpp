#include "comm/CSocketComm.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "comm/CDynQueue.h"
#include "comm/INotifyTarget.h"
#include "comm/ReaderWait.h"
#include "comm/WindowMessages.h"

namespace {
constexpr int kReaderWaitMs = 100;  // the reader re-checks its flag this often
constexpr int kReaderGraceMs = 1000;
}  // namespace

CSocketComm::CSocketComm() = default;

CSocketComm::~CSocketComm() { Disconnect(); }

bool CSocketComm::ResolveAddress(const char* address, in_addr* out) {
  if (!address || !*address || !out) return false;
  if (inet_pton(AF_INET, address, out) == 1) return true;
  if (std::strcmp(address, "255.255.255.255") == 0) return false;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(address, nullptr, &hints, &found) != 0 || !found) return false;
  *out = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return true;
}

bool CSocketComm::ResolvePort(const char* port, uint16_t* out) {
  if (!port || !*port || !out) return false;
  if (*port >= '0' && *port <= '9') {
    char* end = nullptr;
    long n = std::strtol(port, &end, 10);
    if (*end != '\0' || n < 0 || n > 65535) return false;
    *out = uint16_t(n);
    return true;
  }
  servent* service = getservbyname(port, "udp");
  if (!service) return false;
  *out = ntohs(uint16_t(service->s_port));
  return true;
}

bool CSocketComm::Connect(const char* address, const char* port) {
  Disconnect();
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  uint16_t portNumber = 0;
  if (!ResolveAddress(address, &peer.sin_addr) || !ResolvePort(port, &portNumber)) return false;
  peer.sin_port = htons(portNumber);

  int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // Any local address, port chosen by the system: the host name's first address is often a
  // loopback alias that cannot reach a device.
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  local.sin_port = 0;
  // Connected, so the system drops datagrams from any other sender.
  if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0) {
    close(fd);
    return false;
  }
  peer_ = peer;
  fd_ = fd;
  if (!reader_.Start([this] { ReaderLoop(); })) {
    Disconnect();
    return false;
  }
  return true;
}

uint16_t CSocketComm::LocalPort() const {
  int fd = fd_.load();
  if (fd < 0) return 0;
  sockaddr_in local{};
  socklen_t len = sizeof local;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) != 0) return 0;
  return ntohs(local.sin_port);
}

int CSocketComm::SendData(const uint8_t* bytes, int len, int timeoutMs) {
  int fd = fd_.load();
  if (fd < 0 || !bytes || len <= 0) return -1;
  auto sendOnce = [&] {
    ssize_t n;
    do {
      n = send(fd, bytes, size_t(len), MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    // A refused earlier datagram (peer port unreachable) is reported on the next call; the
    // socket itself is still good, so try once more.
    if (n < 0 && errno == ECONNREFUSED)
      n = send(fd, bytes, size_t(len), MSG_NOSIGNAL | MSG_DONTWAIT);
    return n;
  };
  // A datagram socket is nearly always writable: send at once, and wait only when it is not.
  ssize_t sent = sendOnce();
  if (sent >= 0) return int(sent);
  if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
  pollfd p{fd, POLLOUT, 0};
  int ready;
  do {
    ready = poll(&p, 1, timeoutMs < 0 ? -1 : timeoutMs);
  } while (ready < 0 && errno == EINTR);
  if (ready < 0) return -1;
  if (ready == 0 || !(p.revents & POLLOUT)) return (p.revents & (POLLERR | POLLNVAL)) ? -1 : 0;
  sent = sendOnce();
  return sent < 0 ? -1 : int(sent);
}

void CSocketComm::Disconnect() {
  int fd = fd_.load();
  if (fd < 0 && !reader_.IsRunning()) return;
  if (fd >= 0) shutdown(fd, SHUT_RDWR);
  reader_.Stop(kReaderGraceMs);
  // Closed only after the reader is gone, so no thread ever uses a recycled descriptor.
  fd = fd_.exchange(-1);
  if (fd >= 0) close(fd);
}

void CSocketComm::ReaderLoop() {
  uint8_t buffer[kReceiveBytes];
  bool inErrorStreak = false;
  const auto& running = reader_.RunningFlag();
  while (running) {
    int fd = fd_.load();
    if (fd < 0) break;
    short revents = 0;
    int error = 0;
    const ReaderWait wait = WaitForInput(fd, kReaderWaitMs, running, &revents, &error);
    if (wait == ReaderWait::kStopped) break;
    if (wait == ReaderWait::kIdle) continue;
    if (wait == ReaderWait::kFailed) {
      OnEvent(kEventReadFailed, peer_);
      break;
    }
    ssize_t got = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got > 0) {
      inErrorStreak = false;
      OnData(buffer, int(got));
      continue;
    }
    if (got == 0) {
      if (!running) break;
      continue;  // an empty datagram, or the socket was shut down
    }
    if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
    if (!running) break;
    if (errno == ECONNREFUSED) {
      // The peer's port was unreachable for an earlier datagram. The socket stays usable, so
      // keep reading (a central unit that starts later is then heard); report it once.
      if (!inErrorStreak) OnEvent(kEventReadFailed, peer_);
      inErrorStreak = true;
      continue;
    }
    OnEvent(kEventReadFailed, peer_);
    break;
  }
}

CSocketCmdMt::~CSocketCmdMt() { Disconnect(); }

void CSocketCmdMt::OnData(const uint8_t* bytes, int len) {
  if (IChunkSink* sink = sink_.load()) {
    sink->OnChunk(bytes, len);
    return;
  }
  CDynQueue* queue = queue_.load();
  if (!queue) return;
  // Only the first frame of a datagram is ever used, so an over-long datagram is cut to the
  // queue's slot rather than refused as a whole.
  int slot = queue->SlotSize();
  if (slot > 0 && len > slot) len = slot;
  queue->Push(bytes, len);
}

void CSocketCmdMt::OnEvent(int code, const sockaddr_in&) {
  if (INotifyTarget* target = notify_.load()) {
    target->post(UM_SOCKET_EVENT, uintptr_t(code), reinterpret_cast<intptr_t>(this));
  }
}
