#pragma once
// What a waiting caller does while its reply has not come. A caller on the thread the hook is
// for waits in short slices and lets the hook run in between (the user-interface thread keeps
// its event loop turning instead of freezing on a silent unit). Callers on other threads
// block as before.
class ICallerWait {
 public:
  virtual ~ICallerWait() = default;
  // Whether waits on the calling thread are to be sliced.
  virtual bool OnHookThread() const = 0;
  // Called between slices once the caller has waited waitedMs; returns soon (a few ms).
  virtual void Waiting(int waitedMs) = 0;
  // The wait is over (reply, time-out or failure); waitedMs is the whole wait.
  virtual void Done(int waitedMs) = 0;
};
