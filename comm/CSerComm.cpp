/*
 * Drives a Linux serial device with a background reader. OpenPort locks and configures the device,
 * takes the error counters as a baseline and starts ReaderLoop, which collects waiting bytes in
 * receiveQueue_ and then calls OnReceived on the same thread. CSerMt overrides that step to
 * regroup the bytes for the engine's queue. WritePort runs on the caller's thread under
 * writeLock_, which Close also takes before it closes the descriptor. A lost device is reported
 * through notify_, and the port remains open until Close.
 */
#include "comm/CSerComm.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "comm/ReaderWait.h"
#include "comm/WindowMessages.h"

namespace {
constexpr int kReaderWaitMs = 100;  // the reader re-checks its flag this often
constexpr int kReaderGraceMs = 100;
constexpr int kWriteTimeoutMs = 1000;  // as the port's write time-outs are set

// An unlisted rate gives 0, which Setup treats as a failure.
speed_t SpeedOf(int baud) {
  switch (baud) {
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    default:
      return 0;
  }
}
}  // namespace

CSerComm::CSerComm() = default;

CSerComm::~CSerComm() { Close(); }

// Port numbers start at 1 and the device names at 0, so port 1 is /dev/ttyS0.
std::string CSerComm::DefaultDevicePath(int portNumber) {
  return "/dev/ttyS" + std::to_string(portNumber - 1);
}

void CSerComm::SetDevicePath(int portNumber, const std::string& path) {
  std::lock_guard<std::mutex> lock(mapLock_);
  if (path.empty()) {
    paths_.erase(portNumber);
  } else {
    paths_[portNumber] = path;
  }
}

std::string CSerComm::DevicePath(int portNumber) const {
  std::lock_guard<std::mutex> lock(mapLock_);
  auto it = paths_.find(portNumber);
  return it != paths_.end() ? it->second : DefaultDevicePath(portNumber);
}

int CSerComm::OpenPort(int portNumber, int baud) {
  if (portNumber < 1 || portNumber > kMaxPortNumber) return -2;
  Close();
  portNumber_ = portNumber;
  deviceName_ = DevicePath(portNumber);
  // O_NONBLOCK keeps open from waiting for a carrier signal, and O_NOCTTY keeps the line from
  // becoming the program's controlling terminal.
  int fd = open(deviceName_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno ? errno : ENODEV;
  // Exclusive use: a port another program holds (by lock) is refused as busy, and further
  // opens of ours are refused by the terminal layer.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int error = (errno == EWOULDBLOCK) ? EBUSY : errno;
    close(fd);
    return error;
  }
  ioctl(fd, TIOCEXCL);
  // Stored before Setup, which reads fd_, and so that the Close on the failure paths finds the
  // descriptor.
  fd_ = fd;
  if (!Setup(baud)) {
    Close();
    return -1;
  }
  serial_icounter_struct counters{};
  haveCounters_ = ioctl(fd, TIOCGICOUNT, &counters) == 0;
  // The driver's counters may already hold old errors. Without this baseline the first check would
  // discard good input because of them.
  lastErrorCount_ =
      counters.frame + counters.overrun + counters.parity + counters.brk + counters.buf_overrun;
  receiveQueue_.Clear();
  if (!reader_.Start([this] { ReaderLoop(); })) {
    Close();
    return -1;
  }
  return 0;
}

bool CSerComm::Setup(int baud) {
  const int fd = fd_.load();
  termios tio{};
  if (tcgetattr(fd, &tio) != 0) return false;
  cfmakeraw(&tio);
  // Eight data bits, no parity, one stop bit and no hardware flow control. CLOCAL makes the line
  // ignore the modem control signals.
  tio.c_cflag &= ~(CSTOPB | PARENB | CSIZE | CRTSCTS);
  tio.c_cflag |= CS8 | CLOCAL | CREAD;
  tio.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
  // With both values 0 a read returns at once with whatever is there; the waiting is done by poll.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  speed_t speed = SpeedOf(baud);
  if (!speed || cfsetispeed(&tio, speed) != 0 || cfsetospeed(&tio, speed) != 0) return false;
  if (tcsetattr(fd, TCSANOW, &tio) != 0) return false;
  // Drops bytes that were received or left unsent before these settings took effect.
  tcflush(fd, TCIOFLUSH);
  return true;
}

