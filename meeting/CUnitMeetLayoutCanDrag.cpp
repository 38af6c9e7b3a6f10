/*
 * Turns mouse and keyboard input into selecting, moving, resizing and deleting seats. Seats with
 * the same group name find each other through one shared table, which selection, address swaps and
 * moves of several seats rely on. A mouse press records the handle and pointer position, the
 * following moves turn the pointer's travel into new rectangles, and the release decides whether
 * it was only a click. Drags and arrow keys both end in TryMoveTo, which checks the rectangle
 * before applying it and notifies the window.
 */
#include "meeting/CUnitMeetLayoutCanDrag.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <map>

#include "meeting/SeatText.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CSkinWindow.h"

namespace {
// Holds plain pointers and owns no seat, so a seat must leave its group before it is destroyed. A
// group's entry exists only while it has members.
std::map<QString, std::vector<CUnitMeetLayoutCanDrag*>>& Groups() {
  static std::map<QString, std::vector<CUnitMeetLayoutCanDrag*>> groups;
  return groups;
}

Qt::CursorShape HandleCursor(int handle) {
  switch (handle) {
    case CUnitMeetLayoutCanDrag::kHandleTopLeft:
    case CUnitMeetLayoutCanDrag::kHandleBottomRight:
      return Qt::SizeFDiagCursor;
    case CUnitMeetLayoutCanDrag::kHandleTop:
    case CUnitMeetLayoutCanDrag::kHandleBottom:
      return Qt::SizeVerCursor;
    case CUnitMeetLayoutCanDrag::kHandleTopRight:
    case CUnitMeetLayoutCanDrag::kHandleBottomLeft:
      return Qt::SizeBDiagCursor;
    case CUnitMeetLayoutCanDrag::kHandleRight:
    case CUnitMeetLayoutCanDrag::kHandleLeft:
      return Qt::SizeHorCursor;
    default:
      return Qt::PointingHandCursor;
  }
}
}  // namespace

// Mouse tracking delivers moves with no button down, which the handle cursors need.
CUnitMeetLayoutCanDrag::CUnitMeetLayoutCanDrag(QWidget* parent) : CUnitMeetLayoutNoDrag(parent) {
  setMouseTracking(true);
  setFocusPolicy(SeatFocusPolicy(false));
}

bool CUnitMeetLayoutCanDrag::PressSeat() {
  ChangeSelection(true, true);
  return true;
}

// Takes this seat out of the group table, which would otherwise keep a dangling pointer.
CUnitMeetLayoutCanDrag::~CUnitMeetLayoutCanDrag() { SetGroup(QString()); }

void* CUnitMeetLayoutCanDrag::GetInterface(const QString& name) {
  if (name == QLatin1String("UnitMeetLayoutCanDrag")) return this;
  return CUnitMeetLayoutNoDrag::GetInterface(name);
}

// Once a group is set, "selected" also deselects the group's other seats; applied before "group",
// it affects this seat alone.
bool CUnitMeetLayoutCanDrag::SetAttribute(const QString& name, const QString& value) {
  if (name == QLatin1String("group")) {
    SetGroup(value);
    return true;
  }
  if (name == QLatin1String("selected")) {
    SetSelected(skinattr::ToBool(value));
    return true;
  }
  return CUnitMeetLayoutNoDrag::SetAttribute(name, value);
}

// An empty name only leaves the old group. Joining appends, which keeps the members in joining
// order.
void CUnitMeetLayoutCanDrag::SetGroup(const QString& group) {
  if (group == group_) return;
  if (!group_.isEmpty()) {
    auto it = Groups().find(group_);
    if (it != Groups().end()) {
      auto& v = it->second;
      v.erase(std::remove(v.begin(), v.end(), this), v.end());
      if (v.empty()) Groups().erase(it);
    }
  }
  group_ = group;
  if (!group_.isEmpty()) Groups()[group_].push_back(this);
}

