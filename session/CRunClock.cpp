/*
 * Counts seconds down on a repeating timer and tells one listener of each change; 2 minutes start
 * at 119.
 */
#include "session/CRunClock.h"

CRunClock::CRunClock() {
  timer_.setInterval(1000);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void CRunClock::Start(int minutes, std::function<void()> atZero) {
  remaining_ = minutes * 60 - 1;
  atZero_ = std::move(atZero);
  active_ = true;
  timer_.start();
  if (onChange_) onChange_();
}

void CRunClock::Stop() {
  timer_.stop();
  active_ = false;
  if (onChange_) onChange_();
}

void CRunClock::Tick() {
  if (!active_ || remaining_ <= 0) return;
  --remaining_;
  if (remaining_ == 0) timer_.stop();
  if (onChange_) onChange_();
  // Runs after the listener has seen 0; later ticks return at the top until a new start.
  if (remaining_ == 0 && atZero_) atZero_();
}
