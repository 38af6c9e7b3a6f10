#pragma once
// A named worker thread. The running flag is the only way to ask it to end: its function polls
// IsRunning() (or the flag) and returns. Nothing is ever killed.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class CThread {
 public:
  using Func = void (*)(void* arg);

  explicit CThread(const char* name = "");
  virtual ~CThread();  // stops with a grace of 1000 ms
  CThread(const CThread&) = delete;
  CThread& operator=(const CThread&) = delete;

  // Fails when the thread already runs. A null function runs the virtual Run().
  // The priority is informational on this platform.
  bool Start(int priority, Func fn, void* arg);
  bool Start(std::function<void()> fn);
  // Clears the running flag and waits for the function to return. Returns true when it ended
  // within timeoutMs; otherwise it keeps waiting (a thread is never left running on its
  // owner's data) and returns false once it has ended.
  bool Stop(int timeoutMs);
  bool IsRunning() const;
  const std::atomic<bool>& RunningFlag() const;
  const std::string& Name() const { return name_; }

 protected:
  virtual void Run();  // default: sleeps in steps of 100 ms while running

 private:
  struct State;
  std::string name_;
  std::shared_ptr<State> state_;
  std::thread thread_;
};