// Returns a copy, so a caller's loop survives changes to the group table. An unknown name gives an
// empty list and creates no entry.
std::vector<CUnitMeetLayoutCanDrag*> CUnitMeetLayoutCanDrag::GroupMembers(const QString& group) {
  auto it = Groups().find(group);
  return it == Groups().end() ? std::vector<CUnitMeetLayoutCanDrag*>{} : it->second;
}

// A seat without a group stands for itself even when unselected, so it can still be dragged; in a
// group the result may be empty.
std::vector<CUnitMeetLayoutCanDrag*> CUnitMeetLayoutCanDrag::SelectedOfGroup() {
  if (group_.isEmpty()) return {this};
  std::vector<CUnitMeetLayoutCanDrag*> out;
  for (CUnitMeetLayoutCanDrag* s : GroupMembers(group_))
    if (s->selected_) out.push_back(s);
  return out;
}

// The other seats are cleared directly, without notifications of their own, so one call sends at
// most one "selectchanged", after the whole group is up to date. Selecting the only selected seat
// again just redraws it.
void CUnitMeetLayoutCanDrag::ChangeSelection(bool on, bool exclusive) {
  bool changed = selected_ != on;
  if (on && exclusive && !group_.isEmpty()) {
    for (CUnitMeetLayoutCanDrag* s : GroupMembers(group_)) {
      if (s == this || !s->selected_) continue;
      s->selected_ = false;
      s->update();
      changed = true;
    }
  }
  selected_ = on;
  update();
  if (changed) {
    AnnounceState();
    SendNotify(QStringLiteral("selectchanged"));
  }
}

void CUnitMeetLayoutCanDrag::SetSelected(bool on) { ChangeSelection(on, true); }

// Swaps addresses within the group: if this seat has 3 and takes 7, the seat that had 7 gets 3.
// The others go through StoreAddress, because calling SetAddress on them would start another swap.
// Out-of-range addresses are ignored.
void CUnitMeetLayoutCanDrag::SetAddress(int address) {
  if (address < 0 || address > kMaxUnitAddress) return;
  const int previous = seat_.address;
  if (previous == address) return;
  if (!group_.isEmpty())
    for (CUnitMeetLayoutCanDrag* s : GroupMembers(group_))
      if (s != this && s->GetAddress() == address) s->StoreAddress(previous);
  StoreAddress(address);
}

// Corners are tested before edges because a corner point also lies on two edges. On a seat 100
// pixels wide, x 0 to 7 is the left band and 92 to 99 the right one.
int CUnitMeetLayoutCanDrag::HandleAt(const QPoint& pos) const {
  const int w = width(), h = height(), k = kHandleSize;
  if (!rect().contains(pos)) return kNoHandle;
  const bool left = pos.x() < k, right = pos.x() >= w - k;
  const bool top = pos.y() < k, bottom = pos.y() >= h - k;
  if (top && left) return kHandleTopLeft;
  if (top && right) return kHandleTopRight;
  if (bottom && right) return kHandleBottomRight;
  if (bottom && left) return kHandleBottomLeft;
  if (top) return kHandleTop;
  if (right) return kHandleRight;
  if (bottom) return kHandleBottom;
  if (left) return kHandleLeft;
  return kNoHandle;
}

CContainerUI* CUnitMeetLayoutCanDrag::Container() const {
  for (QWidget* p = parentWidget(); p; p = p->parentWidget()) {
    if (auto* c = dynamic_cast<CContainerUI*>(p)) return c;
    if (dynamic_cast<CSkinWindow*>(p)) break;
  }
  return nullptr;
}

// Uses left plus width because QRect::right() is one pixel less. A side of 5 is refused and 6
// accepted; in a container 200 wide, a seat 50 wide may start at 150 but not at 151. A fixed size
// of 0 sets no limit.
bool CUnitMeetLayoutCanDrag::RectAllowed(const QRect& r) const {
  if (r.width() <= kMinSide || r.height() <= kMinSide) return false;
  const QWidget* area = parentWidget();
  if (area == nullptr) return true;
  int w = area->width(), h = area->height();
  if (const CContainerUI* c = Container()) {
    if (c->GetFixedWidth() > 0) w = std::min(w, c->GetFixedWidth());
    if (c->GetFixedHeight() > 0) h = std::min(h, c->GetFixedHeight());
  }
  return r.left() >= 0 && r.top() >= 0 && r.left() + r.width() <= w && r.top() + r.height() <= h;
}

