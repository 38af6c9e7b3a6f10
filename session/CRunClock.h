#pragma once
// The countdown of a timed sign-in or vote: "<minutes - 1>:59" at the start, one second per
// tick down to 0, where the run's end is asked for once. Ticks come from its own timer in the
// program; suites tick it by hand.
#include <QObject>
#include <QTimer>
#include <functional>

class CRunClock : public QObject {
 public:
  CRunClock();
  // Starts at minutes * 60 - 1 seconds and ticks each second; atZero runs once at 0.
  void Start(int minutes, std::function<void()> atZero);
  void Stop();
  void Tick();
  bool Active() const { return active_; }
  int Remaining() const { return remaining_; }
  // Called after every change (start, tick, stop).
  void SetOnChange(std::function<void()> fn) { onChange_ = std::move(fn); }

 private:
  QTimer timer_;
  bool active_ = false;
  int remaining_ = 0;
  std::function<void()> atZero_;
  std::function<void()> onChange_;
};
