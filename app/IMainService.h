#pragma once
// A service that lives with the main window without the shell knowing it (the remote-control
// API): made by a factory the program registers, told of every private message after the main
// window routed it, offered the operator menu, and ended before the work windows go.
#include <QString>
#include <cstdint>

class IMainService {
public:
  virtual ~IMainService() = default;
  // After the main window handled a private message (the blocks already hold what it carried).
  virtual void OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
  // The entry of the operator menu (a language key) and its action; empty: no entry.
  virtual QString OperatorMenuTextKey() const { return {}; }
  virtual void OnOperatorMenu() {}
};
