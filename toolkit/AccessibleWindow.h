#pragma once
// What a built window gives assistive technology beyond what Qt finds itself: names for the
// frame buttons a skin left unnamed, the names of controls labelled by a label of the skin
// ("labelledby"), and a Tab order that follows the reading order of the skin.
#include <functional>

class QAccessibleEvent;
class QWidget;
class CSkinWindow;

namespace accessible {

// Once the skin is built (CSkinWindow does it before "windowinit").
void PrepareWindow(CSkinWindow& window);
// The labelled controls named by their labels' texts again (after a language switch).
void RelabelWindow(CSkinWindow& window);
// Chains the Tab order of every control of the window in skin order (depth first), so Tab
// walks the window as it reads: after a window adds focusable controls in code, call again.
void OrderTabs(QWidget& window);
// Accessible events cost an interface per object; they are sent only while a screen reader
// listens (Qt's accessibility is active) or an observer is set.
bool EventsWanted();
// Sees every event the toolkit and the program send (tests: Qt hands events on only while a
// screen reader is active, which the offscreen platform never is). Null removes it.
void SetEventObserver(std::function<void(const QAccessibleEvent&)> observer);
// Sends an event when EventsWanted(): to the observer, then to Qt.
void Send(QAccessibleEvent& event);
// Sends a plain event of a type for an object.
void Notify(QWidget* object, int eventType);

}  // namespace accessible
