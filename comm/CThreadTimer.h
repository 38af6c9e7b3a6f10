#pragma once
// A thread that calls a callback periodically, one call at a time, on its own thread.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "comm/CThread.h"

class CThreadTimer {
 public:
  using Callback = void (*)(void* arg);

  explicit CThreadTimer(const char* name = "");
  virtual ~CThreadTimer();

  bool Start();  // true when the wait thread runs (true at once if it already runs)
  // Arms the timer: the first tick is due immediately, then one every periodMs.
  bool SetPeriodic(int periodMs, Callback cb, void* arg);
  bool SetPeriodic(int periodMs, std::function<void()> cb);
  void Cancel();  // disarms; the thread keeps waiting
  void Stop();    // cancels and stops the thread (grace 100 ms)

 protected:
  virtual void OnTick();

 private:
  void Loop();

  CThread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::function<void()> callback_;
  std::chrono::milliseconds period_{0};
  std::chrono::steady_clock::time_point nextDue_{};
  bool armed_ = false;
  bool stop_ = false;
};