// True when framing, overrun, parity or break errors were counted since the last call.
// Lines without counters (pseudo-terminals) report none.
bool CSerComm::LineErrorSinceLastCheck() {
  if (!haveCounters_) return false;
  serial_icounter_struct counters{};
  if (ioctl(fd_.load(), TIOCGICOUNT, &counters) != 0) return false;
  int total =
      counters.frame + counters.overrun + counters.parity + counters.brk + counters.buf_overrun;
  bool changed = total != lastErrorCount_;
  lastErrorCount_ = total;
  return changed;
}

int CSerComm::WritePort(const uint8_t* bytes, int len) {
  if (!bytes || len <= 0) return 0;
  // Held for the whole message, so two writers cannot mix their bytes and Close cannot close the
  // descriptor during a write.
  std::lock_guard<std::mutex> lock(writeLock_);
  const int fd = fd_.load();
  if (fd < 0) return -1;
  int done = 0;
  auto lastProgress = std::chrono::steady_clock::now();
  while (done < len) {
    ssize_t n = write(fd, bytes + done, size_t(len - done));
    if (n > 0) {
      done += int(n);
      lastProgress = std::chrono::steady_clock::now();
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A line that takes nothing for the write time-out has stalled (a device that stopped
      // reading): give up with what got out, so the sender is never stuck for good.
      const auto stalled = std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::steady_clock::now() - lastProgress);
      // Counted from the last progress, not from the start: after 400 ms without progress poll
      // waits up to 600 ms more, while a slow line that keeps taking bytes may need longer than a
      // second in total.
      const int left = kWriteTimeoutMs - int(stalled.count());
      if (left <= 0) return done;
      pollfd p{fd, POLLOUT, 0};
      int ready = poll(&p, 1, left);
      if (ready > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) return -1;
      if (fd_.load() < 0) return -1;
      continue;
    }
    if (n < 0 && (errno == EIO || errno == ENXIO || errno == ENODEV)) {
      OnDeviceLost(errno);
      // Reports failure even if part of the message went out, unlike a stall, which returns the
      // partial count.
      return -1;
    }
    return done;  // an ordinary failure: what got out so far (0 when nothing)
  }
  return done;
}

int CSerComm::ReadPort(uint8_t* buf, int len, int timeoutMs) {
  const int fd = fd_.load();
  if (fd < 0) return -1;
  if (!buf || len <= 0) return 0;
  // Checked before reading, because the counters do not tell which of the waiting bytes are
  // damaged.
  if (LineErrorSinceLastCheck()) {
    tcflush(fd, TCIFLUSH);  // bytes that came with a line error are discarded with the rest
    return 0;
  }
  pollfd p{fd, POLLIN, 0};
  int ready = poll(&p, 1, timeoutMs < 0 ? -1 : timeoutMs);
  if (ready <= 0) return 0;
  // A hang-up can arrive together with unread input. As long as POLLIN is set the data is read
  // first.
  if (!(p.revents & POLLIN) && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) return -1;
  ssize_t n = read(fd, buf, size_t(len));
  if (n > 0) return int(n);
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
  return -1;
}

void CSerComm::Close() {
  const int fd = fd_.load();
  // Discards unsent output, since closing a terminal can otherwise wait for it to drain.
  if (fd >= 0) tcflush(fd, TCOFLUSH);
  // The reader is stopped before the descriptor is closed: the system could give the same number
  // to another file while the reader still uses it.
  reader_.Stop(kReaderGraceMs);
  {
    std::lock_guard<std::mutex> lock(writeLock_);
    // The exchange leaves -1 behind, so a repeated Close has nothing to close.
    int old = fd_.exchange(-1);
    if (old >= 0) {
      ioctl(old, TIOCNXCL);
      close(old);
    }
  }
  notify_.store(nullptr);
  receiveQueue_.Clear();
}

