#pragma once
// One program per database: an advisory lock (flock) on the file "<database>.lock" beside it,
// held for the program's life. The kernel drops the lock with the process, so a lock file left
// by a process that died blocks nobody; the file itself is kept (removing it would let two
// programs lock two different files of one name).
#include <string>

class CDatabaseLock {
 public:
  enum class Result { Locked, HeldByOther, Unavailable };

  CDatabaseLock() = default;
  ~CDatabaseLock() { Release(); }
  CDatabaseLock(const CDatabaseLock&) = delete;
  CDatabaseLock& operator=(const CDatabaseLock&) = delete;

  // Takes the lock of the database at path. HeldByOther: *holder is the process that holds it
  // (0 when it did not say). Unavailable: the lock file cannot be made (a read-only folder).
  Result Acquire(const std::string& databasePath, long* holder = nullptr);
  void Release();
  bool Held() const { return fd_ >= 0; }

  static std::string LockFileName(const std::string& databasePath) {
    return databasePath + ".lock";
  }

 private:
  int fd_ = -1;
};
