/*
 * Places children in a column, a row or a diagonal, and lets the user resize the container by
 * dragging a band along its edge. Changes to attributes or children queue one arrangement, while a
 * resize or layout request arranges at once. A drag runs from press through move to release: the
 * press records the starting point and geometry, and each later size is worked out from those.
 * Depending on the band's setting, moves either resize the container directly or only shift a
 * tracker bar until the release.
 */
#include "app/controls/CVerHorLayoutUI.h"

#include <QEvent>
#include <QMouseEvent>
#include <algorithm>
#include <vector>

namespace {
// Shares space among the children without a fixed size, honouring their min and max.
std::vector<int> Share(int space, const std::vector<std::pair<int, int>>& bounds) {
  // -1 marks a child not settled yet. Each pass fixes the children whose equal share breaks a
  // bound and shares the rest again. With 300 pixels and minimums 150, 0, 0, the share of 100
  // fixes the first at 150; the next pass gives 75, which suits the other two.
  std::vector<int> out(bounds.size(), -1);
  int left = std::max(0, space);
  size_t open = bounds.size();
  bool changed = true;
  while (changed && open > 0) {
    changed = false;
    const int per = left / int(open);
    for (size_t i = 0; i < bounds.size(); ++i) {
      if (out[i] >= 0) continue;
      const auto [mn, mx] = bounds[i];
      // A bound of zero or less means no bound, and the minimum wins when it contradicts the
      // maximum.
      const int v = (mn > 0 && per < mn) ? mn : (mx > 0 && per > mx) ? mx : -1;
      if (v < 0) continue;
      out[i] = v;
      // Minimums hold even when space runs out: two of 80 in 100 pixels yield 160 in total, and
      // the remainder stops at 0 instead of going negative.
      left = std::max(0, left - v);
      --open;
      changed = true;
    }
  }
  if (open > 0) {
    const int per = left / int(open);
    // The last open child takes the rounding remainder, so 100 pixels among three become 33, 33
    // and 34.
    int rest = left - per * int(open);
    for (size_t i = 0; i < bounds.size(); ++i)
      if (out[i] < 0) out[i] = per + (--open == 0 ? rest : 0);
  }
  return out;
}

constexpr QRgb kTrackerColour = 0xAA000000;
}  // namespace

CVerHorLayoutUI::CVerHorLayoutUI(QWidget* parent) : CContainerUI(Mode::Fill, parent) {
  // Without tracking, Qt reports moves only while a button is held, and the cursor could not
  // change over a band.
  setMouseTracking(true);
}

void* CVerHorLayoutUI::GetInterface(const QString& name) {
  if (name == QLatin1String("VerHorLayout")) return this;
  return CContainerUI::GetInterface(name);
}

bool CVerHorLayoutUI::SetAttribute(const QString& name, const QString& value) {
  const QString n = name.toLower();
  if (n == QLatin1String("layout"))
    SetLayout(value);
  else if (n == QLatin1String("sepheight"))
    SetSepHeight(skinattr::ToInt(value));
  else if (n == QLatin1String("sepwidth"))
    SetSepWidth(skinattr::ToInt(value));
  else if (n == QLatin1String("versepimm"))
    SetVerSepImmediate(skinattr::ToBool(value));
  else if (n == QLatin1String("horsepimm"))
    SetHorSepImmediate(skinattr::ToBool(value));
  else {
    const bool done = CContainerUI::SetAttribute(name, value);
    ScheduleOwnArrange();  // insets and child padding change the placement
    return done;
  }
  return true;
}

bool CVerHorLayoutUI::SetLayout(const QString& mode) {
  const QString m = mode.trimmed().toLower();
  if (m == QLatin1String("v"))
    layout_ = Layout::V;
  else if (m == QLatin1String("h"))
    layout_ = Layout::H;
  else if (m == QLatin1String("vh"))
    layout_ = Layout::VH;
  else
    return false;
  ScheduleOwnArrange();
  return true;
}

void CVerHorLayoutUI::SetSepHeight(int px) {
  sepHeight_ = px;
  ScheduleOwnArrange();
}

void CVerHorLayoutUI::SetSepWidth(int px) {
  sepWidth_ = px;
  ScheduleOwnArrange();
}

bool CVerHorLayoutUI::AddAt(CControlUI* child, int index) {
  if (!CContainerUI::AddAt(child, index)) return false;
  ScheduleOwnArrange();
  return true;
}

bool CVerHorLayoutUI::Remove(CControlUI* child, bool destroy) {
  if (!CContainerUI::Remove(child, destroy)) return false;
  ScheduleOwnArrange();
  return true;
}

QRect CVerHorLayoutUI::GetVerSepRect() const {
  // The sign picks the edge and the magnitude the thickness: -6 is a 6 pixel band at the top, 6
  // the same at the bottom.
  if (sepHeight_ == 0) return {};
  const int h = std::abs(sepHeight_);
  return sepHeight_ < 0 ? QRect(0, 0, width(), h) : QRect(0, height() - h, width(), h);
}

