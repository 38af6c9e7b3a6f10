/*
 * Holds one seat record and turns it into a painted, keyboard-usable widget. TakeSeat checks and
 * stores a record, then derives the font and geometry from it; painting, captions and accessible
 * texts read the stored record afresh. Coordinates stay in record pixels, with the view scale
 * applied to the geometry and the painter. Seats of one map find each other through their common
 * parent and share one Tab stop, which follows the focus. State and name changes also go to
 * assistive technology.
 */
#include "meeting/CUnitMeetComm.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QAccessible>
#include <QCoreApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStaticText>
#include <QToolTip>

#include "data/RecordDefaults.h"
#include "meeting/CSeatAccessible.h"
#include "meeting/SeatText.h"
#include "toolkit/AccessibleWindow.h"
#include "toolkit/CPictureCache.h"
#include "toolkit/CToolkit.h"

namespace {
// Caption line 2, the selection frame, the hover tint and the focus ring follow the theme.
const QColor kLine2Colour(0x00, 0x00, 0xFF);
const QColor kFrameColour(0xFF, 0x00, 0x00);

// Red sits in bits 16 to 23, so 0x00FF0000 is red. The top byte of the record's value is dropped
// and the colour is opaque.
QColor SeatColour(uint32_t rgb) { return QColor::fromRgb(QRgb(0xFF000000u | (rgb & 0xFFFFFFu))); }

// A language text of the window, else the English one.
QString SeatText(const CUnitMeetComm* seat, const char* key, const char* english) {
  const QString t = seat->LangText(QString::fromLatin1(key));
  return t.isEmpty() ? QString::fromUtf8(english) : t;
}

// Direct children only, in child order. isHidden concerns the seat itself, so a seat still counts
// while its map is merely off screen.
std::vector<CUnitMeetComm*> SeatsOf(QWidget* map) {
  std::vector<CUnitMeetComm*> seats;
  if (map == nullptr) return seats;
  for (QObject* o : map->children())
    if (auto* s = qobject_cast<CUnitMeetComm*>(o); s && !s->isHidden()) seats.push_back(s);
  return seats;
}
}  // namespace

CUnitMeetComm::CUnitMeetComm(QWidget* parent) : CLabelUI(parent) {
  SetFloat(true);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover, true);
  font_.setFamily(QStringLiteral("Noto Sans"));
  font_.setPixelSize(12);
  // A virtual call in a constructor stays in this class, so a derived focus policy is first
  // consulted by EnsureTabStop or MakeTabStop.
  setFocusPolicy(SeatFocusPolicy(false));
  InstallSeatAccessibility();
}

void* CUnitMeetComm::GetInterface(const QString& name) {
  if (name == QLatin1String("UnitMeetComm")) return this;
  return CLabelUI::GetInterface(name);
}

QString CUnitMeetComm::DefaultPicture(int kind, int state) {
  const std::u16string name = BuiltInSeatPicture(kind, state);
  return QString::fromStdU16String(name);
}

// The range is tested before the cast, so 256 is refused rather than wrapped to 0. Setting the
// current state again succeeds without a repaint or an announcement.
bool CUnitMeetComm::SetState(int state) {
  if (state < 0 || state >= kSeatStates) return false;
  if (seat_.state != state) {
    seat_.state = uint8_t(state);
    update();
    AnnounceState();
  }
  return true;
}

// No repaint here: the painting in this class does not use the flag, only AccessibleStateText
// does.
void CUnitMeetComm::SetStateKnown(bool known) {
  if (stateKnown_ == known) return;
  stateKnown_ = known;
  AnnounceState();
}

void CUnitMeetComm::SetCaptionFlags(int flags) {
  if (seat_.captionFlags == uint8_t(flags & 0x0F)) return;
  seat_.captionFlags = uint8_t(flags & 0x0F);
  update();
}

// Bit 0 selects the title, bit 1 the value, and the colon needs both bits. Flags 3 with title "A"
// and value "B" give "A:B"; an empty title still leaves ":B".
QString CUnitMeetComm::Line1Text() const {
  const int f = seat_.captionFlags;
  QString text;
  if (f & 1) {
    text = RecordQString(seat_.title);
    if (f & 2) text += QLatin1Char(':');
  }
  if (f & 2) text += RecordQString(seat_.value);
  return text;
}

