/*
 * Positions child controls by its own arithmetic, without a Qt layout, and keeps them placed as
 * things change. Adding, removing, showing or hiding a child queues an Arrange for the event loop,
 * while a resize runs it at once. Arrange places floating children, then flows the others along
 * the mode's direction, sharing spare room among those without a fixed size. With scroll bars on,
 * the children live in an inner content widget that is sized first and then arranged the same way.
 * The tab variant shows one child and hides the others.
 */
#include "toolkit/CContainerUI.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>
#include <algorithm>

#include "toolkit/ReleaseChild.h"

CContainerUI::CContainerUI(Mode mode, QWidget* parent) : QWidget(parent), mode_(mode) {
  setAttribute(Qt::WA_StyledBackground, true);
}

// The pointers in items_ are dereferenced here and by the layout code, so a child has to leave
// through Remove before its widget is deleted elsewhere.
CContainerUI::~CContainerUI() {
  // Children go with the widget; stop watching them first.
  for (CControlUI* c : items_) c->GetWidget()->removeEventFilter(this);
}

QString CContainerUI::GetClass() const { return QStringLiteral("ContainerUI"); }

void* CContainerUI::GetInterface(const QString& name) {
  if (name == QLatin1String("Container") || name == QLatin1String("IContainer")) return this;
  return CControlUI::GetInterface(name);
}

void* CVerticalLayoutUI::GetInterface(const QString& name) {
  if (name == QLatin1String("VerticalLayout")) return this;
  return CContainerUI::GetInterface(name);
}

void* CHorizontalLayoutUI::GetInterface(const QString& name) {
  if (name == QLatin1String("HorizontalLayout")) return this;
  return CContainerUI::GetInterface(name);
}

bool CContainerUI::SetAttribute(const QString& name, const QString& value) {
  // Each scroll bar attribute passes on the other bar's present policy, so setting one leaves the
  // other as it was.
  const QString n = name.toLower();
  if (n == QLatin1String("inset"))
    SetInset(skinattr::ToMargins(value));
  else if (n == QLatin1String("childpadding"))
    SetChildPadding(skinattr::ToInt(value));
  else if (n == QLatin1String("vscrollbar"))
    EnableScrollBar(skinattr::ToBool(value),
                    scroll_ && scroll_->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff);
  else if (n == QLatin1String("hscrollbar"))
    EnableScrollBar(scroll_ && scroll_->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff,
                    skinattr::ToBool(value));
  else
    return CControlUI::SetAttribute(name, value);
  return true;
}

QWidget* CContainerUI::ContentWidget() const {
  return content_ ? content_ : const_cast<CContainerUI*>(this);
}

bool CContainerUI::Add(CControlUI* child) { return AddAt(child, int(items_.size())); }

bool CContainerUI::AddAt(CControlUI* child, int index) {
  if (!child || index < 0 || index > int(items_.size())) return false;
  // A child listed twice would be placed twice and leave a dangling entry after one Remove.
  if (std::find(items_.begin(), items_.end(), child) != items_.end()) return false;
  QWidget* w = child->GetWidget();
  w->setParent(ContentWidget());
  w->installEventFilter(this);
  // setParent hides a widget, so the wanted visibility has to be put back after it.
  w->setVisible(child->wantVisible_);
  items_.insert(items_.begin() + index, child);
  ScheduleArrange();
  return true;
}

bool CContainerUI::Remove(CControlUI* child, bool destroy) {
  auto it = std::find(items_.begin(), items_.end(), child);
  if (it == items_.end()) return false;
  items_.erase(it);
  ReleaseChildWidget(child->GetWidget(), this, destroy);
  ScheduleArrange();
  return true;
}

bool CContainerUI::RemoveAt(int index, bool destroy) {
  CControlUI* c = GetItemAt(index);
  return c && Remove(c, destroy);
}

void CContainerUI::RemoveAll() {
  // The list is emptied before any child is released, so code that runs meanwhile finds an empty
  // container, not half-destroyed children.
  auto items = std::move(items_);
  items_.clear();
  for (CControlUI* c : items) ReleaseChildWidget(c->GetWidget(), this, true);
  ScheduleArrange();
}

CControlUI* CContainerUI::GetItemAt(int index) const {
  if (index < 0 || index >= int(items_.size())) return nullptr;
  return items_[size_t(index)];
}

