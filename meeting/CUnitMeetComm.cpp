#include "meeting/CUnitMeetComm.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QStaticText>

#include "data/RecordDefaults.h"
#include "meeting/SeatText.h"
#include "toolkit/CPictureCache.h"

namespace {
constexpr QRgb kLine2Colour = 0x0000FF;
constexpr QRgb kFrameColour = 0xFF0000;

QColor SeatColour(uint32_t rgb) { return QColor::fromRgb(QRgb(0xFF000000u | (rgb & 0xFFFFFFu))); }
}  // namespace

CUnitMeetComm::CUnitMeetComm(QWidget* parent) : CLabelUI(parent) {
  SetFloat(true);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover, true);
  font_.setFamily(QStringLiteral("Noto Sans"));
  font_.setPixelSize(12);
}

void* CUnitMeetComm::GetInterface(const QString& name) {
  if (name == QLatin1String("UnitMeetComm")) return this;
  return CLabelUI::GetInterface(name);
}

QString CUnitMeetComm::DefaultPicture(int kind, int state) {
  const std::u16string name = BuiltInSeatPicture(kind, state);
  return QString::fromStdU16String(name);
}

bool CUnitMeetComm::SetState(int state) {
  if (state < 0 || state >= kSeatStates) return false;
  if (seat_.state != state) {
    seat_.state = uint8_t(state);
    update();
  }
  return true;
}

void CUnitMeetComm::SetCaptionFlags(int flags) {
  seat_.captionFlags = uint8_t(flags & 0x0F);
  update();
}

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

QRect CUnitMeetComm::Line1Rect() const {
  const QMargins in = GetTextPadding();
  const int h = QFontMetrics(font_).height() + 1;
  const int left = in.left() + 3;
  const QSize size = LogicalSize();
  const int right = size.width() - in.right() + 3;
  const int bottom = size.height() - in.bottom();
  return QRect(QPoint(left, bottom - h), QPoint(right - 1, bottom - 1));
}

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
  seat_ = seat;
  if (seat_.kind > kUnitInterpreter) seat_.kind = kUnitDelegate;
  if (seat_.state >= kSeatStates) seat_.state = kSeatNormal;
  seat_.captionFlags &= 0x0F;
  ApplyFont();
  ApplyRect();
  update();
}

void CUnitMeetComm::SetViewScale(double scale) {
  scale = std::clamp(scale, 0.1, 1.0);
  if (scale == viewScale_) return;
  viewScale_ = scale;
  ApplyRect();
  update();
}

QSize CUnitMeetComm::LogicalSize() const {
  if (viewScale_ == 1.0) return size();
  return QSize(std::max(0, seat_.rect[2] - seat_.rect[0]), std::max(0, seat_.rect[3] - seat_.rect[1]));
}

void CUnitMeetComm::ApplyRect() {
  int l = seat_.rect[0], t = seat_.rect[1], r = seat_.rect[2], b = seat_.rect[3];
  if (viewScale_ != 1.0) {
    const auto scaled = [this](int v) { return int(std::lround(v * viewScale_)); };
    l = scaled(l), t = scaled(t), r = scaled(r), b = scaled(b);
  }
  // The floating position carries the size; the geometry is set at once as well, so a seat
  // outside a laid-out container is where its record says.
  if (!IsFloat()) SetFloat(true);
  SetFloatPos(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
  setGeometry(l, t, std::max(0, r - l), std::max(0, b - t));
}

void CUnitMeetComm::ApplyFont() {
  QFont f;
  const QString face = RecordQString(seat_.font.face);
  f.setFamily(face.isEmpty() ? QStringLiteral("Noto Sans") : face);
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
    p.scale(double(width()) / std::max(1, LogicalSize().width()),
            double(height()) / std::max(1, LogicalSize().height()));
  }
  const QRect area(QPoint(0, 0), LogicalSize());
  const QString picture = CurrentPicture();
  if (!picture.isEmpty()) {
    const QPixmap pm = CPictureCache::Instance().Get(picture);
    if (!pm.isNull()) p.drawPixmap(area, pm);
  }
  if (hot_) p.fillRect(area, QColor(0x2F, 0x6F, 0xED, 28));

  p.setFont(font_);
  const bool html = IsShowHtml();
  auto drawLine = [&](const QRect& r, const QString& text, int align) {
    if (text.isEmpty() || r.width() <= 0) return;
    if (html) {
      QStaticText st(text);
      st.setTextFormat(Qt::RichText);
      st.setTextWidth(r.width());
      const QSizeF sz = st.size();
      qreal x = r.left();
      if (align & Qt::AlignHCenter) x += (r.width() - sz.width()) / 2;
      else if (align & Qt::AlignRight) x += r.width() - sz.width();
      p.drawStaticText(QPointF(x, r.top() + (r.height() - sz.height()) / 2), st);
      return;
    }
    p.drawText(r, align | Qt::TextSingleLine, text);
  };

  const int s = seat_.state < kSeatStates ? seat_.state : 0;
  int align1 = Qt::AlignHCenter | Qt::AlignVCenter;
  if (seat_.alignment == 0) align1 = Qt::AlignLeft | Qt::AlignVCenter;
  else if (seat_.alignment == 2) align1 = Qt::AlignRight | Qt::AlignVCenter;
  p.setPen(SeatColour(seat_.states[s].textColour));
  drawLine(Line1Rect(), Line1Text(), align1);
  p.setPen(QColor::fromRgb(kLine2Colour));
  drawLine(Line2Rect(), Line2Text(), Qt::AlignLeft | Qt::AlignVCenter);

  if (ShowsFrame()) {
    QPen pen(QColor::fromRgb(kFrameColour));
    pen.setWidth(2);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(area).adjusted(1, 1, -1, -1));
  }
}
