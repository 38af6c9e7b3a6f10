/*
 * Paints the larger pictures: a hall scene, a card background, a wait background and two
 * portraits. Each function builds its image from back to front on its own canvas, and
 * drawScenePictures() saves the results through the sink. Theme state is read while painting, so
 * useTheme() has to run first. For several shades the light theme uses fixed literals, while other
 * themes ask themed() and fall back to the same literals.
 */
#include "tools/zel-pictures/ScenePictures.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace zelpic {
namespace {

// A hall seen from above: rows of seats on arcs around the speaker's podium.
void drawHallPlan(QPainter& p, const QPointF& centre, qreal firstRadius, int rows, qreal rowStep,
                  qreal seatScale) {
  const bool light = isLightTheme();
  const QColor seat =
      light ? QColor(0xC9, 0xD5, 0xE8) : themed("scrollbar", QColor(0xC9, 0xD5, 0xE8));
  const QColor seatEdge =
      light ? QColor(0xB3, 0xC2, 0xDA) : themed("borderHover", QColor(0xB3, 0xC2, 0xDA));
  const QColor arc = light ? QColor(0xDC, 0xE4, 0xF0) : themed("line", QColor(0xDC, 0xE4, 0xF0));
  for (int r = 0; r < rows; ++r) {
    // welcome() passes a first radius of 140 and a step of 56, so its five rows lie at radii 140,
    // 196, 252, 308 and 364.
    const qreal radius = firstRadius + r * rowStep;
    p.setPen(QPen(arc, 1.0));
    p.setBrush(Qt::NoBrush);
    const QRectF arcBox(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // Widening the box by half a step puts the line midway between this row and the next. Qt
    // counts arc angles in sixteenths of a degree: the line runs from 12 to 168 degrees, 8 degrees
    // past the seats at both ends.
    p.drawArc(arcBox.adjusted(-rowStep / 2, -rowStep / 2, rowStep / 2, rowStep / 2), 12 * 16,
              156 * 16);
    const qreal from = 20.0, to = 160.0;
    // This is the number of gaps, so the row holds one seat more. In welcome() the front row has
    // an arc length of 342 px; divided by 34 * 1.15 = 39.1 that is 8 gaps and 9 seats. The radius
    // must be large enough for at least one gap, since the count is a divisor below.
    const int seats = int(radius * qDegreesToRadians(to - from) / (34.0 * seatScale));
    for (int i = 0; i <= seats; ++i) {
      const qreal a = from + (to - from) * i / seats;
      const qreal rad = qDegreesToRadians(a);
      // The sine is subtracted because y grows downwards on the canvas, which puts the rows above
      // the centre.
      const QPointF at(centre.x() + radius * qCos(rad), centre.y() - radius * qSin(rad));
      p.save();
      p.translate(at);
      // Keeps the long side of the seat along its arc: no turn at the top (90 degrees), 70 degrees
      // clockwise at the right end (20 degrees).
      p.rotate(90.0 - a);
      QColor fill = seat;
      // a few live seats: the chair in the front row, one speaker, two requests
      if (r == 0 && i == seats / 2)
        fill = ink::accent;
      else if (r == 2 && i == seats / 3)
        fill = light ? QColor(0xE0, 0x7A, 0x7A) : ink::danger;
      else if ((r == 1 && i == seats - 3) || (r == 3 && i == 4))
        fill = light ? QColor(0x6C, 0xC2, 0x94) : ink::success;
      // Ordinary seats take the fixed edge colour; a highlighted one gets a darker shade of its
      // own fill.
      p.setPen(QPen(fill == seat ? seatEdge : fill.darker(115), 1.0));
      p.setBrush(fill);
      p.drawRoundedRect(QRectF(-10 * seatScale, -8 * seatScale, 20 * seatScale, 16 * seatScale),
                        4 * seatScale, 4 * seatScale);
      p.restore();
    }
  }
  // podium with its microphone
  p.setPen(Qt::NoPen);
  p.setBrush(ink::rail);
  const QRectF podium(centre.x() - 70 * seatScale, centre.y() - 30 * seatScale, 140 * seatScale,
                      40 * seatScale);
  p.drawRoundedRect(podium, 10 * seatScale, 10 * seatScale);
  p.setBrush(light ? ink::white : themed("railText", ink::white));
  p.drawEllipse(QPointF(centre.x(), centre.y() - 10 * seatScale), 5 * seatScale, 5 * seatScale);
}

QImage welcome() {
  const int w = 1280, h = 720;
  QImage img = canvas(w, h);
  QPainter p(&img);
  prepare(p);
  // Flat working-area colour at the edges: the window anchors the picture at its bottom-right
  // corner and fills the rest with the same colour, so no seam shows at any size.
  p.fillRect(img.rect(), ink::work);

  // Beyond the radius of 460 the last stop with alpha 0 applies, so the area left of x 400 and
  // above y 140 keeps the plain working-area colour that the window continues.
  QRadialGradient glow(QPointF(860, 600), 460);
  glow.setColorAt(0, QColor(0x2F, 0x6F, 0xED, 34));
  glow.setColorAt(1, QColor(0x2F, 0x6F, 0xED, 0));
  p.fillRect(img.rect(), glow);

  // the floor of the hall, a calm rounded plate
  QColor floor = ink::surface;
  // Partly transparent, so that the glow underneath shows through the plate.
  floor.setAlpha(150);
  p.setPen(QPen(
      isLightTheme() ? QColor(0xD6, 0xDF, 0xEC) : themed("lineStrong", QColor(0xD6, 0xDF, 0xEC)),
      1.5));
  p.setBrush(floor);
  // The plate ends at y 810, below the 720 px canvas, so its lower corners are cut off and the
  // floor seems to run on.
  p.drawRoundedRect(QRectF(470, 250, 780, 560), 48, 48);

  drawHallPlan(p, QPointF(860, 690), 140, 5, 56, 1.15);
  return img;
}

QImage memberCard() {
  const int w = 400, h = 250;
  QImage img = canvas(w, h);
  QPainter p(&img);
  prepare(p);
  QLinearGradient bg(0, 0, w, h);
  bg.setColorAt(0, ink::surface);
  bg.setColorAt(
      1, isLightTheme() ? QColor(0xEA, 0xF0, 0xFA) : themed("header", QColor(0xEA, 0xF0, 0xFA)));
  p.fillRect(img.rect(), bg);
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 4; ++i) {
    const qreal r = 90 + i * 42;
    // The rings have radii 90, 132, 174 and 216 and fade with alpha 22, 18, 14 and 10. A loop past
    // six rings would make the alpha negative, which QColor does not accept.
    p.setPen(QPen(QColor(0x2F, 0x6F, 0xED, 22 - i * 4), 12));
    p.drawEllipse(QPointF(w + 10, h + 20), r, r);
  }
  p.fillRect(QRectF(0, 0, 8, h), ink::accent);
  // Starts at x 8, so the accent bar keeps the top left corner.
  p.fillRect(QRectF(8, 0, w - 8, 4), ink::rail);
  return img;
}

QImage waitBackground() {
  const int w = 420, h = 160;
  QImage img = canvas(w, h);
  QPainter p(&img);
  prepare(p);
  QLinearGradient bg(0, 0, w, h);
  bg.setColorAt(0, ink::rail);
  bg.setColorAt(
      1, isLightTheme() ? QColor(0x26, 0x36, 0x5C) : themed("railFocus", QColor(0x26, 0x36, 0x5C)));
  p.fillRect(img.rect(), bg);
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 4; ++i) {
    const qreal r = 30 + i * 26;
    p.setPen(QPen(QColor(0x2F, 0x6F, 0xED, 90 - i * 18), 3, Qt::SolidLine, Qt::RoundCap));
    // The arcs are centred on (360, 80), only 60 px from the right edge. The right-hand arcs of
    // radius 82 and 108 therefore fall outside the picture, while all four show on the left.
    const QRectF box(w - 60 - r, h / 2.0 - r, 2 * r, 2 * r);
    p.drawArc(box, -40 * 16, 80 * 16);
    p.drawArc(box, 140 * 16, 80 * 16);
  }
  p.fillRect(QRectF(0, h - 3, w, 3), ink::accent);
  return img;
}

