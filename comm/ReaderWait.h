#pragma once
// One bounded wait for input on a transport's reader thread (serial port, UDP socket).
#include <atomic>

enum class ReaderWait {
  kStopped,   // the thread was asked to stop while it waited
  kIdle,      // nothing yet (the wait ran out, or a signal broke it): wait again
  kReadable,  // input, or a hang-up or error condition, is waiting; see *revents
  kFailed,    // the wait itself failed; *error holds errno
};

// Waits at most waitMs for fd to become readable. The running flag is read after the wait, so
// a stop asked for during it is seen before the descriptor is touched again.
ReaderWait WaitForInput(int fd, int waitMs, const std::atomic<bool>& running, short* revents,
                        int* error);
