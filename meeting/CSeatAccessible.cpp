/*
 * Gives Qt's accessibility layer an interface for seat widgets, which computes its answers from
 * the live seat on each query and stores nothing itself. Installing the factory comes first; Qt
 * then asks it for an interface, and queries and actions go through Seat() to the widget.
 */
#include "meeting/CSeatAccessible.h"

#include "meeting/CUnitMeetComm.h"

namespace {
// Qt tries the object's class name and then its base classes' names, so a derived seat is matched
// here when the search reaches CUnitMeetComm. Null leaves the object to other factories.
QAccessibleInterface* SeatFactory(const QString& cls, QObject* object) {
  if (cls == QLatin1String("CUnitMeetComm"))
    if (auto* w = qobject_cast<QWidget*>(object)) return new CSeatAccessible(w);
  return nullptr;
}
}  // namespace

void InstallSeatAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(SeatFactory);
    return true;
  }();
  (void)installed;
}

CSeatAccessible::CSeatAccessible(QWidget* seat) : QAccessibleWidget(seat, QAccessible::Button) {}

// The cast is unchecked: it relies on SeatFactory creating this interface for CUnitMeetComm
// objects.
CUnitMeetComm* CSeatAccessible::Seat() const { return static_cast<CUnitMeetComm*>(widget()); }

QString CSeatAccessible::text(QAccessible::Text t) const {
  // A name set explicitly on the widget wins over the computed one; the description below follows
  // the same rule.
  if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
    return Seat()->AccessibleSeatName();
  if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
    return Seat()->AccessibleStateText();
  return QAccessibleWidget::text(t);
}

QAccessible::State CSeatAccessible::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  const CUnitMeetComm* seat = Seat();
  s.focusable = true;
  if (seat->IsToggleSeat()) {
    s.checkable = true;
    s.checked = seat->GetState() == kSeatSpeak;
  }
  if (seat->IsSelectableSeat()) {
    s.selectable = true;
    s.selected = seat->IsSeatSelected();
  }
  return s;
}

QStringList CSeatAccessible::actionNames() const {
  return {pressAction(), showMenuAction(), setFocusAction()};
}

void CSeatAccessible::doAction(const QString& action) {
  CUnitMeetComm* seat = Seat();
  if (action == pressAction())
    seat->PressSeat();
  else if (action == showMenuAction())
    seat->OpenSeatMenu();
  else if (action == setFocusAction())
    seat->setFocus(Qt::OtherFocusReason);
}
