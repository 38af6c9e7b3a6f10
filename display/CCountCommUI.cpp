/*
 * Turns a list of counted items into the figures, texts and legend of a chart, and leaves drawing
 * the chart itself to PaintChart in a subclass. ClearItems and AddItem both end in Recompute,
 * which derives the total, the extremes and both kinds of share from the whole list. A repaint
 * runs from paintEvent through Render to PaintChart. For the legend, FitLegend must come first
 * because it sets legendScale_; MeasureLegend and PaintLegend then take their font from LegendFont
 * and so agree on sizes, provided they get the same valueOf.
 */
#include "display/CCountCommUI.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "display/ChartAccessible.h"
#include "display/ChartNumbers.h"
#include "toolkit/CSkinResource.h"
#include "toolkit/CSkinWindow.h"

CCountCommUI::CCountCommUI(QWidget* parent) : QWidget(parent) {
  // The chart is read, not operated: it takes no focus, but screen readers get its figures.
  setFocusPolicy(Qt::NoFocus);
  InstallChartAccessibility();
}

CCountCommUI::~CCountCommUI() = default;

void* CCountCommUI::GetInterface(const QString& name) {
  // The pointer leaves as void*, so the caller must cast it back to CCountCommUI* exactly: with
  // two base classes, a cast straight to CControlUI* could point at the wrong part of the object.
  if (name == QLatin1String("CountComm")) return this;
  return CControlUI::GetInterface(name);
}

QColor CCountCommUI::SideColourOf(const QColor& c) {
  auto down = [](int v) { return v <= 32 ? 0 : v - 32; };
  return QColor(down(c.red()), down(c.green()), down(c.blue()));
}

QString CCountCommUI::ShortNameOf(const QString& name) {
  QString s = name;
  while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
  // Only one colon goes, and blanks in front of it stay: "Yes: " becomes "Yes", but "Yes :"
  // becomes "Yes " and "Yes::" becomes "Yes:".
  if (s.endsWith(u':') || s.endsWith(QChar(0xFF1A))) s.chop(1);
  return s;
}

void CCountCommUI::ClearItems() {
  items_.clear();
  Recompute();
  update();
}

// When several items are added in a row, redraw is needed only on the last: the figures are
// recomputed at each call, but the screen reader text and the repaint wait for redraw. The zero
// test on sideColour comes before the top byte is masked off, so 0 means "compute it" while
// 0xFF000000 gives really black sides.
void CCountCommUI::AddItem(uint32_t colour, uint32_t value, const QString& name, bool redraw,
                           uint32_t sideColour) {
  CountItem item;
  item.colour = QColor::fromRgb(colour & 0xFFFFFFu);
  item.sideColour =
      sideColour != 0 ? QColor::fromRgb(sideColour & 0xFFFFFFu) : SideColourOf(item.colour);
  item.value = value;
  item.name = name.left(kMaxNameLength);
  item.shortName = ShortNameOf(item.name);
  items_.push_back(std::move(item));
  Recompute();
  if (redraw) {
    UpdateAccessibleText();
    update();
  }
}

void CCountCommUI::Recompute() {
  total_ = 0;
  largest_ = smallest_ = -1;
  for (size_t i = 0; i < items_.size(); ++i) {
    // The sum is 64 bits wide, so adding 32-bit values does not wrap.
    total_ += items_[i].value;
    // The strict comparison here keeps the first of equal values, the "<=" below moves on to the
    // last. Values 5, 5 give largest 0 and smallest 1; a single item is both.
    if (largest_ < 0 || items_[i].value > items_[size_t(largest_)].value) largest_ = int(i);
    if (smallest_ < 0 || items_[i].value <= items_[size_t(smallest_)].value) smallest_ = int(i);
  }
  // The printed shares add up to 100.00 % (the largest remainders take the hundredths left).
  std::vector<uint64_t> values;
  for (const CountItem& it : items_) values.push_back(it.value);
  const std::vector<percent::Hundredths> shares = percent::Shares(values, total_);
  for (size_t i = 0; i < items_.size(); ++i) items_[i].percent = shares[i];
  // The last item takes what the others leave, so the shares always add up to exactly 1.
  double rest = 1.0;
  for (size_t i = 0; i < items_.size(); ++i) {
    CountItem& it = items_[i];
    // This test must come before the one for the last item: with all values zero, the last item
    // would otherwise get the whole 1.0 and be drawn as a full share.
    if (total_ == 0)
      it.share = 0;
    else if (i + 1 == items_.size())
      it.share = rest;
    else {
      it.share = double(it.value) / double(total_);
      rest -= it.share;
    }
  }
}

void CCountCommUI::SetTextColour(int style, const QColor& colour) {
  // styles_ has two entries and the style number can come straight from a skin attribute, so this
  // check keeps the index inside the array.
  if (style != kLabelStyle && style != kLegendStyle) return;
  if (styles_[style].colour == colour) return;  // every live count sets it again
  styles_[style].colour = colour;
  update();
}

