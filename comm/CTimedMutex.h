#pragma once
// A mutex that can be waited for with a deadline, built on a plain mutex and a condition
// variable. std::timed_mutex locks through pthread_mutex_clocklock, which ThreadSanitizer does not
// see, so every unlock of the send lock read as "unlock of an unlocked mutex" and the ordering it
// gives was lost to the checker; this one is visible to it. Meets the TimedLockable requirements,
// so std::unique_lock works with it.
#include <chrono>
#include <condition_variable>
#include <mutex>

class CTimedMutex {
 public:
  void lock() {
    std::unique_lock<std::mutex> guard(mutex_);
    released_.wait(guard, [this] { return !held_; });
    held_ = true;
  }
  bool try_lock() {
    std::lock_guard<std::mutex> guard(mutex_);
    if (held_) return false;
    held_ = true;
    return true;
  }
  template <class Clock, class Duration>
  bool try_lock_until(const std::chrono::time_point<Clock, Duration>& deadline) {
    std::unique_lock<std::mutex> guard(mutex_);
    if (!released_.wait_until(guard, deadline, [this] { return !held_; })) return false;
    held_ = true;
    return true;
  }
  template <class Rep, class Period>
  bool try_lock_for(const std::chrono::duration<Rep, Period>& timeout) {
    return try_lock_until(std::chrono::steady_clock::now() + timeout);
  }
  void unlock() {
    {
      std::lock_guard<std::mutex> guard(mutex_);
      held_ = false;
    }
    released_.notify_one();
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool held_ = false;
};
