/*
 * Clicks both widgets from single-shot timers on the event loop, skipping a widget destroyed
 * meanwhile.
 */
#include "QTestInjector.h"

#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "PressProbe.h"

void QTestInjector::StartPair(QWidget* first, QWidget* second, int gapMs) {
  finished_ = false;
  injectedNs_ = 0;
  QPointer<QWidget> a(first), b(second);
  QTimer::singleShot(0, [a] {
    if (a) QTest::mouseClick(a, Qt::LeftButton, Qt::NoModifier, a->rect().center());
  });
  QTimer::singleShot(gapMs, [this, b] {
    // Stamped before the click, because mouseClick delivers the press before it returns.
    injectedNs_ = PressProbe::NowNs();
    if (b) QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
    finished_ = true;
  });
}