void CSerComm::OnDeviceLost(int errorWord) {
  // Loaded once into a local, so a change of notify_ between the test and the call cannot turn the
  // pointer into null. This runs on the reader thread or on a writer's thread.
  if (INotifyTarget* target = notify_.load()) {
    target->post(UM_SERIAL_DEVICE_LOST, uintptr_t(portNumber_), intptr_t(errorWord));
  }
}

// The base version takes the announced bytes off the queue and drops them, which makes room for
// the next batch.
void CSerComm::OnReceived(int count) {
  uint8_t piece[128];
  while (count > 0) {
    int got = receiveQueue_.Pop(0, piece, sizeof piece);
    if (got <= 0) break;
    count -= got;
  }
}

void CSerComm::ReaderLoop() {
  const auto& running = reader_.RunningFlag();
  uint8_t piece[kPieceBytes];
  while (running) {
    const int fd = fd_.load();
    if (fd < 0) break;
    short revents = 0;
    int error = 0;
    const ReaderWait wait = WaitForInput(fd, kReaderWaitMs, running, &revents, &error);
    if (wait == ReaderWait::kStopped) break;
    // An idle wait goes back to the loop condition, where a stop request is noticed.
    if (wait == ReaderWait::kIdle) continue;
    if (wait == ReaderWait::kFailed) {
      OnDeviceLost(error);
      break;
    }
    if (!(revents & POLLIN) && (revents & (POLLHUP | POLLERR | POLLNVAL))) {
      OnDeviceLost(EIO);  // the device is no longer connected
      break;
    }
    if (LineErrorSinceLastCheck()) {
      tcflush(fd, TCIFLUSH);
      continue;
    }
    int waiting = 0;
    // When FIONREAD gives a count, the batch ends at what has already arrived. Reading on from an
    // empty line could return 0, which the loop below takes for a lost device.
    if (ioctl(fd, FIONREAD, &waiting) != 0 || waiting <= 0) waiting = kPieceBytes;
    int queued = 0;
    bool lost = false;
    while (queued < waiting) {
      ssize_t n = read(fd, piece, std::min<size_t>(sizeof piece, size_t(waiting - queued)));
      if (n > 0) {
        if (!receiveQueue_.Push(piece, int(n))) break;
        queued += int(n);
        continue;
      }
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) break;
      lost = true;  // 0 or EIO: the other end is gone
      break;
    }
    // Bytes read before a loss are still delivered, ahead of the notice.
    if (queued > 0) OnReceived(queued);
    if (lost) {
      OnDeviceLost(EIO);
      break;
    }
  }
}

// Stops the reader while queue_ still exists; the base destructor would run after it is gone.
CSerMt::~CSerMt() { Close(); }

void CSerMt::OnReceived(int count) {
  CDynQueue* queue = queue_.load();
  const int slot = queue ? queue->SlotSize() : 0;
  // Push refuses a block longer than the slot, so chunks are capped at the slot size. If that is
  // 132 and kMaxChunk is no smaller, 300 bytes go out as 132, 132 and 36. The cuts follow size and
  // arrival, not frame boundaries.
  const int chunkCap = slot > 0 ? std::min(kMaxChunk, slot) : kMaxChunk;
  uint8_t chunk[kMaxChunk];
  uint8_t piece[128];
  int filled = 0;
  while (count > 0) {
    int got = receiveQueue_.Pop(1000, piece, sizeof piece);
    if (got <= 0) break;
    count -= got;
    for (int i = 0; i < got; ++i) {
      chunk[filled++] = piece[i];
      if (filled == chunkCap) {
        if (queue) queue->Push(chunk, filled);
        filled = 0;
      }
    }
  }
  // The remainder is passed on at once instead of waiting for more bytes to fill the chunk.
  // Without a queue the bytes are drained and dropped.
  if (filled > 0 && queue) queue->Push(chunk, filled);
}
