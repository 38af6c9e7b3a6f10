#pragma once
// Taking a child control's widget out of its container (CContainerUI, CListUI).
class QObject;
class QWidget;

// Stops the container's event filter and takes the widget out of the widget tree. A destroyed
// widget is hidden and unparented at once, so it is gone from lookups, and deleted at the next
// turn of the event loop (the caller may still be inside one of its handlers).
void ReleaseChildWidget(QWidget* widget, QObject* eventFilter, bool destroy);
