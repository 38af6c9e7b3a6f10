/*
 * Calls a callback periodically on a worker thread: SetPeriodic arms the schedule, Loop sleeps
 * until the due time and then calls OnTick. Start and SetPeriodic may come in either order,
 * because Loop waits while nothing is armed. One mutex guards the callback, the schedule and both
 * flags, and it is free while the callback runs.
 */
#include "comm/CThreadTimer.h"

CThreadTimer::CThreadTimer(const char* name) : thread_(name) {}

CThreadTimer::~CThreadTimer() { Stop(); }

bool CThreadTimer::Start() {
  if (thread_.IsRunning()) return true;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Left set by an earlier Stop, this would end Loop at once.
    stop_ = false;
  }
  return thread_.Start([this] { Loop(); });
}

bool CThreadTimer::SetPeriodic(int periodMs, Callback cb, void* arg) {
  if (!cb) return false;
  return SetPeriodic(periodMs, [cb, arg] { cb(arg); });
}

bool CThreadTimer::SetPeriodic(int periodMs, std::function<void()> cb) {
  if (periodMs <= 0 || !cb) return false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    callback_ = std::move(cb);
    period_ = std::chrono::milliseconds(periodMs);
    nextDue_ = std::chrono::steady_clock::now();  // first tick at once
    armed_ = true;
  }
  wake_.notify_all();
  return true;
}

void CThreadTimer::Cancel() {
  std::lock_guard<std::mutex> lock(mutex_);
  armed_ = false;
}

void CThreadTimer::Stop() {
  Cancel();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.Stop(100);
}

void CThreadTimer::OnTick() {
  std::function<void()> cb;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Copied so that a concurrent SetPeriodic can replace callback_ during the call.
    cb = callback_;
  }
  if (cb) cb();
}

void CThreadTimer::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
    if (!armed_) {
      wake_.wait(lock, [this] { return stop_ || armed_; });
      continue;
    }
    if (wake_.wait_until(lock, nextDue_, [this] { return stop_ || !armed_; })) continue;
    // Due: schedule the next tick (missed ticks collapse into one, as a periodic timer does).
    auto now = std::chrono::steady_clock::now();
    // Counting from the old due time avoids drift: at 100 ms and due at 1000, waking at 1030 gives
    // 1100, but waking at 1350 gives 1450.
    nextDue_ += period_;
    if (nextDue_ <= now) nextDue_ = now + period_;
    lock.unlock();
    OnTick();
    lock.lock();
  }
}
