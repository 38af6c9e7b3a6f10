/*
 * Runs the engine over a serial port for names that start with "COM" and leaves other names to
 * CCommCmdBase. Open sets up queues and workers first, then the port, then the handshake, and
 * closes again if the port or the handshake fails. After that the link kind decides whether Write
 * and SetNotifyWindow reach serial_.
 */
#include "comm/CCommCmdSer.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
constexpr int kSerialBaud = 38400;

// "COM" followed by a decimal number; anything else (or no digits) gives 0.
int PortNumberOf(const char* name) {
  // The caller has already matched "COM", so this points at worst to the terminating zero.
  const char* digits = name + 3;
  if (*digits < '0' || *digits > '9') return 0;
  long n = 0;
  for (const char* p = digits; *p; ++p) {
    if (*p < '0' || *p > '9') return 0;
    n = n * 10 + (*p - '0');
    // Ends long before n could overflow, however many digits follow.
    if (n > 100000) return 0;
  }
  return int(n);
}
}  // namespace

CCommCmdSer::CCommCmdSer() = default;

CCommCmdSer::~CCommCmdSer() { Close(); }

void CCommCmdSer::SetSerialDevicePath(int portNumber, const std::string& path) {
  serial_.SetDevicePath(portNumber, path);
}

std::string CCommCmdSer::SerialDevicePath(int portNumber) const {
  return serial_.DevicePath(portNumber);
}

int CCommCmdSer::Open(const char* name, const void* arg, int argLen, uint8_t* reply, int replyCap,
                      INotifyTarget* notify) {
  if (!name || std::strncmp(name, "COM", 3) != 0) {
    return CCommCmdBase::Open(name, arg, argLen, reply, replyCap, notify);
  }
  Close();
  const int port = PortNumberOf(name);
  if (port <= 0 || port > CSerComm::kMaxPortNumber) return kOpenBadArgument;
  SetDefaultTimeout(100);
  InitQueues(128, 132);
  int result = StartWorkers(name, notify);
  if (result != kOpenOk) return result;
  // OpenPort starts the reader thread, so the queue must be known first or the earliest bytes
  // would be dropped.
  serial_.SetRecQueuePtr(&RawQueue());
  int error = serial_.OpenPort(port, kSerialBaud);
  if (error != 0) {
    Close();
    // OpenPort returns errno values or its own negative codes: EBUSY from a locked port becomes
    // access refused, while ENOENT or -1 becomes not found.
    return (error == EACCES || error == EBUSY || error == EPERM) ? kOpenAccessRefused
                                                                 : kOpenNotFound;
  }
  // Comes after OpenPort because OpenPort begins with a Close, which clears the notify target.
  serial_.SetNotifyWindow(notify);
  SetKind(kLinkSerial);
  if (!Handshake(reply, replyCap, -1)) {
    Close();
    return kOpenNoHandshake;
  }
  ResetLinkState();
  return kOpenOk;
}

int CCommCmdSer::Write(const uint8_t* bytes, int len, int timeoutMs) {
  if (Kind() != kLinkSerial) return CCommCmdBase::Write(bytes, len, timeoutMs);
  int written = serial_.WritePort(bytes, len);
  return written > 0 ? written : -1;
}

INotifyTarget* CCommCmdSer::SetNotifyWindow(INotifyTarget* target) {
  INotifyTarget* previous = CCommCmdBase::SetNotifyWindow(target);
  if (Kind() == kLinkSerial) serial_.SetNotifyWindow(target);
  return previous;
}

void CCommCmdSer::CloseTransport() {
  serial_.Close();
  CCommCmdBase::CloseTransport();
}