// Bits 2 and 3 work the same way for label and address: flags 12 with label "13" and address 7
// give "13:7".
QString CUnitMeetComm::Line2Text() const {
  const int f = seat_.captionFlags;
  QString text;
  if (f & 4) {
    text = RecordQString(seat_.label);
    if (f & 8) text += QLatin1Char(':');
  }
  if (f & 8) text += QString::number(seat_.address);
  return text;
}

// Anchored to the bottom edge. Without padding, a 100 x 60 seat and a font 14 high give h = 15,
// columns 3 to 102 and rows 45 to 59; the corner form of QRect is inclusive, hence the -1.
QRect CUnitMeetComm::Line1Rect() const {
  const QMargins in = GetTextPadding();
  const int h = QFontMetrics(font_).height() + 1;
  const int left = in.left() + 3;
  const QSize size = LogicalSize();
  const int right = size.width() - in.right() + 3;
  const int bottom = size.height() - in.bottom();
  return QRect(QPoint(left, bottom - h), QPoint(right - 1, bottom - 1));
}

// Anchored to the top edge: the same seat and font give left 4, width 96 and height 18. Padding
// wider than the seat gives width 0, which drawLine skips.
QRect CUnitMeetComm::Line2Rect() const {
  const QMargins in = GetTextPadding();
  const int h = QFontMetrics(font_).height() + 4;
  const int left = in.left() + 4;
  const int right = LogicalSize().width() - in.right();
  return QRect(left, in.top(), std::max(0, right - left), h);
}

QString CUnitMeetComm::CurrentPicture() const {
  const int s = seat_.state < kSeatStates ? seat_.state : 0;
  return RecordQString(seat_.states[s].picture);
}

void CUnitMeetComm::TakeSeat(const _tagSeatProp& seat) {
  // The checks work on a copy, so seat_ still holds the old record for the comparisons below.
  _tagSeatProp next = seat;
  if (next.kind > kUnitInterpreter) next.kind = kUnitDelegate;
  if (next.state >= kSeatStates) next.state = kSeatNormal;
  next.captionFlags &= 0x0F;
  // A reused seat given the record it shows already (a map filled again) redraws nothing and
  // tells the screen reader nothing; a new state alone is an ordinary state change.
  if (seatTaken_) {
    const uint8_t state = next.state;
    // With the states made equal, the byte comparison tells whether anything else differs. A
    // record that differs only in state 1 to 4 ends in SetState(4), with no font, geometry or name
    // update.
    next.state = seat_.state;
    if (std::memcmp(&next, &seat_, sizeof next) == 0) {
      SetState(state);
      return;
    }
    next.state = state;
  }
  // These flags must be worked out before seat_ is overwritten. The first record applies font and
  // rectangle even if it equals the zeroed default, because neither has been applied yet.
  const bool fontChanged =
      !seatTaken_ || std::memcmp(&next.font, &seat_.font, sizeof next.font) != 0;
  const bool rectChanged = !seatTaken_ || std::memcmp(next.rect, seat_.rect, sizeof next.rect) != 0;
  const bool stateChanged = seatTaken_ && next.state != seat_.state;
  seat_ = next;
  seatTaken_ = true;
  if (fontChanged) ApplyFont();
  if (rectChanged) ApplyRect();
  update();
  AnnounceName();
  if (stateChanged) AnnounceState();
}

void CUnitMeetComm::SetViewScale(double scale) {
  // A scale of 0 or less becomes 0.1, which keeps the scaled geometry from collapsing to nothing
  // or turning over.
  scale = std::clamp(scale, 0.1, 16.0);
  if (scale == viewScale_) return;
  viewScale_ = scale;
  ApplyRect();
  update();
}

// At any other scale the widget already has its zoomed size, so the unscaled size has to come from
// the record.
QSize CUnitMeetComm::LogicalSize() const {
  if (viewScale_ == 1.0) return size();
  return QSize(std::max(0, seat_.rect[2] - seat_.rect[0]),
               std::max(0, seat_.rect[3] - seat_.rect[1]));
}