// All or nothing: a refused rectangle is not clipped to fit, and the seat stays as it was with no
// notification.
bool CUnitMeetLayoutCanDrag::TryMoveTo(const QRect& r) {
  if (!RectAllowed(r)) return false;
  SetSeatRect(r);
  SendNotify(QStringLiteral("selectchanged"));
  return true;
}

void CUnitMeetLayoutCanDrag::UpdateCursor(const QPoint& pos) {
  setCursor(HandleCursor(HandleAt(pos)));
}

void CUnitMeetLayoutCanDrag::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    CUnitMeetLayoutNoDrag::mousePressEvent(e);
    return;
  }
  setFocus(Qt::MouseFocusReason);
  pressed_ = true;
  moved_ = false;
  handle_ = HandleAt(e->position().toPoint());
  moving_ = handle_ == kNoHandle;
  // Global coordinates, because the seat moves under the pointer during a drag and local ones
  // would shift with it.
  lastPos_ = e->globalPosition().toPoint();
  startRect_ = SeatRect();
  // A press on an unselected seat selects it, so that it is the one dragged.
  if (!selected_ && !(e->modifiers() & Qt::ControlModifier)) ChangeSelection(true, true);
  e->accept();
}

// Works on edges, so the side opposite the handle stays put. With left 10 and width 40, dragging
// the left handle by 5 gives left 15, right edge still 50, width 35.
void CUnitMeetLayoutCanDrag::ResizeBy(const QPoint& delta) {
  QRect r = SeatRect();
  int l = r.left(), t = r.top(), rr = r.left() + r.width(), b = r.top() + r.height();
  switch (handle_) {
    case kHandleTopLeft:
      l += delta.x();
      t += delta.y();
      break;
    case kHandleTop:
      t += delta.y();
      break;
    case kHandleTopRight:
      rr += delta.x();
      t += delta.y();
      break;
    case kHandleRight:
      rr += delta.x();
      break;
    case kHandleBottomRight:
      rr += delta.x();
      b += delta.y();
      break;
    case kHandleBottom:
      b += delta.y();
      break;
    case kHandleBottomLeft:
      l += delta.x();
      b += delta.y();
      break;
    case kHandleLeft:
      l += delta.x();
      break;
    default:
      return;
  }
  TryMoveTo(QRect(l, t, rr - l, b - t));
}

void CUnitMeetLayoutCanDrag::mouseMoveEvent(QMouseEvent* e) {
  if (!pressed_ || !(e->buttons() & Qt::LeftButton)) {
    UpdateCursor(e->position().toPoint());
    return;
  }
  const QPoint now = e->globalPosition().toPoint();
  const QPoint delta = now - lastPos_;
  if (delta.isNull()) return;
  // Set even if the new rectangle is then refused, so the release doesn't count as a click.
  moved_ = true;
  if (handle_ != kNoHandle) {
    ResizeBy(delta);
  } else {
    for (CUnitMeetLayoutCanDrag* s : SelectedOfGroup())
      s->TryMoveTo(s->SeatRect().translated(delta));
  }
  lastPos_ = now;
  e->accept();
}

// Without movement, Control toggles this seat and keeps the others, while a plain click leaves it
// the only one selected.
void CUnitMeetLayoutCanDrag::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && pressed_ && !moved_) {
    if (e->modifiers() & Qt::ControlModifier)
      ChangeSelection(!selected_, false);
    else
      ChangeSelection(true, true);
  }
  pressed_ = moving_ = moved_ = false;
  handle_ = kNoHandle;
  e->accept();
}

// Losing focus ends a drag; later moves only update the cursor until the next press.
void CUnitMeetLayoutCanDrag::focusOutEvent(QFocusEvent* e) {
  pressed_ = moving_ = moved_ = false;
  handle_ = kNoHandle;
  CUnitMeetLayoutNoDrag::focusOutEvent(e);
}

