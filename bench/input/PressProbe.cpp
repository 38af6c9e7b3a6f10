#include "PressProbe.h"

#include <QEvent>

PressProbe::PressProbe(QObject* target) : target_(target) { target_->installEventFilter(this); }

PressProbe::~PressProbe() {
  if (target_) target_->removeEventFilter(this);
}

bool PressProbe::eventFilter(QObject* watched, QEvent* event) {
  // The first press counts: Qt turns a second one within the double-click time into a
  // double click, which the two clicks of a measurement never are.
  if (watched == target_ && event->type() == QEvent::MouseButtonPress && pressedNs_ == 0)
    pressedNs_ = NowNs();
  return false;
}