void CUnitMeetComm::ApplyRect() {
  int l = seat_.rect[0], t = seat_.rect[1], r = seat_.rect[2], b = seat_.rect[3];
  if (viewScale_ != 1.0) {
    // Edges are scaled, not widths, so seats that touch still touch after rounding. At 0.5, the
    // spans 0-25 and 25-50 become 0-13 and 13-25.
    const auto scaled = [this](int v) { return int(std::lround(v * viewScale_)); };
    l = scaled(l), t = scaled(t), r = scaled(r), b = scaled(b);
  }
  // The floating position carries the size; the geometry is set at once as well, so a seat
  // outside a laid-out container is where its record says.
  if (!IsFloat()) SetFloat(true);
  // Right and bottom in the record are exclusive, while QRect corners are inclusive: an edge at
  // 110 is passed as 109.
  SetFloatPos(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
  setGeometry(l, t, std::max(0, r - l), std::max(0, b - t));
}

void CUnitMeetComm::ApplyFont() {
  QFont f;
  const QString face = RecordQString(seat_.font.face);
  f.setFamily(face.isEmpty() ? QStringLiteral("Noto Sans") : face);
  // The sign of the size is ignored, so -16 and 16 both give 16 pixels. Zero means 12, since a
  // pixel size must be positive.
  f.setPixelSize(seat_.font.size != 0 ? std::abs(seat_.font.size) : 12);
  f.setBold(seat_.font.bold != 0);
  f.setItalic(seat_.font.italic != 0);
  f.setUnderline(seat_.font.underline != 0);
  font_ = f;
}

void CUnitMeetComm::enterEvent(QEnterEvent* e) {
  hot_ = true;
  update();
  CLabelUI::enterEvent(e);
}

void CUnitMeetComm::leaveEvent(QEvent* e) {
  hot_ = false;
  update();
  CLabelUI::leaveEvent(e);
}

void CUnitMeetComm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // Everything below is drawn in record pixels; a zoomed map scales the whole seat.
  if (viewScale_ != 1.0) {
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // The factor comes from the real widget size, so the rounding in ApplyRect leaves no gap at
    // the edges. The lower bound of 1 avoids a division by zero for an empty record rectangle.
    p.scale(double(width()) / std::max(1, LogicalSize().width()),
            double(height()) / std::max(1, LogicalSize().height()));
  }
  const QRect area(QPoint(0, 0), LogicalSize());
  const QString picture = CurrentPicture();
  if (!picture.isEmpty()) {
    const QPixmap pm = CPictureCache::Instance().Get(picture);
    if (!pm.isNull()) p.drawPixmap(area, pm);
  }
  if (hot_)
    p.fillRect(area,
               CToolkit::ThemeColor(QStringLiteral("seatHover"), QColor(0x2F, 0x6F, 0xED, 28)));

  p.setFont(font_);
  const bool html = IsShowHtml();
  auto drawLine = [&](const QRect& r, const QString& text, int align) {
    if (text.isEmpty() || r.width() <= 0) return;
    if (html) {
      QStaticText st(text);
      st.setTextFormat(Qt::RichText);
      st.setTextWidth(r.width());
      const QSizeF sz = st.size();
      // Static text is placed by its top left corner, so alignment is worked out by hand: text 60
      // wide centred in 100 starts 20 pixels in.
      qreal x = r.left();
      if (align & Qt::AlignHCenter)
        x += (r.width() - sz.width()) / 2;
      else if (align & Qt::AlignRight)
        x += r.width() - sz.width();
      p.drawStaticText(QPointF(x, r.top() + (r.height() - sz.height()) / 2), st);
      return;
    }
    // A name wider than its seat ends in "…" rather than being clipped mid-letter; the whole
    // name is in the tooltip and the accessible name.
    p.drawText(r, align | Qt::TextSingleLine,
               p.fontMetrics().elidedText(text, Qt::ElideRight, r.width()));
  };

  const int s = seat_.state < kSeatStates ? seat_.state : 0;
  int align1 = Qt::AlignHCenter | Qt::AlignVCenter;
  if (seat_.alignment == 0)
    align1 = Qt::AlignLeft | Qt::AlignVCenter;
  else if (seat_.alignment == 2)
    align1 = Qt::AlignRight | Qt::AlignVCenter;
  // Kept for two uses: mapping the caption rectangles to widget pixels when captions are enlarged,
  // and restoring record pixels for the frame afterwards.
  const QTransform toScreen = p.transform();
  QRect rect1 = Line1Rect(), rect2 = Line2Rect();
  QString text1 = Line1Text();
  bool numbered = false;
  if (CaptionPixelSize() < kMinCaptionPixels) {
    // Shrunk below reading size: the captions are drawn at the smallest readable size on
    // screen instead, and a name that then does not fit gives way to the seat number (the name
    // is in the tooltip and the accessible name).
    p.resetTransform();
    QFont small = font_;
    small.setPixelSize(kMinCaptionPixels);
    p.setFont(small);
    rect1 = toScreen.mapRect(rect1).intersected(rect());
    rect2 = toScreen.mapRect(rect2).intersected(rect());
    const int lineH = QFontMetrics(small).height();
    rect1.setTop(std::min(rect1.top(), rect1.bottom() - lineH + 1));
    rect2.setHeight(std::max(rect2.height(), lineH));
    if (QFontMetrics(small).horizontalAdvance(text1) > rect1.width()) {
      text1 = SeatNumberText();
      numbered = true;  // line 2 would say the number again
    }
  }
  p.setPen(SeatColour(seat_.states[s].textColour));
  drawLine(rect1, text1, align1);
  p.setPen(CToolkit::ThemeColor(QStringLiteral("seatLabel"), kLine2Colour));
  if (!numbered) drawLine(rect2, Line2Text(), Qt::AlignLeft | Qt::AlignVCenter);
  // The small-caption branch may have reset the transform, and the frame below is in record pixels
  // again.
  p.setTransform(toScreen);

  if (ShowsFrame()) {
    QPen pen(CToolkit::ThemeColor(QStringLiteral("seatFrame"), kFrameColour));
    pen.setWidth(2);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so insetting by half its width of 2 keeps the whole line
    // inside the seat. The focus ring uses 1.5 for its width of 3.
    p.drawRect(QRectF(area).adjusted(1, 1, -1, -1));
  }

  if (hasFocus()) {
    // The keyboard focus, at the seat's size on screen: a 3 px accent ring, which shows on
    // every seat picture and differs from the red selection frame.
    p.resetTransform();
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(CToolkit::ThemeColor(QStringLiteral("accent"), QColor(0x2F, 0x6F, 0xED)), 3));
    p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 5, 5);
  }
}