void CCountCommUI::SetTextFontIndex(int style, int fontIndex) {
  if (style != kLabelStyle && style != kLegendStyle) return;
  styles_[style].fontIndex = fontIndex;
  // TextFont prefers a font set by SetTextFont, so without this reset the new index would have no
  // effect.
  styles_[style].font.reset();
  update();
}

void CCountCommUI::SetTextFont(int style, const QFont& font) {
  if (style != kLabelStyle && style != kLegendStyle) return;
  if (styles_[style].font && *styles_[style].font == font) return;
  styles_[style].font = font;
  update();
}

// The style's own font wins, then the skin's font for its index, then the widget's font, which
// also serves an unknown style or a control without a window or resource.
QFont CCountCommUI::TextFont(int style) const {
  if (style != kLabelStyle && style != kLegendStyle) return font();
  const TextStyle& s = styles_[style];
  if (s.font) return *s.font;
  if (CSkinWindow* w = GetWindow())
    if (auto res = w->GetResource())
      if (auto f = res->GetFont(s.fontIndex)) return *f;
  return font();
}

QColor CCountCommUI::TextColour(int style) const {
  return (style == kLabelStyle || style == kLegendStyle) ? styles_[style].colour
                                                         : QColor(Qt::white);
}

QString CCountCommUI::ValueText(uint32_t value, percent::Hundredths share) const {
  const QString p = QString::fromStdString(percent::Text(share));
  switch (showType_) {
    case CountShowType::Percent:
      return p + QLatin1Char('%');
    case CountShowType::CountAndPercent:
      return QStringLiteral("%1(%2%)").arg(value).arg(p);
    case CountShowType::Count:
      break;
  }
  return QString::number(value);
}

QString CCountCommUI::ValueText(int index) const {
  if (index < 0 || size_t(index) >= items_.size()) return {};
  return ValueText(items_[size_t(index)].value, items_[size_t(index)].percent);
}

bool CCountCommUI::SetAttribute(const QString& name, const QString& value) {
  const QString n = name.toLower();
  CChartNumbers in(value);
  if (n == QLatin1String("txtfont")) {
    // Each Next call reads on from where the last one stopped. The numbers go into locals first
    // because C++ does not fix the order in which call arguments are evaluated.
    const long style = in.NextInt();
    const long index = in.NextInt();
    SetTextFontIndex(int(style), int(index));  // other style indices are ignored
  } else if (n == QLatin1String("textcolor")) {
    const long style = in.NextInt();
    SetTextColour(int(style), in.NextColour());
  } else if (n == QLatin1String("linesparecolor")) {
    SetLineColour(in.NextColour());
  } else if (n == QLatin1String("showtype")) {
    // The value is matched case-sensitively, unlike the attribute name. A value with none of the
    // three words leaves the show type as it was and still counts as handled.
    if (value.contains(QLatin1String("per")))
      SetShowType(CountShowType::Percent);
    else if (value.contains(QLatin1String("cnt")))
      SetShowType(CountShowType::Count);
    else if (value.contains(QLatin1String("pecn")))
      SetShowType(CountShowType::CountAndPercent);
  } else if (n == QLatin1String("updowndis")) {
    up.pixels = int(in.NextInt());
    down.pixels = int(in.NextInt());
  } else if (n == QLatin1String("updowndisper")) {
    // A fraction counts only while the margin's pixels are -1. After "updowndis" has set up to 20,
    // a fraction of 0.1 at width 800 still resolves to 20, not 80.
    up.fraction = in.NextFraction();
    down.fraction = in.NextFraction();
  } else if (n == QLatin1String("leftrighttextdis")) {
    left.pixels = int(in.NextInt());
    right.pixels = int(in.NextInt());
    legend.pixels = int(in.NextInt());
  } else if (n == QLatin1String("leftrighttextdisper")) {
    left.fraction = in.NextFraction();
    right.fraction = in.NextFraction();
    legend.fraction = in.NextFraction();
  } else {
    return CControlUI::SetAttribute(name, value);
  }
  update();
  return true;
}

const QPixmap& CCountCommUI::Render() {
  const qreal dpr = devicePixelRatioF();
  const QSize device = (QSizeF(size()) * dpr).toSize();
  if (pixmap_.isNull() || pixmap_.size() != device || pixmap_.devicePixelRatio() != dpr) {
    // QPainter cannot paint on a null pixmap, so an empty control gets one pixel. At a ratio of
    // 1.5, a control of 300 x 200 gets 450 x 300.
    pixmap_ = QPixmap(device.isEmpty() ? QSize(1, 1) : device);
    pixmap_.setDevicePixelRatio(dpr);
    ++pixmapCreations_;
  }
  // The pixmap is reused, so the previous frame would show through without this.
  pixmap_.fill(Qt::transparent);
  QPainter p(&pixmap_);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  if (width() > 0 && height() > 0) PaintChart(p, width(), height());
  return pixmap_;
}

void CCountCommUI::paintEvent(QPaintEvent*) {
  const QPixmap& pm = Render();
  QPainter p(this);
  p.drawPixmap(0, 0, pm);
}

