#pragma once
// The main window's routing table of private window messages: windows tell each other about
// changes only by posting to the main window, which forwards each message to the windows that
// care (skipping the sender where the table says so) and keeps the stored meeting agendas in
// step when the hall or the members changed.
#include <cstdint>
#include <initializer_list>

#include "app/IWorkWindows.h"

class IMainFrame;

class CMessageRouter {
 public:
  CMessageRouter(IMainFrame& frame, IWorkWindows& windows);

  // Handles one message; false when it is none of the routed ones.
  bool Route(uint32_t message, uintptr_t wParam, intptr_t lParam);

  // UM_HALL_BACKGROUND's lParam: a pointer to the picture's file name as a `const QString*`,
  // alive until the message was handled (the hall window keeps it in a member).
 private:
  void Forward(std::initializer_list<WorkSlot> slots, uint32_t message, uintptr_t wParam,
               intptr_t lParam, bool exceptSender);
  void HallSaved();
  void HallBackground(uintptr_t wParam, intptr_t lParam);
  void MembersChanged();

  IMainFrame& frame_;
  IWorkWindows& windows_;
};
