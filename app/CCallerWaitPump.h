#pragma once
// Keeps the user-interface thread's event loop turning while one of its commands waits for the
// central unit (a silent unit would otherwise freeze the window for the command's attempts):
// timers, paints and posted events run, clicks and keys wait their turn. The wait cursor shows
// once a command has waited kWaitCursorAfterMs, never for a quick one.
#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

#include "comm/ICallerWait.h"

class CCallerWaitPump : public ICallerWait {
 public:
  static constexpr int kWaitCursorAfterMs = 300;

  bool OnHookThread() const override;
  void Waiting(int waitedMs) override;
  void Done(int waitedMs) override;

  // Whether a command of the user-interface thread waits right now (what runs on that thread
  // meanwhile runs inside its wait). Read on that thread only.
  bool Active() const { return active_; }
  bool WaitCursorShown() const { return cursorShown_; }
  // Runs fn at once when no command waits, else from the event loop once the wait is over;
  // dropped if context is gone by then. For work that sends commands or ends windows.
  void AfterWait(QObject* context, std::function<void()> fn);

 private:
  bool active_ = false;
  bool cursorShown_ = false;
  std::vector<std::pair<QPointer<QObject>, std::function<void()>>> after_;
};
