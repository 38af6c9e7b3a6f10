#pragma once
// A small auto-reset event: Set wakes one waiter (or the next one to wait), Wait consumes it.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class CEvent {
 public:
  void Set() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      signalled_.store(true);
    }
    cv_.notify_one();
  }
  void Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    signalled_.store(false);
  }
  // timeoutMs < 0 waits without limit. True when the event was signalled (and is now reset).
  // spinUs: looks this long without sleeping first; a thread put to sleep takes tens of
  // microseconds to wake, as long as a whole loopback round trip.
  bool Wait(int timeoutMs, int spinUs = 0) {
    if (spinUs > 0 && timeoutMs != 0) {
      const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(spinUs);
      do {
        if (TryTake()) return true;
        std::this_thread::yield();
      } while (std::chrono::steady_clock::now() < end);
    }
    std::unique_lock<std::mutex> lock(mutex_);
    auto ready = [this] { return signalled_.load(); };
    if (timeoutMs < 0) {
      cv_.wait(lock, ready);
    } else if (!cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready)) {
      return false;
    }
    signalled_.store(false);
    return true;
  }

 private:
  bool TryTake() {
    bool expected = true;
    return signalled_.compare_exchange_strong(expected, false);
  }
  std::mutex mutex_;
  std::condition_variable cv_;
  std::atomic<bool> signalled_{false};
};
