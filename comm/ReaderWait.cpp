/*
 * Polls fd once and sorts the outcome; a cleared running flag takes precedence over both waiting
 * input and a failed poll.
 */
#include "comm/ReaderWait.h"

#include <cerrno>
#include <poll.h>

ReaderWait WaitForInput(int fd, int waitMs, const std::atomic<bool>& running, short* revents,
                        int* error) {
  pollfd p{fd, POLLIN, 0};
  const int ready = poll(&p, 1, waitMs);
  // Saved at once, before other code can overwrite errno.
  const int pollError = errno;
  *revents = p.revents;
  *error = 0;
  if (!running) return ReaderWait::kStopped;
  if (ready < 0) {
    if (pollError == EINTR) return ReaderWait::kIdle;
    *error = pollError;
    return ReaderWait::kFailed;
  }
  return ready == 0 ? ReaderWait::kIdle : ReaderWait::kReadable;
}