// The layers depend on their order: long hair behind the torso, then torso, neck, clothing, head
// and last the hair on top. Both variants share the torso, neck and background.
QImage portrait(bool woman) {
  const int w = 240, h = 300;
  QImage img = canvas(w, h);
  QPainter p(&img);
  prepare(p);
  QLinearGradient bg(0, 0, 0, h);
  bg.setColorAt(0, QColor(0xE6, 0xEC, 0xF6));
  bg.setColorAt(1, QColor(0xCF, 0xDA, 0xEB));
  p.fillRect(img.rect(), bg);

  const QColor hair(0x6E, 0x82, 0xA3), face(0xA3, 0xB4, 0xCD), body(0x86, 0x9A, 0xB9);
  const qreal cx = w / 2.0;
  p.setPen(Qt::NoPen);
  if (woman) {
    QPainterPath back;
    back.moveTo(cx - 60, 212);
    back.cubicTo(cx - 76, 150, cx - 72, 60, cx, 58);
    back.cubicTo(cx + 72, 60, cx + 76, 150, cx + 60, 212);
    back.closeSubpath();
    p.setBrush(hair);
    p.drawPath(back);
  }
  // shoulders and chest
  QPainterPath torso;
  // The torso goes 2 px below the canvas, so no smoothed edge shows along the bottom.
  torso.moveTo(cx - 112, h + 2);
  torso.cubicTo(cx - 108, 232, cx - 70, 206, cx, 204);
  torso.cubicTo(cx + 70, 206, cx + 108, 232, cx + 112, h + 2);
  torso.closeSubpath();
  p.setBrush(body);
  p.drawPath(torso);
  // neck and neckline
  p.setBrush(face);
  p.drawRoundedRect(QRectF(cx - 20, 160, 40, 52), 14, 14);
  if (woman) {
    // Painted with the face brush still set for the neck, so the neckline reads as skin.
    QPainterPath neckline;
    neckline.moveTo(cx - 30, 205);
    neckline.quadTo(cx, 250, cx + 30, 205);
    neckline.closeSubpath();
    p.drawPath(neckline);
  } else {
    QPainterPath collar;
    collar.moveTo(cx - 24, 205);
    collar.lineTo(cx, 246);
    collar.lineTo(cx + 24, 205);
    collar.closeSubpath();
    p.setBrush(QColor(0xEE, 0xF2, 0xF8));
    p.drawPath(collar);
    p.setBrush(ink::accent.lighter(120));
    QPainterPath tie;
    tie.moveTo(cx - 6, 222);
    tie.lineTo(cx + 6, 222);
    tie.lineTo(cx + 9, 262);
    tie.lineTo(cx, 272);
    tie.lineTo(cx - 9, 262);
    tie.closeSubpath();
    p.drawPath(tie);
  }
  // head, then the hair that hugs its top: a slightly larger oval cut along the hairline
  p.setBrush(face);
  p.drawEllipse(QPointF(cx, 124), 46, 54);
  // The crown oval is larger than the face: for the woman its top is at y 60, for the man at y 64,
  // against y 70 for the head. That difference is the visible thickness of the hair.
  QPainterPath crown;
  if (woman)
    crown.addEllipse(QPointF(cx, 120), 51, 60);
  else
    crown.addEllipse(QPointF(cx, 121), 48, 57);
  QPainterPath above;
  if (woman) {
    above.moveTo(cx - 62, 150);
    above.cubicTo(cx - 50, 96, cx - 4, 80, cx + 62, 118);
  } else {
    above.moveTo(cx - 62, 128);
    above.lineTo(cx - 47, 128);
    above.cubicTo(cx - 44, 104, cx - 30, 94, cx - 8, 92);
    above.cubicTo(cx + 18, 90, cx + 40, 96, cx + 47, 126);
    above.lineTo(cx + 62, 126);
  }
  // The region above the hairline is closed at y 40 and 62 px to either side, outside both crown
  // ovals, so the intersection trims the oval along the hairline and nowhere else.
  above.lineTo(cx + 62, 40);
  above.lineTo(cx - 62, 40);
  above.closeSubpath();
  p.setBrush(hair);
  p.drawPath(crown.intersected(above));
  return img;
}

}  // namespace

void drawScenePictures(PictureSink& sink) {
  sink.save(QStringLiteral("welcome.bmp"), welcome());
  sink.save(QStringLiteral("MeetparBk3.png"), memberCard());
  sink.save(QStringLiteral("waitdlg_blk.bmp"), waitBackground());
  // the photos stand in for real ones: the same in every theme
  if (!isLightTheme()) return;
  sink.save(QStringLiteral("Men.png"), portrait(false));
  sink.save(QStringLiteral("Women.png"), portrait(true));
}

}  // namespace zelpic
