#pragma once
// Real X input through the XTest extension on a connection of its own, sent by a helper thread
// so its timing does not depend on the user-interface thread.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "InputInjector.h"

struct _XDisplay;

class XTestInjector : public InputInjector {
 public:
  // Null when the display cannot be opened or has no XTest (reason in error).
  static std::unique_ptr<XTestInjector> Open(const std::string& display, std::string* error);
  ~XTestInjector() override;

  const char* Kind() const override { return "XTest (real X input)"; }
  bool RealInput() const override { return true; }
  void StartPair(QWidget* first, QWidget* second, int gapMs) override;
  bool Finished() const override { return finished_; }
  int64_t SecondInjectedNs() const override { return injectedNs_; }

 private:
  explicit XTestInjector(_XDisplay* display) : display_(display) {}
  void Join();

  _XDisplay* display_;
  std::thread helper_;
  std::atomic<bool> finished_{true};
  std::atomic<int64_t> injectedNs_{0};
};
