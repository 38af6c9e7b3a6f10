/*
 * Lets a list row be dragged onto a seat: a left press arms the drag, moves look up the seat and
 * set the cursor, and the release reports the last target. Each mouse handler passes the event to
 * the base row afterwards. The override cursor belongs to the whole application, so cursorSet_
 * records whether this row still has one to take back.
 */
#include "app/controls/CListTextElementDragUI.h"

#include <QApplication>
#include <QMouseEvent>

namespace {
const QString kSeatClass = QStringLiteral("UnitAgendarBaseUI");
}

CListTextElementDragUI::CListTextElementDragUI(QWidget* parent) : CListTextElementUI(parent) {}

CListTextElementDragUI::~CListTextElementDragUI() {
  // A row destroyed during a drag would otherwise leave its cursor on the whole application.
  if (cursorSet_) QApplication::restoreOverrideCursor();
}

void* CListTextElementDragUI::GetInterface(const QString& name) {
  if (name == QLatin1String("ListTextElementDrag")) return this;
  return CListTextElementUI::GetInterface(name);
}

CControlUI* CListTextElementDragUI::SeatAt(const QPoint& globalPos) const {
  QWidget* top = window();
  QWidget* hit = top ? top->childAt(top->mapFromGlobal(globalPos)) : nullptr;
  // Reached when the point is outside this window or over none of its children; the search then
  // covers the application's other windows.
  if (!hit) hit = QApplication::widgetAt(globalPos);
  // The seat itself or one of its parts: walk up to the first control.
  for (QWidget* w = hit; w; w = w->parentWidget()) {
    if (CControlUI* c = CControlUI::FromWidget(w)) {
      if (c->GetClass() == kSeatClass) return c;
    }
  }
  return nullptr;
}

void CListTextElementDragUI::Track(const QPoint& globalPos) {
  if (!dragging_ || !IsSelected()) return;
  target_ = SeatAt(globalPos);
  const Qt::CursorShape shape = target_ ? Qt::PointingHandCursor : Qt::ForbiddenCursor;
  // Qt stacks override cursors, so later moves change the top one and a single restore is enough.
  if (cursorSet_)
    QApplication::changeOverrideCursor(shape);
  else
    QApplication::setOverrideCursor(shape);
  cursorSet_ = true;
}

void CListTextElementDragUI::EndDrag() {
  dragging_ = false;
  target_ = nullptr;
  if (cursorSet_) QApplication::restoreOverrideCursor();
  cursorSet_ = false;
}

void CListTextElementDragUI::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && isEnabled()) {
    dragging_ = true;
    target_ = nullptr;
  }
  CListTextElementUI::mousePressEvent(e);
}

void CListTextElementDragUI::mouseMoveEvent(QMouseEvent* e) {
  Track(e->globalPosition().toPoint());
  CListTextElementUI::mouseMoveEvent(e);
}

void CListTextElementDragUI::mouseReleaseEvent(QMouseEvent* e) {
  if (dragging_) {
    Track(e->globalPosition().toPoint());
    // Copied first because EndDrag clears target_; the drag and its cursor are gone before the
    // notification is handled.
    CControlUI* seat = target_;
    EndDrag();
    if (seat) SendNotify(QStringLiteral("item_draged"), reinterpret_cast<uintptr_t>(seat), 0);
  }
  CListTextElementUI::mouseReleaseEvent(e);
}