// The seat leaves its group before the window is notified, so a listener no longer finds it among
// the members. Deletion is deferred because this runs inside the seat's own key handler.
void CUnitMeetLayoutCanDrag::DeleteSeat() {
  CSkinWindow* window = GetWindow();
  SetGroup(QString());
  if (CContainerUI* c = Container()) c->Remove(this, false);
  if (window) window->SendNotify(this, QStringLiteral("selectchanged"));
  deleteLater();
}

// Needs exactly one selected seat in the group. With labels 3, 5 and 9 and 5 selected, F2 picks 3
// and F3 picks 9. Labels that aren't numbers are skipped, and with no match the selection stays.
void CUnitMeetLayoutCanDrag::StepSelection(bool larger) {
  std::vector<CUnitMeetLayoutCanDrag*> selected = SelectedOfGroup();
  if (group_.isEmpty() || selected.size() != 1) return;
  CUnitMeetLayoutCanDrag* current = selected.front();
  bool ok = false;
  const int mine = RecordQString(current->Seat().label).toInt(&ok);
  CUnitMeetLayoutCanDrag* pick = nullptr;
  if (ok) {
    // The nearest number below (F2) or above (F3) the selected seat's.
    int best = 0;
    for (CUnitMeetLayoutCanDrag* s : GroupMembers(group_)) {
      if (s == current) continue;
      bool isNum = false;
      const int n = RecordQString(s->Seat().label).toInt(&isNum);
      if (!isNum || (larger ? n <= mine : n >= mine)) continue;
      if (pick == nullptr || (larger ? n < best : n > best)) {
        pick = s;
        best = n;
      }
    }
  }
  (pick ? pick : current)->SetSelected(true);
}

void CUnitMeetLayoutCanDrag::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
    PressSeat();
    return;
  }
  // The arrows move the selected seats here; with Alt they walk the map as on the live map.
  if (e->modifiers() & Qt::AltModifier) {
    CUnitMeetLayoutNoDrag::keyPressEvent(e);
    return;
  }
  if (group_.isEmpty()) {
    CUnitMeetLayoutNoDrag::keyPressEvent(e);
    return;
  }
  // Removes the seat that has the keyboard focus, not the whole selection.
  if (key == Qt::Key_Delete) {
    DeleteSeat();
    return;
  }
  if (key == Qt::Key_F2 || key == Qt::Key_F3) {
    StepSelection(key == Qt::Key_F3);
    return;
  }
  int dx = 0, dy = 0;
  if (!ArrowStep(key, dx, dy)) {
    CUnitMeetLayoutNoDrag::keyPressEvent(e);
    return;
  }
  // Shift wins when Control is held too. For a seat at left 10 with width 40, the Right key alone
  // gives left 11, with Shift width 39 and with Control width 41.
  const bool shrink = e->modifiers() & Qt::ShiftModifier;
  const bool grow = e->modifiers() & Qt::ControlModifier;
  for (CUnitMeetLayoutCanDrag* s : SelectedOfGroup()) {
    QRect r = s->SeatRect();
    int l = r.left(), t = r.top(), rr = r.left() + r.width(), b = r.top() + r.height();
    if (shrink) {
      // Shrink from the side the arrow names.
      if (dx < 0) ++l;
      if (dx > 0) --rr;
      if (dy < 0) ++t;
      if (dy > 0) --b;
    } else if (grow) {
      if (dx < 0) --l;
      if (dx > 0) ++rr;
      if (dy < 0) --t;
      if (dy > 0) ++b;
    } else {
      l += dx;
      rr += dx;
      t += dy;
      b += dy;
    }
    s->TryMoveTo(QRect(l, t, rr - l, b - t));
  }
  e->accept();
}

// Both steps are written for any key, and become 0 when it isn't an arrow.
bool CUnitMeetLayoutCanDrag::ArrowStep(int key, int& dx, int& dy) {
  dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
  dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
  return dx != 0 || dy != 0;
}