QRect CVerHorLayoutUI::GetHorSepRect() const {
  if (sepWidth_ == 0) return {};
  const int w = std::abs(sepWidth_);
  return sepWidth_ < 0 ? QRect(0, 0, w, height()) : QRect(width() - w, 0, w, height());
}

// The base container lays children out to fill it whenever it arranges; this container queues
// its own placement after every such moment so that its placement is the one that stays.
void CVerHorLayoutUI::ScheduleOwnArrange() {
  // Several changes in a row share one queued call.
  if (ownArrangePending_) return;
  ownArrangePending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // A resize or layout request may have arranged in the meantime and cleared the flag; the
        // queued call then has nothing left to do.
        if (ownArrangePending_) ArrangeChildren();
      },
      Qt::QueuedConnection);
}

void CVerHorLayoutUI::ArrangeChildren() {
  ownArrangePending_ = false;
  // The setters below move one edge and leave the opposite one in place, so each band shrinks the
  // area.
  QRect rc = rect().marginsRemoved(GetInset());
  // The separator bands are the container's own, not the children's.
  if (sepHeight_ < 0) rc.setTop(rc.top() + std::abs(sepHeight_));
  if (sepHeight_ > 0) rc.setBottom(rc.bottom() - sepHeight_);
  if (sepWidth_ < 0) rc.setLeft(rc.left() + std::abs(sepWidth_));
  if (sepWidth_ > 0) rc.setRight(rc.right() - sepWidth_);

  const std::vector<CControlUI*> flow = PlaceFloatingChildren(rect());
  const int n = int(flow.size());
  const int gaps = n > 1 ? GetChildPadding() * (n - 1) : 0;
  // Sizes along each direction, as the vertical and the horizontal layouts share them.
  auto shares = [&](bool vertical) {
    // Gaps, paddings and fixed sizes come off the space first; only the children without a fixed
    // size share what remains.
    int fixed = gaps;
    std::vector<std::pair<int, int>> bounds;
    for (CControlUI* c : flow) {
      const QMargins p = c->GetPadding();
      fixed += vertical ? p.top() + p.bottom() : p.left() + p.right();
      const int f = vertical ? c->GetFixedHeight() : c->GetFixedWidth();
      if (f > 0)
        fixed += f;
      else
        bounds.emplace_back(vertical ? c->GetMinHeight() : c->GetMinWidth(),
                            vertical ? c->GetMaxHeight() : c->GetMaxWidth());
    }
    const std::vector<int> s = Share((vertical ? rc.height() : rc.width()) - fixed, bounds);
    std::vector<int> sizes;
    // The shared sizes hold no entry for fixed children, so this index advances only on the
    // others. Both loops must use the same test and order, or sizes go to the wrong child.
    size_t next = 0;
    for (CControlUI* c : flow) {
      const int f = vertical ? c->GetFixedHeight() : c->GetFixedWidth();
      sizes.push_back(f > 0 ? f : s[next++]);
    }
    return sizes;
  };
  // A column needs no shared widths and a row no shared heights; the unused vector stays empty and
  // must not be indexed in that mode.
  const std::vector<int> heights = layout_ == Layout::H ? std::vector<int>{} : shares(true);
  const std::vector<int> widths = layout_ == Layout::V ? std::vector<int>{} : shares(false);
  int x = rc.left(), y = rc.top();
  for (int i = 0; i < n; ++i) {
    CControlUI* c = flow[size_t(i)];
    const QMargins p = c->GetPadding();
    int w = 0, h = 0;
    if (layout_ == Layout::V) {
      // Across the flow a child fills the area; a fixed size is honoured only up to that. Padding
      // wider than the area makes this negative, which is cut to 0 when placing.
      const int avail = rc.width() - p.left() - p.right();
      w = c->GetFixedWidth() ? std::min(c->GetFixedWidth(), avail) : avail;
      h = heights[size_t(i)];
    } else if (layout_ == Layout::H) {
      const int avail = rc.height() - p.top() - p.bottom();
      h = c->GetFixedHeight() ? std::min(c->GetFixedHeight(), avail) : avail;
      w = widths[size_t(i)];
    } else {
      w = widths[size_t(i)];
      h = heights[size_t(i)];
    }
    PlaceChild(c->GetWidget(), QRect(x + p.left(), y + p.top(), std::max(0, w), std::max(0, h)),
               rect());
    // In VH mode both positions advance, so children step down a diagonal: two unbounded ones in a
    // plain 200x100 area get 100x50 each, at 0,0 and 100,50.
    if (layout_ != Layout::H) y += p.top() + h + p.bottom() + GetChildPadding();
    if (layout_ != Layout::V) x += p.left() + w + p.right() + GetChildPadding();
  }
}