int CUnitMeetComm::CaptionPixelSize() const {
  // Uses the size of the font really found, rounded down: 12 pixels at scale 0.7 give 8.4, so 8,
  // which is below the minimum of 9; at 0.75 the result is 9.
  return int(std::floor(QFontInfo(font_).pixelSize() * viewScale_));
}

QString CUnitMeetComm::SeatNumberText() const {
  const QString label = RecordQString(seat_.label).trimmed();
  return label.isEmpty() ? QString::number(seat_.address) : label;
}

bool CUnitMeetComm::event(QEvent* e) {
  // The whole seat in a tooltip: the name is cut or replaced on a shrunken map.
  if (e->type() == QEvent::ToolTip && toolTip().isEmpty()) {
    QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), AccessibleSeatName(), this);
    return true;
  }
  return CLabelUI::event(e);
}

// --- Assistive technology and keyboard -------------------------------------------------------

QString CUnitMeetComm::AccessibleSeatName() const {
  QString number = RecordQString(seat_.label).trimmed();
  if (number.isEmpty()) number = QString::number(seat_.address);
  QString who = RecordQString(seat_.value).trimmed();
  if (who.isEmpty()) who = RecordQString(seat_.title).trimmed();
  if (who.isEmpty()) return SeatText(this, "acc_seat", "Seat %1").arg(number);
  // One call fills both places. Chained calls would also replace a "%2" that happens to stand in
  // the label.
  return SeatText(this, "acc_seat_member", "Seat %1, %2").arg(number, who);
}

