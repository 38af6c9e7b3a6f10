/*
 * Lets the user drag a control across its window and reports where it was dropped. A left press
 * arms it, the first move starts the drag and creates the ghost, and the release ends both and
 * sends the rectangle. Ghost and notification both take their position from DropRect, so the drop
 * lands where the ghost was shown.
 */
#include "meeting/CUnitDragAdd.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "toolkit/CPictureCache.h"
#include "toolkit/CSkinWindow.h"
#include "toolkit/CToolkit.h"

CUnitDragAdd::CUnitDragAdd(QWidget* parent) : CLabelUI(parent) {
  setCursor(Qt::PointingHandCursor);
}

// The ghost is a child of the window, not of this control, so it has to be removed here when the
// control dies during a drag.
CUnitDragAdd::~CUnitDragAdd() { EndGhost(); }

void* CUnitDragAdd::GetInterface(const QString& name) {
  if (name == QLatin1String("UnitDragAdd")) return this;
  return CLabelUI::GetInterface(name);
}

QPixmap CUnitDragAdd::Picture() const {
  const QString desc = GetBkImage();
  if (desc.isEmpty()) return {};
  QPixmap pm = CPictureCache::Instance().Get(desc);
  if (pm.isNull()) return {};
  // Scaled to the control's size, which is also the size of the dropped rectangle. A null pixmap
  // tells the callers to use their fallback look.
  return pm.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QRect CUnitDragAdd::DropRect(const QPoint& windowPos) const {
  return QRect(windowPos.x() - width() / 2, windowPos.y() - height() / 2, width(), height());
}

void CUnitDragAdd::PackRect(const QRect& r, uintptr_t& wParam, intptr_t& lParam) {
  // The far edges are computed because QRect::right() and bottom() are one pixel less. An 80 x 60
  // control dropped at (100, 50) has edges 60, 20, 140, 80, giving lParam 0x0014003C and wParam
  // 0x0050008C.
  const int right = r.left() + r.width(), bottom = r.top() + r.height();
  lParam = intptr_t((uint32_t(r.left()) & 0xFFFF) | ((uint32_t(r.top()) & 0xFFFF) << 16));
  wParam = uintptr_t((uint32_t(right) & 0xFFFF) | ((uint32_t(bottom) & 0xFFFF) << 16));
}

QRect CUnitDragAdd::UnpackRect(uintptr_t wParam, intptr_t lParam) {
  // The int16_t casts bring back the sign of a drop left of or above the window: -5 is packed as
  // 0xFFFB and read as -5 again. Edges must therefore lie within -32768 to 32767.
  const int l = int16_t(lParam & 0xFFFF), t = int16_t((lParam >> 16) & 0xFFFF);
  const int r = int16_t(wParam & 0xFFFF), b = int16_t((wParam >> 16) & 0xFFFF);
  return QRect(l, t, r - l, b - t);
}

void CUnitDragAdd::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    armed_ = true;
    e->accept();
    return;
  }
  CLabelUI::mousePressEvent(e);
}

void CUnitDragAdd::MoveGhost(const QPoint& windowPos) {
  CSkinWindow* window = GetWindow();
  if (window == nullptr) return;
  if (!ghost_) {
    ghost_ = new QLabel(window);
    // Keeps the label, which lies under the mouse, from being a target for mouse events.
    ghost_->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPixmap pm = Picture();
    if (pm.isNull()) {
      const QColor accent =
          CToolkit::ThemeColor(QStringLiteral("accent"), QColor(0x2F, 0x6F, 0xED));
      ghost_->setStyleSheet(QStringLiteral("background: rgba(%1,%2,%3,90); border: 1px dashed %4;")
                                .arg(accent.red())
                                .arg(accent.green())
                                .arg(accent.blue())
                                .arg(accent.name()));
    } else {
      ghost_->setPixmap(pm);
      setCursor(QCursor(pm));
    }
    ghost_->resize(size());
    ghost_->show();
  }
  ghost_->raise();
  ghost_->setGeometry(DropRect(windowPos));
}

void CUnitDragAdd::EndGhost() {
  if (ghost_) ghost_->deleteLater();
  // Cleared at once although the label is deleted later, so the next drag creates a new ghost. If
  // the window deletes the label first, the QPointer is already null.
  ghost_ = nullptr;
}

void CUnitDragAdd::mouseMoveEvent(QMouseEvent* e) {
  if (!armed_ || !(e->buttons() & Qt::LeftButton)) return;
  CSkinWindow* window = GetWindow();
  if (window == nullptr) return;
  if (!dragging_) {
    dragging_ = true;
    if (Picture().isNull()) setCursor(Qt::ForbiddenCursor);
  }
  MoveGhost(mapTo(window, e->position().toPoint()));
  e->accept();
}

void CUnitDragAdd::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  // Saved before the reset, as it decides below whether anything is sent: a press and release
  // without a move sends no click.
  const bool wasDragging = dragging_;
  armed_ = dragging_ = false;
  EndGhost();
  setCursor(Qt::PointingHandCursor);
  CSkinWindow* window = GetWindow();
  if (!wasDragging || window == nullptr) return;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
  PackRect(DropRect(mapTo(window, e->position().toPoint())), wParam, lParam);
  // Sent last, so a receiver finds the drag finished and the ghost given up.
  SendNotify(QStringLiteral("click"), wParam, lParam);
  e->accept();
}
