/*
 * Reads a whole file into a string, in chunks of up to 64 KiB, while holding a byte limit, and
 * turns each way this can fail into an enum value with an English phrase for it. The type and size
 * checks use the opened descriptor, so the file tested is the file read. With any result but Ok
 * the output string is left empty.
 */
#include "data/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

RegularFileRead ReadRegularFile(const std::string& path, std::size_t limit, std::string& out) {
  out.clear();
  // Non-blocking: opening a pipe without a writer would otherwise wait for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return RegularFileRead::CannotOpen;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return RegularFileRead::NotRegularFile;
  }
  if (st.st_size > 0 && std::size_t(st.st_size) > limit) {
    ::close(fd);
    return RegularFileRead::TooLarge;
  }
  constexpr std::size_t kChunk = 64 * 1024;
  RegularFileRead result = RegularFileRead::Ok;
  for (;;) {
    // With a limit of 100 the first round asks for min(65536, 101) bytes; a file of exactly 100
    // fills 100, and the next round asks for 1 and gets 0, the end. A larger total leaves the
    // loop, so want is at least 1 here.
    const std::size_t at = out.size();
    // One byte past the limit tells a file that is too large from one that is exactly full.
    const std::size_t want = std::min(kChunk, limit + 1 - at);
    out.resize(at + want);
    const ssize_t n = ::read(fd, out.data() + at, want);
    if (n < 0 && errno == EINTR) {
      out.resize(at);
      continue;
    }
    if (n < 0) {
      result = RegularFileRead::ReadFailed;
      out.resize(at);
      break;
    }
    out.resize(at + std::size_t(n));
    if (n == 0) break;
    if (out.size() > limit) {
      result = RegularFileRead::TooLarge;
      break;
    }
  }
  ::close(fd);
  if (result != RegularFileRead::Ok) {
    out.clear();
    out.shrink_to_fit();
  }
  return result;
}

const char* RegularFileReadText(RegularFileRead result) {
  switch (result) {
    case RegularFileRead::Ok:
      return "";
    case RegularFileRead::CannotOpen:
      return "the file cannot be opened";
    case RegularFileRead::NotRegularFile:
      return "not a regular file (a folder, a device or a pipe)";
    case RegularFileRead::TooLarge:
      return "the file is too large";
    case RegularFileRead::ReadFailed:
      return "the file cannot be read";
  }
  return "";
}
