#pragma once
// Where the device link reports to: the main window implements it, tests record into it.
#include <cstdint>

class INotifyTarget {
 public:
  virtual ~INotifyTarget() = default;
  // Called from any thread (the engine's worker threads among them); the implementation delivers
  // the messages in the order posted. It must not block, nor call back into the engine.
  virtual void post(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
};
