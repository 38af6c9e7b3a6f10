/*
 * Builds the glyph outlines as bare paths without pen or brush, so the caller picks colour, line
 * width and whether to fill or stroke. Most shapes have fixed coordinates; the star and the bust
 * take a position and size. Where filled parts overlap they are merged into one outline, so no
 * inner edges show.
 */
#include "tools/zel-pictures/Glyphs.h"

#include <QtMath>

namespace zelpic::glyph {

QPainterPath micCapsule() {
  QPainterPath p;
  p.addRoundedRect(QRectF(8.5, 2.0, 7.0, 12.0), 3.5, 3.5);
  return p;
}

// Each moveTo starts a new subpath, so the cradle, stem and foot are separate strokes in one path.
// The stem begins at (12, 17.5), the lowest point of the cradle.
QPainterPath micHolder() {
  QPainterPath p;
  p.moveTo(5.5, 10.5);
  p.cubicTo(5.5, 15.0, 8.5, 17.5, 12.0, 17.5);
  p.cubicTo(15.5, 17.5, 18.5, 15.0, 18.5, 10.5);
  p.moveTo(12.0, 17.5);
  p.lineTo(12.0, 21.0);
  p.moveTo(8.5, 21.0);
  p.lineTo(15.5, 21.0);
  return p;
}

QPainterPath soundWaves(int rings) {
  QPainterPath p;
  const QPointF c(12.0, 8.0);
  for (int i = 0; i < rings; ++i) {
    // The rings have radii 9.0 and 12.2 for two rings. arcMoveTo jumps to the start of each arc;
    // without it arcTo would draw a line across from the previous one.
    const qreal r = 9.0 + 3.2 * i;
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // right side: -35..35 degrees, left side: 145..215 degrees
    p.arcMoveTo(box, -35);
    p.arcTo(box, -35, 70);
    p.arcMoveTo(box, 145);
    p.arcTo(box, 145, 70);
  }
  return p;
}

QPainterPath raisedHand() {
  auto finger = [](qreal x, qreal top, qreal w, qreal bottom) {
    QPainterPath f;
    f.addRoundedRect(QRectF(x, top, w, bottom - top), w / 2.0, w / 2.0);
    return f;
  };
  QPainterPath hand;
  hand.addRoundedRect(QRectF(7.0, 10.5, 12.0, 11.0), 4.0, 4.0);
  // The fingers reach down to 13 or 14, past the palm's top at 10.5, so the union leaves no gap.
  hand = hand.united(finger(7.0, 4.5, 2.6, 14.0));
  hand = hand.united(finger(10.1, 2.5, 2.6, 13.0));
  hand = hand.united(finger(13.2, 3.2, 2.6, 13.0));
  hand = hand.united(finger(16.3, 5.5, 2.5, 14.0));
  // the thumb, tilted outwards from the lower palm
  QPainterPath thumb;
  // The thumb is drawn around the origin because the transform rotates it there first and then
  // moves it to the palm.
  thumb.addRoundedRect(QRectF(-1.3, -4.8, 2.6, 8.0), 1.3, 1.3);
  QTransform t;
  t.translate(6.6, 15.2);
  t.rotate(-38);
  hand = hand.united(t.map(thumb));
  // a little wrist below the palm
  QPainterPath wrist;
  wrist.addRect(QRectF(9.0, 19.0, 8.0, 3.5));
  return hand.united(wrist).simplified();
}

QPainterPath star(qreal cx, qreal cy, qreal outer, qreal inner) {
  QPainterPath p;
  // Ten corners 36 degrees apart alternate between the radii. The first is at -90 degrees, which
  // is straight up because y grows downwards.
  for (int i = 0; i < 10; ++i) {
    const qreal r = (i % 2) ? inner : outer;
    const qreal a = qDegreesToRadians(-90.0 + 36.0 * i);
    const QPointF pt(cx + r * qCos(a), cy + r * qSin(a));
    i == 0 ? p.moveTo(pt) : p.lineTo(pt);
  }
  p.closeSubpath();
  return p;
}

QPainterPath headsetBand() {
  QPainterPath p;
  p.moveTo(4.0, 14.0);
  // The control points at y = 2 only pull the curve: its top is at y = 5, halfway along.
  p.cubicTo(4.0, 2.0, 20.0, 2.0, 20.0, 14.0);
  return p;
}

QPainterPath headsetCups() {
  QPainterPath p;
  p.addRoundedRect(QRectF(1.5, 11.5, 6.5, 10.0), 2.5, 2.5);
  p.addRoundedRect(QRectF(16.0, 11.5, 6.5, 10.0), 2.5, 2.5);
  return p;
}

QPainterPath warningTriangle() {
  QPainterPath p;
  p.moveTo(12.0, 2.8);
  p.lineTo(22.0, 20.5);
  p.lineTo(2.0, 20.5);
  p.closeSubpath();
  return p;
}

QPainterPath exclamation() {
  QPainterPath p;
  p.addRoundedRect(QRectF(10.8, 8.0, 2.4, 7.6), 1.2, 1.2);
  p.addEllipse(QPointF(12.0, 17.9), 1.35, 1.35);
  return p;
}

// All measures scale with s from the top: at s = 1 and top = 2 the head spans 2 to 11 and the
// shoulders 13 to 23, which leaves a gap of 2 for the neck.
QPainterPath bust(qreal cx, qreal top, qreal s) {
  QPainterPath p;
  p.addEllipse(QPointF(cx, top + 4.5 * s), 4.5 * s, 4.5 * s);
  QPainterPath body;
  body.moveTo(cx - 8.0 * s, top + 21.0 * s);
  body.cubicTo(cx - 8.0 * s, top + 14.0 * s, cx - 4.0 * s, top + 11.0 * s, cx, top + 11.0 * s);
  body.cubicTo(cx + 4.0 * s, top + 11.0 * s, cx + 8.0 * s, top + 14.0 * s, cx + 8.0 * s,
               top + 21.0 * s);
  body.closeSubpath();
  return p.united(body);
}

}  // namespace zelpic::glyph
