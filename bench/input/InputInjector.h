#pragma once
// The two clicks of one measurement: a left click on the first widget, then gapMs after it a
// left click on the second, from outside the user-interface thread where the platform allows.
#include <cstdint>

class QWidget;

class InputInjector {
 public:
  virtual ~InputInjector() = default;
  // How the input is made, for the report.
  virtual const char* Kind() const = 0;
  // Whether the input takes the platform's path, so a command's wait can hold it back.
  virtual bool RealInput() const = 0;
  // Called on the user-interface thread, which must keep its event loop turning afterwards;
  // the widgets' positions are read now.
  virtual void StartPair(QWidget* first, QWidget* second, int gapMs) = 0;
  // True once both clicks went out; SecondInjectedNs is then the steady-clock time at which the
  // second press had reached the display.
  virtual bool Finished() const = 0;
  virtual int64_t SecondInjectedNs() const = 0;
};
