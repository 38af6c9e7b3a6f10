/*
 * The filter goes first, so hiding and unparenting the widget send it no events.
 */
#include "toolkit/ReleaseChild.h"

#include <QWidget>

void ReleaseChildWidget(QWidget* widget, QObject* eventFilter, bool destroy) {
  widget->removeEventFilter(eventFilter);
  if (destroy) widget->hide();
  widget->setParent(nullptr);
  if (destroy) widget->deleteLater();
}
