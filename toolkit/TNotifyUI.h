#pragma once
// One notification from a control to its window: type, sender and two parameters.
#include <QPoint>
#include <QString>
#include <cstdint>

class CControlUI;

struct TNotifyUI {
  QString sType;                  // "click", "selectchanged", "itemselect", "timer", ...
  CControlUI* pSender = nullptr;  // may be null ("windowinit")
  QString sSenderName;            // the sender's name at the time it was sent
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
  QPoint ptMouse;        // cursor position in the window, when known
  qint64 timestamp = 0;  // ms since epoch
};
