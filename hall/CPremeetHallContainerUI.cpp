/*
 * Holds the editor's seats and answers questions about them by walking the children anew on each
 * call, so no count or number can go stale. A left press stores the anchor, each move stores the
 * opposite corner, shows the band and selects again, and the release hides the band and keeps the
 * selection. The grid is painted after the base class has painted and covers just the area being
 * repainted.
 */
#include "hall/CPremeetHallContainerUI.h"

#include "toolkit/CToolkit.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <bitset>

#include "meeting/CUnitMeetLayoutCanDrag.h"
#include "meeting/SeatText.h"

namespace {

// The marquee: a 1-pixel black rectangle above the seats that lets the mouse through.
class MarqueeBand : public QWidget {
 public:
  explicit MarqueeBand(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(CToolkit::ThemeColor(QStringLiteral("text"), Qt::black), 1));
    // A 1-pixel pen draws the right and bottom lines one pixel beyond the rectangle's size. For a
    // band 50 pixels wide the shrunk rectangle is 49 wide and fills columns 0 to 49.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

// Both ends belong to the range.
struct KindRange {
  int first;
  int last;
};

// For an unknown kind r stays as it was and the result is false.
bool RangeOf(int kind, KindRange& r) {
  switch (kind) {
    case kUnitDelegate:
      r = {1, kMaxDelegateAddress};
      return true;
    case kUnitChairman:
      r = {kFirstChairmanAddress, kMaxUnitAddress};
      return true;
    case kUnitInterpreter:
      r = {kFirstInterpreterAddress, kLastInterpreterAddress};
      return true;
    default:
      return false;
  }
}

}  // namespace

CPremeetHallContainerUI::CPremeetHallContainerUI(QWidget* parent) : CVerticalLayoutUI(parent) {}

CPremeetHallContainerUI::~CPremeetHallContainerUI() = default;

// The pointer is handed out as void*, so the caller must cast it to exactly
// CPremeetHallContainerUI.
void* CPremeetHallContainerUI::GetInterface(const QString& name) {
  if (name == QLatin1String("PremeetHallContainer")) return this;
  return CVerticalLayoutUI::GetInterface(name);
}

bool CPremeetHallContainerUI::SetAttribute(const QString& name, const QString& value) {
  // Only the exact value "true" sets the two flags.
  if (name == QLatin1String("clicknotify")) {
    clickNotify_ = value == QLatin1String("true");
    return true;
  }
  if (name == QLatin1String("downdrawrect")) {
    downDrawRect_ = value == QLatin1String("true");
    return true;
  }
  return CVerticalLayoutUI::SetAttribute(name, value);
}

// Children are asked for the seat interface by name, and those that do not answer are left out.
// The list is a copy, so the container may change while a caller walks it.
std::vector<CUnitMeetLayoutCanDrag*> CPremeetHallContainerUI::Seats() const {
  std::vector<CUnitMeetLayoutCanDrag*> out;
  out.reserve(items_.size());
  for (CControlUI* c : items_)
    if (auto* s = static_cast<CUnitMeetLayoutCanDrag*>(
            c->GetInterface(QStringLiteral("UnitMeetLayoutCanDrag"))))
      out.push_back(s);
  return out;
}

std::vector<CUnitMeetLayoutCanDrag*> CPremeetHallContainerUI::SelectedSeats() const {
  std::vector<CUnitMeetLayoutCanDrag*> out;
  for (CUnitMeetLayoutCanDrag* s : Seats())
    if (s->IsSelected()) out.push_back(s);
  return out;
}

int CPremeetHallContainerUI::SelectedCount() const { return int(SelectedSeats().size()); }

int CPremeetHallContainerUI::NextSeatNumber() const {
  // Seat labels are what members are matched against: a new seat needs a number nobody carries.
  std::bitset<kMaxUnitAddress + 1> used;
  for (CUnitMeetLayoutCanDrag* s : Seats()) {
    bool ok = false;
    const int n = RecordQString(s->Seat().label).toInt(&ok);
    // Labels that are no number or lie outside the range are skipped, which also keeps the bitset
    // index valid. With the labels 1, 2, 4 and "A7" the result is 3.
    if (ok && n >= 1 && n <= kMaxUnitAddress) used.set(std::size_t(n));
  }
  for (int n = 1; n <= kMaxUnitAddress; ++n)
    if (!used.test(std::size_t(n))) return n;
  return -1;
}

int CPremeetHallContainerUI::NextFreeAddress(int kind) const {
  KindRange r{};
  if (!RangeOf(kind, r)) return -1;
  // The last interpreter address sizes the bitset, so it must stay the highest end of all ranges
  // in RangeOf.
  std::bitset<kLastInterpreterAddress + 1> used;
  for (CUnitMeetLayoutCanDrag* s : Seats())
    if (s->GetKind() == kind && s->GetAddress() >= r.first && s->GetAddress() <= r.last)
      used.set(std::size_t(s->GetAddress()));
  for (int a = r.first; a <= r.last; ++a)
    if (!used.test(std::size_t(a))) return a;
  return -1;
}

int CPremeetHallContainerUI::SeatCountOfKind(int kind) const {
  int n = 0;
  for (CUnitMeetLayoutCanDrag* s : Seats()) n += s->GetKind() == kind;
  return n;
}

int CPremeetHallContainerUI::LowestFreeLine() const {
  int bottom = 0;
  for (CUnitMeetLayoutCanDrag* s : Seats()) bottom = std::max(bottom, int(s->Seat().rect[3]));
  return bottom;
}

// Sets every seat to inside or outside, but calls only those whose state changes. One
// "selectchanged" follows for the whole pass, even when nothing changed.
void CPremeetHallContainerUI::SelectInside(const QRect& r) {
  // r runs from the anchor to the pointer (both included by QRect); a corner on its right or
  // bottom edge counts as outside.
  const int l = r.left(), t = r.top(), rr = r.right(), b = r.bottom();
  for (CUnitMeetLayoutCanDrag* s : Seats()) {
    const _tagSeatProp& seat = s->Seat();
    // With r from 10 to 110 on both axes, a seat whose right edge is at 109 is inside and one at
    // 110 is not.
    const bool in = seat.rect[0] >= l && seat.rect[0] < rr && seat.rect[1] >= t &&
                    seat.rect[1] < b && seat.rect[2] >= l && seat.rect[2] < rr &&
                    seat.rect[3] >= t && seat.rect[3] < b;
    // The marquee adds to the selection: seats already inside stay selected.
    if (s->IsSelected() != in) s->SetSelectedKeepOthers(in);
  }
  SendNotify(QStringLiteral("selectchanged"));
}

// Normalized, because the pointer may lie left of or above the anchor.
QRect CPremeetHallContainerUI::Marquee() const { return QRect(anchor_, corner_).normalized(); }

void CPremeetHallContainerUI::SetGridSize(int px) {
  px = std::max(0, px);
  if (px == grid_) return;
  grid_ = px;
  update();
}

// Walks up the parents and cuts the rectangle with each one, mapped into container coordinates. A
// tall hall scrolled up by 200 in an area 300 high gives y from 200 to 499.
QRect CPremeetHallContainerUI::VisibleRect() const {
  QRect visible = rect();
  for (const QWidget* p = parentWidget(); p; p = p->parentWidget()) {
    visible &= QRect(mapFrom(p, QPoint(0, 0)), p->size());
    // What lies above the window does not clip it, so the walk ends here.
    if (p->isWindow()) break;
  }
  return visible;
}

void CPremeetHallContainerUI::paintEvent(QPaintEvent* e) {
  CVerticalLayoutUI::paintEvent(e);
  if (grid_ <= 1) return;
  QPainter p(this);
  QColor grid = CToolkit::ThemeColor(QStringLiteral("accent"), QColor(0x2F, 0x6F, 0xED));
  grid.setAlpha(60);
  p.setPen(QPen(grid, 1));
  const QRect r = e->rect();
  // Starts at the last grid line at or before the repainted area, so partial repaints join up:
  // with a grid of 20 and a left edge of 47 the first line is at 40.
  for (int x = (r.left() / grid_) * grid_; x <= r.right(); x += grid_)
    p.drawLine(x, r.top(), x, r.bottom());
  for (int y = (r.top() / grid_) * grid_; y <= r.bottom(); y += grid_)
    p.drawLine(r.left(), y, r.right(), y);
}

void CPremeetHallContainerUI::mousePressEvent(QMouseEvent* e) {
  // With both flags off the press belongs to the base class.
  if (e->button() != Qt::LeftButton || !isEnabled() || !(clickNotify_ || downDrawRect_)) {
    CVerticalLayoutUI::mousePressEvent(e);
    return;
  }
  if (downDrawRect_) {
    anchor_ = corner_ = e->position().toPoint();
    dragging_ = true;
  }
  // The layout page answers this click by clearing the selection, so a marquee starts from an
  // empty one.
  SendNotify(QStringLiteral("click"));
  e->accept();
}

void CPremeetHallContainerUI::ShowMarquee() {
  // Made at the first drag and used again afterwards; as a child of the container it is deleted
  // with it.
  if (!band_) band_ = new MarqueeBand(this);
  band_->setGeometry(Marquee().adjusted(0, 0, 1, 1));
  band_->raise();
  band_->show();
}

void CPremeetHallContainerUI::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_ || !downDrawRect_) {
    CVerticalLayoutUI::mouseMoveEvent(e);
    return;
  }
  const QPoint pos = e->position().toPoint();
  // A pointer outside the hall leaves the marquee at the last corner that was inside.
  if (!rect().contains(pos)) return;
  corner_ = pos;
  ShowMarquee();
  SelectInside(Marquee());
  e->accept();
}

void CPremeetHallContainerUI::mouseReleaseEvent(QMouseEvent* e) {
  if (dragging_ && e->button() == Qt::LeftButton) {
    dragging_ = false;
    if (band_) band_->hide();
    update();
    e->accept();
    return;
  }
  CVerticalLayoutUI::mouseReleaseEvent(e);
}