QString CUnitMeetComm::AccessibleStateText() const {
  struct StateText {
    const char* key;
    const char* english;
  };
  // Indexed by the state value, so the rows must keep the order of the states: 3 is requesting, 4
  // is speaking.
  static constexpr StateText kStates[kSeatStates] = {{"acc_idle", "idle"},
                                                     {"acc_not_present", "not present"},
                                                     {"acc_marked", "marked"},
                                                     {"acc_requesting", "requesting"},
                                                     {"acc_speaking", "speaking"}};
  const int s = seat_.state < kSeatStates ? seat_.state : int(kSeatNormal);
  // A lost link replaces only the state word. Kind and VIP still follow, as in "state not known,
  // chairman, VIP".
  QStringList parts{stateKnown_ ? SeatText(this, kStates[s].key, kStates[s].english)
                                : SeatText(this, "acc_unknown", "state not known")};
  if (seat_.kind == kUnitChairman)
    parts << SeatText(this, "acc_chairman", "chairman");
  else if (seat_.kind == kUnitInterpreter)
    parts << SeatText(this, "acc_interpreter", "interpreter");
  if (seat_.vip != 0) parts << SeatText(this, "acc_vip", "VIP");
  return parts.join(SeatText(this, "acc_separator", ", "));
}

bool CUnitMeetComm::OpenSeatMenu() {
  const QPoint at = rect().center();
  QContextMenuEvent event(QContextMenuEvent::Keyboard, at, mapToGlobal(at));
  // Events start out accepted. Clearing that first makes the result mean that a handler really
  // took the event.
  event.ignore();
  // Lets KeyboardMenuWanted pass this event without touching keyboardMenuOpen_. sendEvent is
  // synchronous, so the flag covers just this delivery.
  sendingMenu_ = true;
  QCoreApplication::sendEvent(this, &event);
  sendingMenu_ = false;
  return event.isAccepted();
}

// Whichever arrives first, key press or system event, sets keyboardMenuOpen_ and the second one
// finds it set. Mouse requests and the seat's own event pass regardless.
bool CUnitMeetComm::KeyboardMenuWanted(const QContextMenuEvent* e) {
  if (e->reason() != QContextMenuEvent::Keyboard || sendingMenu_) return true;
  if (keyboardMenuOpen_) return false;
  keyboardMenuOpen_ = true;
  return true;
}

bool CUnitMeetComm::FocusNeighbour(int dx, int dy) {
  // Exactly one axis must be set: (0,0) and (1,1) are both refused.
  if ((dx == 0) == (dy == 0)) return false;
  const QPointF me = QRectF(geometry()).center();
  CUnitMeetComm* best = nullptr;
  double bestScore = 0;
  bool bestInCone = false;
  for (CUnitMeetComm* s : SeatsOf(parentWidget())) {
    if (s == this) continue;
    const QPointF c = QRectF(s->geometry()).center();
    // Distance in the arrow's direction, negative for seats behind this one.
    const double along = (c.x() - me.x()) * dx + (c.y() - me.y()) * dy;
    const double across = std::abs(dx != 0 ? c.y() - me.y() : c.x() - me.x());
    // Only seats past half of this seat's own size count: a neighbour of the same row sitting
    // a few pixels higher is not "up".
    if (along < (dx != 0 ? width() : height()) / 2.0) continue;
    // Seats within 45 degrees of the arrow come first; among them the nearest, sideways
    // distance counting double, so the next seat of the same row wins over a diagonal one.
    const bool inCone = across <= along;
    // For the right arrow, a seat 100 away in the same row scores 100, while one 60 across and 50
    // down scores 160 and loses.
    const double score = along + 2 * across;
    // A seat inside the cone beats any outside it whatever the scores. On a tie the earlier child
    // stays.
    if (best == nullptr || (inCone && !bestInCone) || (inCone == bestInCone && score < bestScore)) {
      best = s;
      bestScore = score;
      bestInCone = inCone;
    }
  }
  if (best == nullptr) return false;
  // Setting focus from code works even for a seat whose policy keeps it out of the Tab chain;
  // focusInEvent then moves the Tab stop there.
  best->setFocus(Qt::OtherFocusReason);
  for (QWidget* w = best->parentWidget(); w; w = w->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(w)) {
      area->ensureWidgetVisible(best, 8, 8);
      break;
    }
  return true;
}