int CContainerUI::GetItemIndex(CControlUI* child) const {
  auto it = std::find(items_.begin(), items_.end(), child);
  return it == items_.end() ? -1 : int(it - items_.begin());
}

bool CContainerUI::SetItemIndex(CControlUI* child, int index) {
  const int from = GetItemIndex(child);
  if (from < 0 || index < 0 || index >= int(items_.size())) return false;
  items_.erase(items_.begin() + from);
  // index is the final position, counted after the child was taken out: moving A to 2 in A, B, C
  // gives B, C, A.
  items_.insert(items_.begin() + index, child);
  ScheduleArrange();
  return true;
}

void CContainerUI::SortItems(const std::function<bool(CControlUI*, CControlUI*)>& less) {
  std::stable_sort(items_.begin(), items_.end(), less);
  Arrange();
}

void CContainerUI::SetInset(const QMargins& inset) {
  inset_ = inset;
  ScheduleArrange();
}

void CContainerUI::SetChildPadding(int px) {
  childPadding_ = std::max(0, px);
  ScheduleArrange();
}

void CContainerUI::EnableScrollBar(bool vertical, bool horizontal) {
  if (!vertical && !horizontal) {
    if (!scroll_) return;
    // Children move out before the scroll area goes, since it would take them along as their Qt
    // ancestor. Clearing both pointers at once makes the next Arrange use the container itself,
    // though the deletion comes later.
    for (CControlUI* c : items_)
      c->GetWidget()->setParent(this), c->GetWidget()->setVisible(c->wantVisible_);
    scroll_->deleteLater();
    scroll_ = nullptr;
    content_ = nullptr;
    ScheduleArrange();
    return;
  }
  if (!scroll_) {
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(false);
    scroll_->viewport()->setAutoFillBackground(false);
    content_ = new QWidget;
    content_->setAutoFillBackground(false);
    content_->setAttribute(Qt::WA_TranslucentBackground, false);
    scroll_->setWidget(content_);
    for (CControlUI* c : items_) {
      c->GetWidget()->setParent(content_);
      c->GetWidget()->setVisible(c->wantVisible_);
    }
    scroll_->setGeometry(rect());
    scroll_->show();
  }
  scroll_->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  scroll_->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded
                                                   : Qt::ScrollBarAlwaysOff);
  ScheduleArrange();
}

// Counts a fixed size where set (0 means unset), else the minimum, plus padding. Sizes add up
// along the layout direction and the largest counts across it; the stacked modes take the largest
// both ways. In a vertical layout, two children 30 and 40 high with child padding 5 and insets of
// 10 above and below need 30 + 40 + 5 + 20 = 95.
QSize CContainerUI::RequiredSize() const {
  int w = 0, h = 0, n = 0;
  for (CControlUI* c : items_) {
    if (c->GetWidget()->isHidden() || c->IsFloat()) continue;
    const QMargins p = c->GetPadding();
    const int cw =
        (c->GetFixedWidth() ? c->GetFixedWidth() : c->GetMinWidth()) + p.left() + p.right();
    const int ch =
        (c->GetFixedHeight() ? c->GetFixedHeight() : c->GetMinHeight()) + p.top() + p.bottom();
    if (mode_ == Mode::Vertical) {
      h += ch;
      w = std::max(w, cw);
    } else if (mode_ == Mode::Horizontal) {
      w += cw;
      h = std::max(h, ch);
    } else {
      w = std::max(w, cw);
      h = std::max(h, ch);
    }
    ++n;
  }
  if (n > 1) {
    if (mode_ == Mode::Vertical) h += childPadding_ * (n - 1);
    if (mode_ == Mode::Horizontal) w += childPadding_ * (n - 1);
  }
  return QSize(w + inset_.left() + inset_.right(), h + inset_.top() + inset_.bottom());
}

QSize CContainerUI::sizeHint() const {
  const QSize req = RequiredSize();
  return QSize(GetFixedWidth() ? GetFixedWidth() : req.width(),
               GetFixedHeight() ? GetFixedHeight() : req.height());
}

void CContainerUI::Arrange() {
  // Cleared first, so a direct call also settles a queued one, and a change made during the pass
  // can queue the next.
  arrangePending_ = false;
  if (scroll_) {
    scroll_->setGeometry(rect());
    UpdateScrollContent();
    return;
  }
  ArrangeIn(rect());
}