QFont CCountCommUI::LegendFont() const {
  QFont f = TextFont(kLegendStyle);
  if (legendScale_ >= 1) return f;
  constexpr double kSmallest = 6;
  // A QFont is sized in points or in pixels and reports -1 for the other, so both cases are
  // handled. A 20 point font at scale 0.25 would be 5 and is held at 6.
  if (f.pointSizeF() > 0)
    f.setPointSizeF(std::max(kSmallest, f.pointSizeF() * legendScale_));
  else if (f.pixelSize() > 0)
    f.setPixelSize(std::max(int(kSmallest), int(f.pixelSize() * legendScale_)));
  return f;
}

void CCountCommUI::FitLegend(const std::function<QString(int)>& valueOf, int height, int width) {
  // The legend has to be measured at full size; a scale left from the last paint would distort the
  // new one.
  legendScale_ = 1;
  int row = 0, name = 0;
  MeasureLegend(valueOf, row, name);
  const int rows = LegendRows();
  if (rows == 0 || row == 0) return;
  // The same row step as in PaintLegend: line height plus 3. Ten rows of height 27 need 300, so a
  // height of 150 gives 0.5; a widest row of 400 in a width of 300 gives 0.75, and the smaller
  // one, 0.5, is taken. A height or width of 0 or less sets no limit.
  const double needed = rows * (QFontMetrics(LegendFont()).height() + 3);
  const double scale =
      std::min({1.0, height > 0 ? height / needed : 1.0, width > 0 ? double(width) / row : 1.0});
  legendScale_ = std::max(0.25, scale);
}

void CCountCommUI::MeasureLegend(const std::function<QString(int)>& valueOf, int& widestRow,
                                 int& widestName) const {
  // widestRow leaves out the gaps PaintLegend puts between the columns, 10 pixels before the name
  // and a third of the line height before the value. widestName covers the item names only, not
  // the caption.
  const QFontMetrics fm(LegendFont());
  const int h = fm.height();
  widestRow = widestName = 0;
  int widestValue = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    widestName = std::max(widestName, fm.horizontalAdvance(items_[i].name));
    widestValue = std::max(widestValue, fm.horizontalAdvance(valueOf(int(i))));
  }
  // Names and values stand in two columns, so the row is as wide as the widest of each: a long
  // name in one row and a long value in another still fit the legend.
  if (!items_.empty()) widestRow = 2 * h / 3 + widestName + widestValue;
  if (!legendCaption_.isEmpty())
    widestRow = std::max(widestRow, fm.horizontalAdvance(legendCaption_) + 10);
}

void CCountCommUI::PaintLegend(QPainter& p, int x0, int y0, int nameWidth, int rightEdge,
                               const std::function<QString(int)>& valueOf) const {
  const QFont f = LegendFont();
  const QFontMetrics fm(f);
  const int h = fm.height();
  p.save();
  p.setFont(f);
  int y = y0;
  const bool rtl = isRightToLeft();
  if (!legendCaption_.isEmpty()) {
    p.setPen(TextColour(kLegendStyle));
    p.drawText(QRect(x0, y, std::max(0, rightEdge - x0), h),
               (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, legendCaption_);
    y += h + 3;
  }
  // Right to left the rows read from the band's right edge: colour, name, value.
  // (kept off the page's edge as the left-to-right values are by the band's slack)
  const int edge = rightEdge - h / 2;
  const auto mirrored = [&](const QRect& r) {
    // QRect::right() is left plus width minus 1, hence the extra 1. With x0 500 and edge 700, a
    // box at 500 of width 12 has right() 511 and moves to 688, so it ends just before 700.
    return rtl ? QRect(x0 + edge - r.right() - 1, r.top(), r.width(), r.height()) : r;
  };
  const int textAlign = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  for (size_t i = 0; i < items_.size(); ++i, y += h + 3) {
    const QRect box = mirrored(QRect(x0, y, 2 * h / 3, h));
    // Without antialiasing the one-pixel frame stays sharp; it is switched on again for the texts.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::black);
    p.setBrush(items_[i].colour);
    // The frame sits one pixel outside the box.
    p.drawRect(box.adjusted(-1, -1, 0, 0));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(TextColour(kLegendStyle));
    const int nameLeft = x0 + 2 * h / 3 + 10;
    p.drawText(mirrored(QRect(nameLeft, y, nameWidth, h)), textAlign, items_[i].name);
    const int valueLeft = nameLeft + nameWidth + h / 3;
    // The width is held at 0 when the name column already reaches past rightEdge.
    p.drawText(mirrored(QRect(valueLeft, y, std::max(0, rightEdge - valueLeft), h)), textAlign,
               valueOf(int(i)));
  }
  p.restore();
}

void CCountCommUI::UpdateAccessibleText() {
  // Screen readers read the figures the chart paints.
  QStringList parts;
  if (!legendCaption_.isEmpty()) parts << legendCaption_;
  for (size_t i = 0; i < items_.size(); ++i)
    parts << items_[i].name + QLatin1Char(' ') + ValueText(int(i));
  setAccessibleDescription(parts.join(QStringLiteral("; ")));
  // A name set from outside is kept; the control's own name only fills an empty one.
  if (accessibleName().isEmpty()) setAccessibleName(GetName());
}
