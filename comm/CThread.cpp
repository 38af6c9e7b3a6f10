#include "comm/CThread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <pthread.h>

// Shared between the object and its thread, so the trampoline never touches a dead object.
struct CThread::State {
  std::atomic<bool> running{false};
  std::mutex lock;
  std::condition_variable ended;
  bool finished = true;
};

CThread::CThread(const char* name) : name_(name ? name : ""), state_(std::make_shared<State>()) {}

CThread::~CThread() { Stop(1000); }

bool CThread::Start(int /*priority*/, Func fn, void* arg) {
  if (fn) return Start([fn, arg] { fn(arg); });
  return Start(std::function<void()>());
}

bool CThread::Start(std::function<void()> fn) {
  if (IsRunning()) return false;
  if (thread_.joinable()) thread_.join();  // an earlier run that ended on its own
  auto state = state_;
  {
    std::lock_guard<std::mutex> lock(state->lock);
    state->finished = false;
  }
  state->running = true;
  try {
    thread_ = std::thread([this, state, fn = std::move(fn)] {
      // The name shows in debuggers and in top -H (at most 15 characters).
      if (!name_.empty()) pthread_setname_np(pthread_self(), name_.substr(0, 15).c_str());
      if (fn) {
        fn();
      } else {
        Run();
      }
      state->running = false;
      std::lock_guard<std::mutex> lock(state->lock);
      state->finished = true;
      state->ended.notify_all();
    });
  } catch (...) {
    state->running = false;
    std::lock_guard<std::mutex> lock(state->lock);
    state->finished = true;
    return false;
  }
  return true;
}

bool CThread::Stop(int timeoutMs) {
  if (!thread_.joinable()) return true;
  state_->running = false;
  bool inTime = true;
  {
    std::unique_lock<std::mutex> lock(state_->lock);
    auto done = [this] { return state_->finished; };
    if (timeoutMs >= 0) {
      inTime = state_->ended.wait_for(lock, std::chrono::milliseconds(timeoutMs), done);
    }
  }
  thread_.join();  // never leave a thread running on its owner's data
  return inTime;
}

// The flag alone: the thread object is still being assigned while the new thread starts.
bool CThread::IsRunning() const { return state_->running.load(); }

const std::atomic<bool>& CThread::RunningFlag() const { return state_->running; }

void CThread::Run() {
  while (state_->running) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}
