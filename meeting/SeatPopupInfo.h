#pragma once
// What a seat hands to the unit popup when it is shown for it.
#include <QPointer>
#include <QString>
#include <cstdint>

class QWidget;

struct SeatPopupInfo {
  QString name;
  QString post;
  QString delegation;
  QString photo;
  int address = 0;
  uint8_t sex = 0;
  int memberNumber = 0;      // the member record's number text as a decimal number
  QPointer<QWidget> window;  // the control window that holds the seat
};