void CContainerUI::UpdateScrollContent() {
  const QSize req = RequiredSize();
  const bool v = scroll_->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
  const bool h = scroll_->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
  QSize view = scroll_->size();
  // Leave room for a vertical bar that will be needed.
  if (v && req.height() > view.height())
    view.rwidth() -= scroll_->verticalScrollBar()->sizeHint().width();
  // Tested against the width already narrowed for the vertical bar: with 200 px of view, a 15 px
  // bar and 190 px required, only 185 remain and this bar is needed too.
  if (h && req.width() > view.width())
    view.rheight() -= scroll_->horizontalScrollBar()->sizeHint().height();
  // A direction without a bar gets exactly the view's size; one with a bar grows to the required
  // size but never below the view, so flexible children still fill it.
  const QSize size(h ? std::max(view.width(), req.width()) : view.width(),
                   v ? std::max(view.height(), req.height()) : view.height());
  content_->resize(size);
  ArrangeIn(QRect(QPoint(0, 0), size));
}

namespace {
// Shares `space` among children without a fixed size, honouring their min and max sizes.
std::vector<int> Share(int space, const std::vector<std::pair<int, int>>& bounds) {
  // -1 marks a child still open. Each round offers the open children an equal part and pins those
  // whose minimum or maximum forbids it, 0 meaning no limit; what is left is shared anew until a
  // round pins none. Take 300 px and three children, one with a minimum of 200: 100 is too little
  // for it, so it takes 200 and the others get 50 each.
  std::vector<int> out(bounds.size(), -1);
  int left = space;
  size_t open = bounds.size();
  bool changed = true;
  while (changed && open > 0) {
    changed = false;
    const int per = std::max(0, left) / int(open);
    for (size_t i = 0; i < bounds.size(); ++i) {
      if (out[i] >= 0) continue;
      const auto [mn, mx] = bounds[i];
      int v = -1;
      if (mn > 0 && per < mn)
        v = mn;
      else if (mx > 0 && per > mx)
        v = mx;
      if (v >= 0) {
        out[i] = v;
        left -= v;
        --open;
        changed = true;
      }
    }
  }
  if (open > 0) {
    const int per = std::max(0, left) / int(open);
    int rest = std::max(0, left) - per * int(open);
    for (size_t i = 0; i < bounds.size(); ++i)
      if (out[i] < 0) {
        // The last open child takes the rounding remainder: 100 px for three gives 33, 33 and 34.
        out[i] = per + (--open == 0 ? rest : 0);
      }
  }
  return out;
}
}  // namespace

void CContainerUI::PlaceChild(QWidget* child, const QRect& r, const QRect& area) const {
  // Mirroring happens only here, so the layout code can reckon from left to right. In an area 200
  // wide, x = 10 with width 50 becomes x = 140.
  child->setGeometry(isRightToLeft() ? QStyle::visualRect(Qt::RightToLeft, area, r) : r);
}

std::vector<CControlUI*> CContainerUI::PlaceFloatingChildren(const QRect& area) {
  const QPoint origin = area.topLeft();
  std::vector<CControlUI*> flow;
  for (CControlUI* c : items_) {
    QWidget* w = c->GetWidget();
    if (w->isHidden()) continue;
    if (c->IsFloat()) {
      // An empty float rectangle takes the fixed size instead.
      const QRect p = c->GetFloatPos();
      const int width = p.width() > 0 ? p.width() : c->GetFixedWidth();
      const int height = p.height() > 0 ? p.height() : c->GetFixedHeight();
      PlaceChild(w,
                 QRect(origin.x() + p.left(), origin.y() + p.top(), std::max(0, width),
                       std::max(0, height)),
                 area);
      continue;
    }
    flow.push_back(c);
  }
  return flow;
}