void CUnitMeetComm::EnsureTabStop(QWidget* map) {
  const std::vector<CUnitMeetComm*> seats = SeatsOf(map);
  CUnitMeetComm* stop = nullptr;
  // If several seats carry the mark, the last one wins and the final loop clears the others.
  for (CUnitMeetComm* s : seats)
    if (s->tabStop_) stop = s;
  if (stop == nullptr) {
    // The first seat in reading order: the top row (seats within half a seat of the topmost),
    // then its leftmost seat.
    for (CUnitMeetComm* s : seats)
      if (stop == nullptr || s->y() < stop->y()) stop = s;
    if (stop == nullptr) return;
    // Fixed before the search to the left, so the row does not drift as stop changes. With the
    // topmost seat at y 20 and 40 high the row ends at 40: a seat at y 25 can win, one at 60
    // cannot.
    const int rowEnd = stop->y() + std::max(1, stop->height() / 2);
    for (CUnitMeetComm* s : seats)
      if (s->y() < rowEnd && s->x() < stop->x()) stop = s;
  }
  for (CUnitMeetComm* s : seats) {
    s->tabStop_ = s == stop;
    s->setFocusPolicy(s->SeatFocusPolicy(s->tabStop_));
  }
}

void CUnitMeetComm::MakeTabStop() {
  if (tabStop_) return;
  // The old stop is released before this seat takes over, so Tab does not halt twice among the
  // visible seats.
  for (CUnitMeetComm* s : SeatsOf(parentWidget())) {
    if (!s->tabStop_) continue;
    s->tabStop_ = false;
    s->setFocusPolicy(s->SeatFocusPolicy(false));
  }
  tabStop_ = true;
  setFocusPolicy(SeatFocusPolicy(true));
}

void CUnitMeetComm::AnnounceName() { accessible::Notify(this, QAccessible::NameChanged); }

void CUnitMeetComm::AnnounceState() {
  if (!accessible::EventsWanted()) return;
  // "Seat 13 speaking": the toggle state and the description both change.
  QAccessible::State changed;
  // In this event a set bit means that the checked state changed, not that it is now on.
  changed.checked = true;
  QAccessibleStateChangeEvent state(this, changed);
  accessible::Send(state);
  accessible::Notify(this, QAccessible::DescriptionChanged);
}

void CUnitMeetComm::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  // Arrows on the number pad carry the keypad modifier and would otherwise fail the test for no
  // modifiers. Alt is ignored likewise.
  const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::AltModifier);
  int dx = 0, dy = 0;
  switch (key) {
    case Qt::Key_Left:
      dx = -1;
      break;
    case Qt::Key_Right:
      dx = 1;
      break;
    case Qt::Key_Up:
      dy = -1;
      break;
    case Qt::Key_Down:
      dy = 1;
      break;
    default:
      break;
  }
  if ((dx != 0 || dy != 0) && mods == Qt::NoModifier) {
    FocusNeighbour(dx, dy);
    // Accepted even when no neighbour was found, so that at the map's edge the key does not travel
    // on to a parent, such as a scroll area.
    e->accept();
    return;
  }
  if (key == Qt::Key_Menu || (key == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
    // Auto-repeat and a press after the system event open nothing more; the flag stays set until
    // the key is released.
    if (!keyboardMenuOpen_ && !e->isAutoRepeat()) OpenSeatMenu();
    keyboardMenuOpen_ = true;
    e->accept();
    return;
  }
  // Any other key also clears the flag, in case the release went to the open menu and never
  // reached this seat.
  keyboardMenuOpen_ = false;
  if (key == Qt::Key_Space && mods == Qt::NoModifier) {
    // Holding Space presses once; the repeats are swallowed.
    if (!e->isAutoRepeat()) PressSeat();
    e->accept();
    return;
  }
  CLabelUI::keyPressEvent(e);
}

void CUnitMeetComm::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Menu || e->key() == Qt::Key_F10) keyboardMenuOpen_ = false;
  CLabelUI::keyReleaseEvent(e);
}

void CUnitMeetComm::focusInEvent(QFocusEvent* e) {
  // Tabbing back into the map therefore returns to the seat last focused.
  MakeTabStop();
  update();
  CLabelUI::focusInEvent(e);
}

void CUnitMeetComm::focusOutEvent(QFocusEvent* e) {
  update();
  CLabelUI::focusOutEvent(e);
}

void CUnitMeetComm::showEvent(QShowEvent* e) {
  CLabelUI::showEvent(e);
  if (tabStop_) return;
  // A seat shown later leaves an existing visible stop alone. Only a map without one has its stop
  // chosen, from all seats not hidden.
  for (CUnitMeetComm* s : SeatsOf(parentWidget()))
    if (s->tabStop_) return;
  EnsureTabStop(parentWidget());
}
