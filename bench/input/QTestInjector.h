#pragma once
// Fallback without XTest: QTest clicks from timers of the user-interface thread. They are sent
// straight to the widget, so a command's wait does not hold them back the way it holds real
// input: the figures then understate what the operator feels.
#include <atomic>

#include "InputInjector.h"

class QTestInjector : public InputInjector {
 public:
  const char* Kind() const override {
    return "QTest events (fallback: no XTest; not held back like real input)";
  }
  bool RealInput() const override { return false; }
  void StartPair(QWidget* first, QWidget* second, int gapMs) override;
  bool Finished() const override { return finished_; }
  int64_t SecondInjectedNs() const override { return injectedNs_; }

 private:
  bool finished_ = true;
  int64_t injectedNs_ = 0;
};
