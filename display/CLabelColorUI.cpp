/*
 * Paints a label with a framed colour mark before its text. Attributes and setters store the
 * mark's colour and size and ask for a repaint; paintEvent takes the mark's place from MarkRect
 * and starts the text behind it.
 */
#include "display/CLabelColorUI.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

#include "display/ChartNumbers.h"

namespace {
constexpr int kTextGap = 4;
}

CLabelColorUI::CLabelColorUI(QWidget* parent) : CLabelUI(parent) {}

void* CLabelColorUI::GetInterface(const QString& name) {
  if (name == QLatin1String("LabelColor")) return this;
  return CLabelUI::GetInterface(name);
}

bool CLabelColorUI::SetAttribute(const QString& name, const QString& value) {
  const QString n = name.toLower();
  CChartNumbers in(value);
  if (n == QLatin1String("markcolor")) {
    SetMarkColour(in.NextColour());
    return true;
  }
  if (n == QLatin1String("marksize")) {
    // Width comes first in the value; separate statements keep the two reads in that order.
    const int w = int(in.NextInt());
    const int h = int(in.NextInt());
    SetMarkSize(w, h);
    return true;
  }
  return CLabelUI::SetAttribute(name, value);
}

void CLabelColorUI::SetMarkColour(const QColor& c) {
  markColour_ = c;
  update();
}

void CLabelColorUI::SetMarkSize(int width, int height) {
  markWidth_ = width;
  markHeight_ = height;
  update();
}

QRect CLabelColorUI::MarkRect() const {
  const QRect inner = contentsRect();
  int h = markHeight_ >= 0 ? markHeight_ : fontMetrics().height() + 8;
  // The height is capped before the width is derived from it, so a low label also narrows an
  // automatic mark: 24 high gives 16 wide, 15 high gives 10.
  h = std::min(h, inner.height());
  const int w = markWidth_ >= 0 ? markWidth_ : 2 * h / 3;
  return QRect(inner.left(), inner.top() + (inner.height() - h) / 2, w, h);
}

void CLabelColorUI::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QStyleOption opt;
  opt.initFrom(this);
  // A widget that paints itself must ask the style for its background, or style sheet rules would
  // not show.
  style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
  PaintBkImage(p);
  const QRect mark = MarkRect();
  if (mark.width() > 0 && mark.height() > 0) {
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(mark.adjusted(0, 0, -1, -1));
    p.fillRect(mark.adjusted(1, 1, -1, -1), markColour_);
  }
  QRect textRect = contentsRect();
  // QRect::right() is the last column inside the mark, hence the extra 1.
  textRect.setLeft(mark.right() + 1 + kTextGap);
  p.setPen(palette().color(foregroundRole()));
  p.setFont(font());
  p.drawText(textRect, int(alignment()), text());
  PaintForeImage(p);
}
