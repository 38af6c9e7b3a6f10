/*
 * Draws the line icons and the application icon with QPainter and hands them to a PictureSink
 * under fixed file names. Each line icon is a small function that draws in a 24 by 24 unit grid
 * with the pen it is given; drawIcon() makes the canvas, maps the grid to the pixel size, sets the
 * pen and calls it. drawIconPictures() sends a table of these functions through drawIcon() for two
 * colours and two sizes, while drawAppIcon() paints its own tile. The "_dark" colour is read from
 * ink::text at the call, so useTheme() must have run by then.
 */
#include "tools/zel-pictures/IconPictures.h"

#include "tools/zel-pictures/Glyphs.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QtMath>
#include <functional>

namespace zelpic {
namespace {

using IconDraw = std::function<void(QPainter&)>;

// Two mirrored cubics run from the lower left up to (cx, top) and down to the lower right. The
// path stays open at the bottom, so stroking it draws no base line. `half` is half the bottom
// width: cx 9 with half 6 spans x 3 to 15.
QPainterPath shoulders(qreal cx, qreal top, qreal half, qreal bottom) {
  QPainterPath s;
  s.moveTo(cx - half, bottom);
  s.cubicTo(cx - half, top + 1.5, cx - half * 0.55, top, cx, top);
  s.cubicTo(cx + half * 0.55, top, cx + half, top + 1.5, cx + half, bottom);
  return s;
}

void hall(QPainter& p) {
  // rows of a hemicycle around the speaker's podium
  for (qreal r : {9.0, 5.0}) {
    QPainterPath row;
    const QRectF box(12.0 - r, 17.5 - r, 2 * r, 2 * r);
    // Angle 180 is the left end of the circle, and the negative sweep runs clockwise over the top.
    // For r = 9 the box is centred on (12, 17.5), so the row goes from (3, 17.5) up to y 8.5 and
    // down to (21, 17.5).
    row.arcMoveTo(box, 180);
    row.arcTo(box, 180, -180);
    p.drawPath(row);
  }
  p.drawRoundedRect(QRectF(9.0, 17.5, 6.0, 3.5), 1.0, 1.0);
  p.drawLine(QPointF(2.5, 21.0), QPointF(5.5, 21.0));
  p.drawLine(QPointF(18.5, 21.0), QPointF(21.5, 21.0));
}

void agenda(QPainter& p) {
  p.drawRoundedRect(QRectF(5.0, 4.5, 14.0, 17.0), 2.0, 2.0);
  p.drawRoundedRect(QRectF(9.0, 2.5, 6.0, 3.5), 1.0, 1.0);
  p.drawLine(QPointF(8.5, 10.5), QPointF(15.5, 10.5));
  p.drawLine(QPointF(8.5, 14.0), QPointF(15.5, 14.0));
  p.drawLine(QPointF(8.5, 17.5), QPointF(13.0, 17.5));
}

void members(QPainter& p) {
  p.drawEllipse(QPointF(9.0, 8.5), 3.3, 3.3);
  p.drawPath(shoulders(9.0, 14.0, 6.0, 20.5));
  // The second person is just a right-hand contour, starting clear of the first head, whose edge
  // is at x 12.3, so no line crosses the figure in front.
  QPainterPath back;
  back.moveTo(15.0, 4.6);
  back.cubicTo(18.5, 4.0, 19.8, 9.0, 16.6, 11.3);
  p.drawPath(back);
  QPainterPath backBody;
  backBody.moveTo(17.2, 14.0);
  backBody.cubicTo(19.8, 14.2, 21.0, 16.0, 21.0, 20.5);
  p.drawPath(backBody);
}

void signin(QPainter& p) {
  p.drawEllipse(QPointF(9.0, 8.0), 3.3, 3.3);
  p.drawPath(shoulders(9.0, 13.8, 6.0, 20.5));
  QPainterPath tick;
  tick.moveTo(14.5, 13.0);
  tick.lineTo(17.0, 15.5);
  tick.lineTo(21.5, 10.5);
  p.drawPath(tick);
}

void meet(QPainter& p) {
  p.drawRoundedRect(QRectF(9.0, 2.5, 6.0, 11.0), 3.0, 3.0);
  p.drawPath(glyph::micHolder());
}

void vote(QPainter& p) {
  p.drawRoundedRect(QRectF(8.0, 3.0, 8.0, 9.5), 1.2, 1.2);
  QPainterPath tick;
  tick.moveTo(10.0, 7.8);
  tick.lineTo(11.6, 9.4);
  tick.lineTo(14.2, 6.2);
  p.drawPath(tick);
  QPainterPath box;
  box.moveTo(6.5, 12.5);
  box.lineTo(4.0, 12.5);
  box.lineTo(4.0, 21.0);
  box.lineTo(20.0, 21.0);
  box.lineTo(20.0, 12.5);
  box.lineTo(17.5, 12.5);
  p.drawPath(box);
  p.drawLine(QPointF(4.0, 16.0), QPointF(20.0, 16.0));
}

void report(QPainter& p) {
  QPainterPath axes;
  axes.moveTo(3.5, 3.5);
  axes.lineTo(3.5, 20.5);
  axes.lineTo(20.5, 20.5);
  p.drawPath(axes);
  // A copy of the current pen keeps its colour and round caps. The caps add 1.4 units at each end:
  // a bar drawn to y 17 ends at 18.4, clear of the axis at 20.5.
  QPen bar = p.pen();
  bar.setWidthF(2.8);
  p.save();
  p.setPen(bar);
  p.drawLine(QPointF(8.5, 17.0), QPointF(8.5, 13.0));
  p.drawLine(QPointF(13.0, 17.0), QPointF(13.0, 9.0));
  p.drawLine(QPointF(17.5, 17.0), QPointF(17.5, 5.5));
  p.restore();
}

// Shared by backup() and restore(). The body ends at x 14.5, which leaves room for their arrows
// from x 16.3 on.
void cylinder(QPainter& p) {
  p.drawEllipse(QRectF(3.5, 3.0, 11.0, 4.0));
  QPainterPath sides;
  // The walls start at y 5, the middle of the lid ellipse, where it is widest, so they meet its
  // outline without a step.
  sides.moveTo(3.5, 5.0);
  sides.lineTo(3.5, 17.5);
  sides.cubicTo(3.5, 20.2, 14.5, 20.2, 14.5, 17.5);
  sides.lineTo(14.5, 5.0);
  // A new subpath, so that no line joins the top of the right wall to the middle ring.
  sides.moveTo(3.5, 11.2);
  sides.cubicTo(3.5, 13.9, 14.5, 13.9, 14.5, 11.2);
  p.drawPath(sides);
}

void backup(QPainter& p) {
  cylinder(p);
  p.drawLine(QPointF(19.0, 10.0), QPointF(19.0, 20.5));
  QPainterPath head;
  head.moveTo(16.3, 17.8);
  head.lineTo(19.0, 20.5);
  head.lineTo(21.7, 17.8);
  p.drawPath(head);
}

void restore(QPainter& p) {
  cylinder(p);
  p.drawLine(QPointF(19.0, 20.5), QPointF(19.0, 10.0));
  QPainterPath head;
  head.moveTo(16.3, 12.7);
  head.lineTo(19.0, 10.0);
  head.lineTo(21.7, 12.7);
  p.drawPath(head);
}

void settings(QPainter& p) {
  QPainterPath gear;
  gear.addEllipse(QPointF(12, 12), 6.6, 6.6);
  for (int i = 0; i < 8; ++i) {
    QPainterPath tooth;
    // The tooth is built around the origin and reaches from 5.1 to 9.6 units out, so it overlaps
    // the disc of radius 6.6 by 1.5 units and fuses with it in the union.
    tooth.addRoundedRect(QRectF(-1.7, -9.6, 3.4, 4.5), 0.8, 0.8);
    QTransform t;
    // QTransform applies the last call first: the tooth turns about the origin and then moves to
    // the grid's centre. With the two calls swapped it would swing round the grid's corner.
    t.translate(12, 12);
    t.rotate(45.0 * i);
    // Uniting the shapes removes the outlines inside the gear, which the stroke would otherwise
    // draw across the root of each tooth.
    gear = gear.united(t.map(tooth));
  }
  p.drawPath(gear.simplified());
  p.drawEllipse(QPointF(12, 12), 2.8, 2.8);
}

void user(QPainter& p) {
  p.drawEllipse(QPointF(12.0, 8.0), 4.0, 4.0);
  p.drawPath(shoulders(12.0, 14.5, 7.5, 21.0));
}

void quit(QPainter& p) {
  QPainterPath arc;
  const QRectF box(4.5, 5.5, 15.0, 15.0);
  arc.arcMoveTo(box, 55);
  arc.arcTo(box, 55, 290);
  p.drawPath(arc);
  p.drawLine(QPointF(12.0, 3.0), QPointF(12.0, 11.5));
}

void unitCheck(QPainter& p) {
  QPainterPath base;
  base.moveTo(4.5, 16.5);
  base.lineTo(19.5, 16.5);
  base.lineTo(21.0, 21.0);
  base.lineTo(3.0, 21.0);
  base.closeSubpath();
  p.drawPath(base);
  QPainterPath neck;
  neck.moveTo(8.0, 16.5);
  neck.cubicTo(8.0, 11.0, 6.0, 9.5, 8.2, 7.0);
  p.drawPath(neck);
  p.drawEllipse(QPointF(9.6, 5.3), 2.1, 2.1);
  QPainterPath tick;
  tick.moveTo(13.5, 9.0);
  tick.lineTo(16.0, 11.5);
  tick.lineTo(21.0, 5.5);
  p.drawPath(tick);
}

void frameClose(QPainter& p) {
  p.drawLine(QPointF(6.5, 6.5), QPointF(17.5, 17.5));
  p.drawLine(QPointF(17.5, 6.5), QPointF(6.5, 17.5));
}
void frameMin(QPainter& p) { p.drawLine(QPointF(6.0, 12.5), QPointF(18.0, 12.5)); }
void frameMax(QPainter& p) { p.drawRoundedRect(QRectF(6.0, 6.0, 12.0, 12.0), 1.5, 1.5); }
void frameRestore(QPainter& p) {
  p.drawRoundedRect(QRectF(5.5, 9.0, 9.5, 9.5), 1.5, 1.5);
  QPainterPath back;
  // Starts on the top edge of the front square and ends on its right edge, so the covered part of
  // the rear square is not drawn.
  back.moveTo(9.0, 9.0);
  back.lineTo(9.0, 5.5);
  back.lineTo(18.5, 5.5);
  back.lineTo(18.5, 15.0);
  back.lineTo(15.0, 15.0);
  p.drawPath(back);
}
void frameReturn(QPainter& p) {
  p.drawLine(QPointF(19.0, 12.0), QPointF(5.5, 12.0));
  QPainterPath head;
  head.moveTo(10.5, 7.0);
  head.lineTo(5.5, 12.0);
  head.lineTo(10.5, 17.0);
  p.drawPath(head);
}

// The stroke is in grid units and grows with the picture: 1.75 gives 1.75 px at 24 px and 3.5 px
// at 48 px. With no brush set, closed shapes stay hollow on the transparent canvas.
QImage drawIcon(const IconDraw& draw, int px, const QColor& c, qreal stroke) {
  QImage img = canvas(px, px);
  QPainter p(&img);
  prepare(p);
  mapGrid(p, QRectF(0, 0, px, px));
  p.setPen(QPen(c, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  draw(p);
  return img;
}

}  // namespace

void drawIconPictures(PictureSink& sink) {
  // The 18 entries give 72 files per call. writeContactSheet() in main.cpp tests the "nav_",
  // "frame_", "_dark" and "@2x" parts of these names, so a renamed icon may need a change there.
  const struct {
    const char* name;
    IconDraw draw;
    qreal stroke;
  } icons[] = {
      {"nav_unit_check_edit", unitCheck, 1.75},
      {"nav_hall_manage", hall, 1.75},
      {"nav_agenda_manage", agenda, 1.75},
      {"nav_member_manage", members, 1.75},
      {"nav_signin_cont", signin, 1.75},
      {"nav_meet_cont", meet, 1.75},
      {"nav_agenda_cont", vote, 1.75},
      {"nav_report", report, 1.75},
      {"nav_backdata", backup, 1.75},
      {"nav_restoredata", restore, 1.75},
      {"nav_syssetting", settings, 1.6},
      {"nav_user", user, 1.75},
      {"nav_quit", quit, 1.9},
      {"frame_close", frameClose, 1.6},
      {"frame_min", frameMin, 1.6},
      {"frame_max", frameMax, 1.5},
      {"frame_restore", frameRestore, 1.5},
      {"frame_return", frameReturn, 1.7},
  };
  // ink::onDark is constant, so the variant without a suffix looks the same in each theme; "_dark"
  // follows the theme's text colour.
  const struct {
    const char* suffix;
    QColor colour;
  } variants[] = {{"", ink::onDark}, {"_dark", ink::text}};
  for (const auto& icon : icons)
    for (const auto& v : variants) {
      const QString stem = QString::fromLatin1(icon.name) + QString::fromLatin1(v.suffix);
      sink.save(stem + ".png", drawIcon(icon.draw, 24, v.colour, icon.stroke));
      // Drawn afresh at 48 px rather than enlarged, which keeps the edges sharp.
      sink.save(stem + "@2x.png", drawIcon(icon.draw, 48, v.colour, icon.stroke));
    }
}

void drawAppIcon(PictureSink& sink) {
  for (int px : {16, 24, 32, 48, 64, 128, 256}) {
    QImage img = canvas(px, px);
    QPainter p(&img);
    prepare(p);
    // From 32 px up the margin is a sixteenth of the size: 2 px at 32, 16 px at 256. Below that it
    // is half a pixel, so the 16 px tile is still 15 px wide.
    const qreal inset = px >= 32 ? px / 16.0 : 0.5;
    const QRectF tile(inset, inset, px - 2 * inset, px - 2 * inset);
    // The gradient is given in pixels, so the tile has to be painted before mapGrid() changes the
    // transform.
    QLinearGradient g(tile.topLeft(), tile.bottomRight());
    g.setColorAt(0, QColor(0x3D, 0x7D, 0xF5));
    g.setColorAt(1, QColor(0x1E, 0x4C, 0xC2));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(tile, tile.width() * 0.22, tile.width() * 0.22);
    const bool small = px <= 24;
    // small sizes give the microphone nearly the whole tile, so it stays legible
    const qreal m = small ? 0.04 : 0.14;
    mapGrid(p, tile.adjusted(tile.width() * m, tile.width() * m, -tile.width() * m,
                             -tile.width() * (m + 0.02)));
    // Scales about the grid point (12, 11), which stays in place. At 16 px the mapped side is 13.5
    // px, so a unit is 13.5 / 24 * 0.95 = 0.53 px and the 2.6 stroke comes out about 1.4 px wide.
    p.translate(12, 11);
    p.scale(small ? 0.95 : 0.78, small ? 0.95 : 0.78);
    p.translate(-12, -11);
    p.setBrush(ink::white);
    p.drawPath(glyph::micCapsule());
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink::white, small ? 2.6 : 2.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(glyph::micHolder());
    if (!small) {
      p.setPen(QPen(QColor(255, 255, 255, 200), 2.1, Qt::SolidLine, Qt::RoundCap));
      p.drawPath(glyph::soundWaves(2));
    }
    p.end();
    sink.save(px == 256 ? QStringLiteral("zel.png") : QStringLiteral("zel_%1.png").arg(px), img);
  }
}

}  // namespace zelpic
