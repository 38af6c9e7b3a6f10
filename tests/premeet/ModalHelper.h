#pragma once
// Acts on the next modal window of a kind once its modal run has started (polled on a timer,
// since the run starts inside the call that opens it). A window never seen within the bound is
// no concern of the helper: the test's own expectation fails.
#include <QApplication>
#include <QTimer>
#include <functional>

template <class Dialog>
void WhenModal(std::function<void(Dialog&)> act, int boundMs = 5000) {
  auto* timer = new QTimer;
  auto elapsed = std::make_shared<int>(0);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act, elapsed, boundMs] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* d = dynamic_cast<Dialog*>(w);
      if (d && d->IsModalRunning()) {
        timer->stop();
        timer->deleteLater();
        act(*d);
        return;
      }
    }
    if ((*elapsed += 5) > boundMs) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start();
}
