#pragma once
// A service that lives with the main window without the shell knowing it (the remote-control
// API): made by a factory the program registers, told of every private message the main window
// receives, offered the operator menu, and ended before the work windows go.
#include <QString>
#include <cstdint>

class IMainService {
 public:
  virtual ~IMainService() = default;
  // Told before the main window handles the message: what it changes (the event pump fills the
  // blocks while handling it) is there to read from the next turn of the event loop on.
  virtual void OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
  // The entry of the operator menu (a language key) and its action; empty: no entry.
  virtual QString OperatorMenuTextKey() const { return {}; }
  virtual void OnOperatorMenu() {}
};
