#include "data/CDatabaseLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {
long ReadHolder(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  char* end = nullptr;
  const long pid = std::strtol(text, &end, 10);
  return pid > 0 ? pid : 0;
}
}  // namespace

CDatabaseLock::Result CDatabaseLock::Acquire(const std::string& databasePath, long* holder) {
  if (holder) *holder = 0;
  Release();
  // Not through a link: the lock file is ours, beside the database.
  const int fd =
      ::open(LockFileName(databasePath).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return Result::Unavailable;
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const bool busy = errno == EWOULDBLOCK;
    if (busy && holder) *holder = ReadHolder(fd);
    ::close(fd);
    return busy ? Result::HeldByOther : Result::Unavailable;
  }
  // The holder's number, for the refusal the next start shows.
  const std::string pid = std::to_string(long(::getpid())) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
  fd_ = fd;
  return Result::Locked;
}

void CDatabaseLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // drops the lock
  fd_ = -1;
}