bool CVerHorLayoutUI::event(QEvent* e) {
  // The request ends here, so the base class's own handling does not run after this placement.
  if (e->type() == QEvent::LayoutRequest) {
    ArrangeChildren();
    return true;
  }
  return CContainerUI::event(e);
}

void CVerHorLayoutUI::resizeEvent(QResizeEvent* e) {
  CContainerUI::resizeEvent(e);
  // Must follow the base call, whose layout would otherwise replace this one.
  ArrangeChildren();
}

bool CVerHorLayoutUI::eventFilter(QObject* watched, QEvent* e) {
  const bool r = CContainerUI::eventFilter(watched, e);
  if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) ScheduleOwnArrange();
  return r;
}

int CVerHorLayoutUI::DraggedSize(const QPoint& parentPos) const {
  // Points are in the parent's coordinates because the container's own may shift as it resizes.
  // From a height of 200, dragging 30 down gives 230 with the band at the bottom and 170 with it
  // at the top.
  const QPoint d = parentPos - dragStart_;
  if (drag_ == Drag::Vertical)
    return std::max(0, startGeometry_.height() + (sepHeight_ < 0 ? -d.y() : d.y()));
  return std::max(0, startGeometry_.width() + (sepWidth_ < 0 ? -d.x() : d.x()));
}

void CVerHorLayoutUI::ShowTracker(const QPoint& parentPos) {
  QWidget* host = parentWidget();
  if (!host) return;
  if (!tracker_) {
    // The bar belongs to the parent because it can lie outside the container when the drag
    // enlarges it.
    tracker_ = new QWidget(host);
    tracker_->setAttribute(Qt::WA_TransparentForMouseEvents);
    tracker_->setAutoFillBackground(true);
    QPalette pal = tracker_->palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(kTrackerColour));
    tracker_->setPalette(pal);
  }
  const int size = DraggedSize(parentPos);
  QRect bar;
  if (drag_ == Drag::Vertical) {
    const int h = std::max(1, std::abs(sepHeight_));
    // The bar shows where the band would end up. QRect::bottom() is one less than top plus height,
    // hence the + 1: for top 100, height 200 and a new size of 170, a top band moves to 300 - 170
    // = 130.
    const int edge =
        sepHeight_ < 0 ? startGeometry_.bottom() + 1 - size : startGeometry_.top() + size - h;
    bar = QRect(startGeometry_.left(), edge, startGeometry_.width(), h);
  } else {
    const int w = std::max(1, std::abs(sepWidth_));
    const int edge =
        sepWidth_ < 0 ? startGeometry_.right() + 1 - size : startGeometry_.left() + size - w;
    bar = QRect(edge, startGeometry_.top(), w, startGeometry_.height());
  }
  tracker_->setGeometry(bar);
  tracker_->show();
  tracker_->raise();
}

void CVerHorLayoutUI::HideTracker() {
  // Also runs after an immediate drag, when there is no tracker. Clearing the pointer at once
  // makes the next drag create a fresh bar while the old one awaits deletion.
  if (tracker_) tracker_->deleteLater();
  tracker_ = nullptr;
}

void CVerHorLayoutUI::mousePressEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  if (e->button() == Qt::LeftButton) {
    // Where the two bands cross in a corner, the vertical drag wins; the hover cursor tests them
    // in the same order.
    if (GetVerSepRect().contains(pos))
      drag_ = Drag::Vertical;
    else if (GetHorSepRect().contains(pos))
      drag_ = Drag::Horizontal;
  }
  if (drag_ == Drag::None) {
    CContainerUI::mousePressEvent(e);
    return;
  }
  dragStart_ = mapToParent(pos);
  startGeometry_ = geometry();
  e->accept();
}

void CVerHorLayoutUI::mouseMoveEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  if (drag_ == Drag::None) {
    if (GetVerSepRect().contains(pos))
      setCursor(Qt::SizeVerCursor);
    else if (GetHorSepRect().contains(pos))
      setCursor(Qt::SizeHorCursor);
    else
      unsetCursor();
    CContainerUI::mouseMoveEvent(e);
    return;
  }
  const QPoint parentPos = mapToParent(pos);
  const bool immediate = drag_ == Drag::Vertical ? verSepImm_ : horSepImm_;
  if (immediate) {
    if (drag_ == Drag::Vertical)
      SetFixedHeight(DraggedSize(parentPos));
    else
      SetFixedWidth(DraggedSize(parentPos));
  } else {
    ShowTracker(parentPos);
  }
  e->accept();
}

void CVerHorLayoutUI::mouseReleaseEvent(QMouseEvent* e) {
  if (drag_ == Drag::None) {
    CContainerUI::mouseReleaseEvent(e);
    return;
  }
  // Worked out before drag_ is reset, since DraggedSize reads it to choose the direction.
  const int size = DraggedSize(mapToParent(e->position().toPoint()));
  if (drag_ == Drag::Vertical)
    SetFixedHeight(size);
  else
    SetFixedWidth(size);
  drag_ = Drag::None;
  HideTracker();
  e->accept();
}
