#pragma once
// The "mm:ss" countdown of a timed sign-in or vote: a label that ticks once a second on its own
// timer, inside a panel that shows only while a timed run goes.
#include <functional>

class CControlUI;
class CLabelUI;
struct TNotifyUI;

class CRunCountdown {
 public:
  static constexpr int kTimerId = 1;

  // The label that shows the time and the panel around it (either may be null).
  void Attach(CLabelUI* label, CControlUI* panel);
  // Shows "<minutes - 1>:59" and ticks each second until 0, where onEnd runs.
  void Start(int minutes, std::function<void()> onEnd);
  void Stop();
  // Hides the label (nothing selected) without touching a run.
  void Hide();
  // One second; at 0 the end runs once.
  void Tick();
  // The label's timer notification: true when it was the countdown's own.
  bool OnTimer(const TNotifyUI& msg);
  int Remaining() const { return remaining_; }

 private:
  void Show(bool visible);

  CLabelUI* label_ = nullptr;
  CControlUI* panel_ = nullptr;
  int remaining_ = 0;
  std::function<void()> onEnd_;
};