void CContainerUI::ArrangeIn(const QRect& area) {
  const QRect rc = area.marginsRemoved(inset_);
  const std::vector<CControlUI*> flow = PlaceFloatingChildren(area);
  if (mode_ == Mode::Fill || mode_ == Mode::Tab) {
    for (CControlUI* c : flow) {
      const QRect r = rc.marginsRemoved(c->GetPadding());
      const int w = c->GetFixedWidth() ? std::min(c->GetFixedWidth(), r.width()) : r.width();
      const int h = c->GetFixedHeight() ? std::min(c->GetFixedHeight(), r.height()) : r.height();
      PlaceChild(c->GetWidget(), QRect(r.left(), r.top(), std::max(0, w), std::max(0, h)), area);
    }
    return;
  }
  const bool vertical = mode_ == Mode::Vertical;
  const int total = vertical ? rc.height() : rc.width();
  int fixed = 0;
  std::vector<std::pair<int, int>> bounds;
  // The first pass adds up the space already spoken for and collects the bounds of flexible
  // children in flow order. With 100 px, a fixed 20, two flexible children and child padding 4, 20
  // + 8 = 28 is taken and 72 is shared as 36 each, at positions 0, 24 and 64.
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
  if (flow.size() > 1) fixed += childPadding_ * int(flow.size() - 1);
  const std::vector<int> shares = Share(total - fixed, bounds);
  size_t next = 0;
  int pos = vertical ? rc.top() : rc.left();
  for (CControlUI* c : flow) {
    const QMargins p = c->GetPadding();
    int f = vertical ? c->GetFixedHeight() : c->GetFixedWidth();
    // Shares are used up in the order their bounds were collected, so this test has to match the
    // one in the first pass.
    if (f <= 0) f = shares[next++];
    if (vertical) {
      pos += p.top();
      const int avail = rc.width() - p.left() - p.right();
      // Across the direction a fixed size is cut to the room available; along it, the size is kept
      // and children may run past the edge.
      const int w = c->GetFixedWidth() ? std::min(c->GetFixedWidth(), avail) : avail;
      PlaceChild(c->GetWidget(), QRect(rc.left() + p.left(), pos, std::max(0, w), std::max(0, f)),
                 area);
      pos += f + p.bottom() + childPadding_;
    } else {
      pos += p.left();
      const int avail = rc.height() - p.top() - p.bottom();
      const int h = c->GetFixedHeight() ? std::min(c->GetFixedHeight(), avail) : avail;
      PlaceChild(c->GetWidget(), QRect(pos, rc.top() + p.top(), std::max(0, f), std::max(0, h)),
                 area);
      pos += f + p.right() + childPadding_;
    }
  }
}

void CContainerUI::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  Arrange();
}

void CContainerUI::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QStyleOption opt;
  opt.initFrom(this);
  style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
  PaintBkImage(p);
  PaintForeImage(p);
}

bool CContainerUI::eventFilter(QObject* watched, QEvent* e) {
  // Showing or hiding a child moves its siblings. These events come even while the container
  // itself is not visible.
  if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) ScheduleArrange();
  return QWidget::eventFilter(watched, e);
}

bool CContainerUI::event(QEvent* e) {
  if (e->type() == QEvent::LayoutDirectionChange) ScheduleArrange();
  if (e->type() == QEvent::LayoutRequest) {
    Arrange();
    return true;
  }
  return QWidget::event(e);
}

void CContainerUI::ScheduleArrange() {
  if (arrangePending_) return;
  arrangePending_ = true;
  // Queued so that a burst of changes ends in one layout. With this as context, Qt drops the call
  // if the container is destroyed first.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (arrangePending_) Arrange();
      },
      Qt::QueuedConnection);
}

void* CTabLayoutUI::GetInterface(const QString& name) {
  if (name == QLatin1String("TabLayout")) return this;
  return CContainerUI::GetInterface(name);
}

bool CTabLayoutUI::SetAttribute(const QString& name, const QString& value) {
  if (name.compare(QLatin1String("selectedid"), Qt::CaseInsensitive) == 0) {
    SelectItem(skinattr::ToInt(value));
    return true;
  }
  return CContainerUI::SetAttribute(name, value);
}

bool CTabLayoutUI::Add(CControlUI* child) { return AddAt(child, GetCount()); }

bool CTabLayoutUI::AddAt(CControlUI* child, int index) {
  if (!CContainerUI::AddAt(child, index)) return false;
  // curSel_ is a position, not a child, so an insertion can change which child it means; the base
  // class has also just given the new one its own wanted visibility.
  ApplyVisibility();
  return true;
}

bool CTabLayoutUI::SelectItem(int index) {
  if (index < 0 || index >= GetCount()) return false;
  curSel_ = index;
  ApplyVisibility();
  // Laid out at once, so the newly shown child has its geometry on return; an arrange queued by
  // the show and hide events then finds its flag cleared.
  Arrange();
  return true;
}

void CTabLayoutUI::ApplyVisibility() {
  for (int i = 0; i < GetCount(); ++i) items_[size_t(i)]->GetWidget()->setVisible(i == curSel_);
}
