/*
 * Calls to post append to one list under a mutex and wake waiting threads. WaitFor and Count look
 * through that list by message and wParam, ignoring lParam. Entries are never removed, so counts
 * cover the object's whole life.
 */
#pragma once
// A notify target that records what the engine posts and lets a test wait for a message.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "comm/INotifyTarget.h"

struct PostedMessage {
  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
};

class RecordingTarget : public INotifyTarget {
 public:
  void post(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
    std::lock_guard<std::mutex> lock(mutex_);
    posted_.push_back({message, wParam, lParam});
    cv_.notify_all();
  }
  bool WaitFor(uint32_t message, uintptr_t wParam, int timeoutMs = 10000) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate is checked before sleeping, so a message posted earlier succeeds at once; a
    // timeout gives false.
    return cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                        [&] { return CountLocked(message, wParam) > 0; });
  }
  int Count(uint32_t message, uintptr_t wParam) {
    std::lock_guard<std::mutex> lock(mutex_);
    return CountLocked(message, wParam);
  }

 private:
  // Callers must already hold mutex_, which is not recursive.
  int CountLocked(uint32_t message, uintptr_t wParam) const {
    int n = 0;
    for (const auto& p : posted_) n += (p.message == message && p.wParam == wParam);
    return n;
  }
  std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<PostedMessage> posted_;
};
