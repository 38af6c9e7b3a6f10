/*
 * Carries datagrams between a UDP socket and the core. A reader thread notes who sent each
 * datagram, resets the session when that address or port changes, and feeds the bytes to the core,
 * whose output returns through the callback that Start installs. The peer is shared between the
 * reader and sending threads under its own mutex.
 */
#include "emulator/EmuUdpServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "emulator/EmuCore.h"

EmuUdpServer::EmuUdpServer(EmuCore& core) : core_(core) {}

EmuUdpServer::~EmuUdpServer() { Stop(); }

bool EmuUdpServer::Start(const std::string& address, uint16_t port) {
  if (running_) return true;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(port);
  if (inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1) {
    error_ = "not an IPv4 address: " + address;
    return false;
  }
  socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) {
    error_ = std::string("socket: ") + std::strerror(errno);
    return false;
  }
  if (::bind(socket_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
    error_ = "bind " + address + ":" + std::to_string(port) + ": " + std::strerror(errno);
    ::close(socket_);
    socket_ = -1;
    return false;
  }
  // With port 0 the system picks the port at bind, so the real number is read back for Port().
  socklen_t len = sizeof local;
  ::getsockname(socket_, reinterpret_cast<sockaddr*>(&local), &len);
  port_ = ntohs(local.sin_port);
  // Installed before the reader starts, so that the first datagram can already be answered.
  core_.SetOutput([this](const uint8_t* data, size_t n) { Send(data, n); });
  running_ = true;
  thread_ = std::thread([this] { Loop(); });
  return true;
}

void EmuUdpServer::Stop() {
  // The exchange lets one caller alone do the teardown; later calls return at once.
  if (!running_.exchange(false)) return;
  if (thread_.joinable()) thread_.join();  // the reader re-checks the flag every 100 ms
  core_.SetOutput(nullptr);
  // Under the peer lock, so that a send from another thread never meets a closed descriptor.
  std::lock_guard lock(peerMutex_);
  hasPeer_ = false;
  ::close(socket_);
  socket_ = -1;
}

void EmuUdpServer::Send(const uint8_t* data, size_t len) {
  std::lock_guard lock(peerMutex_);
  if (!hasPeer_ || socket_ < 0) return;  // nobody to talk to (yet)
  ::sendto(socket_, data, len, MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&peer_), sizeof peer_);
}

void EmuUdpServer::Loop() {
  uint8_t buf[2048];
  while (running_) {
    pollfd p{socket_, POLLIN, 0};
    int r = ::poll(&p, 1, 100);
    if (r <= 0) continue;
    sockaddr_in from{};
    socklen_t fromLen = sizeof from;
    ssize_t n =
        ::recvfrom(socket_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
    if (n < 0) continue;
    bool newPeer;
    {
      std::lock_guard lock(peerMutex_);
      newPeer = !hasPeer_ || from.sin_addr.s_addr != peer_.sin_addr.s_addr ||
                from.sin_port != peer_.sin_port;
      // Stored before the core sees the datagram, so that replies go to this sender.
      peer_ = from;
      hasPeer_ = true;
    }
    // Both core calls run after the peer lock is released, because output sent during them enters
    // Send, which takes the same non-recursive mutex.
    if (newPeer) core_.ResetSession();  // a new program instance logs in again
    core_.Input(buf, static_cast<size_t>(n));
  }
}
