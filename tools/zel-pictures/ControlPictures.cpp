/*
 * Draws the small control pictures as vector shapes on a 16-unit grid and saves each at normal and
 * double size. The shape functions return a Draw closure holding its colours, and saveBoth runs
 * that closure once per scale on a fresh canvas. The shades are file-level variables filled from
 * the current theme, so takeThemeShades has to run before the closures are made.
 */
#include "tools/zel-pictures/ControlPictures.h"

#include <QPainterPath>
#include <functional>

namespace zelpic {
namespace {

// The light drawing's own shades; other themes take them from their palette.
QColor kEdge, kEdgeDisabled, kFillDisabled, kAccentHot, kOnDisabled, kFillHot, kTick;

// The light theme uses the fixed shades, while other themes look theirs up by name and pass the
// light shade as the second argument. The tick colour is looked up in either case.
void takeThemeShades() {
  const bool light = isLightTheme();
  kEdge = light ? QColor(0x9A, 0xA5, 0xB6) : themed("border", QColor(0x9A, 0xA5, 0xB6));
  kEdgeDisabled =
      light ? QColor(0xC9, 0xCF, 0xD8) : themed("borderDisabled", QColor(0xC9, 0xCF, 0xD8));
  kFillDisabled =
      light ? QColor(0xEE, 0xF0, 0xF3) : themed("fillDisabled", QColor(0xEE, 0xF0, 0xF3));
  kAccentHot = light ? QColor(0x25, 0x59, 0xC4) : themed("accentPressed", QColor(0x25, 0x59, 0xC4));
  kOnDisabled =
      light ? QColor(0xB4, 0xC0, 0xD4) : themed("accentDisabled", QColor(0xB4, 0xC0, 0xD4));
  kFillHot = light ? QColor(0xF2, 0xF6, 0xFE) : themed("itemHover", QColor(0xF2, 0xF6, 0xFE));
  kTick = themed("textOnAccent", ink::white);
}

using Draw = std::function<void(QPainter&)>;  // draws on a 16-unit grid

void saveBoth(PictureSink& sink, const QString& stem, int size, const Draw& draw) {
  for (int scale : {1, 2}) {
    QImage img = canvas(size * scale, size * scale);
    QPainter p(&img);
    prepare(p);
    // Maps the 16-unit grid onto the pixels: a size of 12 at scale 2 gives a 24-pixel canvas and a
    // factor of 1.5, so the shapes need not know the output size.
    p.scale(scale * size / 16.0, scale * size / 16.0);
    draw(p);
    // The painter must let go of the image before it is saved.
    p.end();
    sink.save(stem + (scale == 2 ? "@2x.png" : ".png"), img);
  }
}

void tick(QPainter& p, const QColor& c) {
  QPainterPath t;
  t.moveTo(4.4, 8.3);
  t.lineTo(6.9, 10.8);
  t.lineTo(11.7, 5.4);
  p.setPen(QPen(c, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(t);
}

// Captures by value, since the colours arrive as references and the closure runs after this
// function has returned.
Draw checkBox(bool on, const QColor& fill, const QColor& edge) {
  return [=](QPainter& p) {
    p.setPen(QPen(edge, on ? 0.0 : 1.2));
    // A pen of width 0 still draws a one-pixel line in Qt, so a ticked box needs NoPen to have no
    // outline. An empty box has a 1.2 pen centred on its edge and so covers 1.0 to 15.0 of the
    // grid.
    if (on) p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1.6, 1.6, 12.8, 12.8), 3.2, 3.2);
    if (on) tick(p, kTick);
  };
}

Draw radio(bool on, const QColor& ring, const QColor& dot, const QColor& fill) {
  return [=](QPainter& p) {
    p.setPen(QPen(ring, on ? 1.6 : 1.2));
    p.setBrush(fill);
    p.drawEllipse(QPointF(8, 8), 6.3, 6.3);
    if (on) {
      p.setPen(Qt::NoPen);
      p.setBrush(dot);
      p.drawEllipse(QPointF(8, 8), 3.2, 3.2);
    }
  };
}

Draw chevron(qreal rotation, const QColor& c) {
  return [=](QPainter& p) {
    // Turns the mark about the grid's centre; a bare rotate would swing it round the top left
    // corner. Unrotated it points down, and since positive angles run clockwise on screen, 90
    // points left and -90 right.
    p.translate(8, 8);
    p.rotate(rotation);
    p.translate(-8, -8);
    QPainterPath v;
    v.moveTo(4.0, 6.0);
    v.lineTo(8.0, 10.0);
    v.lineTo(12.0, 6.0);
    p.setPen(QPen(c, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(v);
  };
}

Draw triangle(bool up, const QColor& c) {
  return [=](QPainter& p) {
    QPainterPath t;
    if (up) {
      t.moveTo(8, 4.5);
      t.lineTo(12.5, 10.5);
      t.lineTo(3.5, 10.5);
    } else {
      t.moveTo(3.5, 5.5);
      t.lineTo(12.5, 5.5);
      t.lineTo(8, 11.5);
    }
    t.closeSubpath();
    p.setPen(QPen(c, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(c);
    p.drawPath(t);
  };
}

}  // namespace

void drawControlPictures(PictureSink& sink) {
  takeThemeShades();
  saveBoth(sink, "ctl_check_off", 16, checkBox(false, ink::surface, kEdge));
  saveBoth(sink, "ctl_check_off_hot", 16, checkBox(false, kFillHot, ink::accent));
  saveBoth(sink, "ctl_check_on", 16, checkBox(true, ink::accent, ink::accent));
  saveBoth(sink, "ctl_check_on_hot", 16, checkBox(true, kAccentHot, kAccentHot));
  saveBoth(sink, "ctl_check_off_disabled", 16, checkBox(false, kFillDisabled, kEdgeDisabled));
  saveBoth(sink, "ctl_check_on_disabled", 16, checkBox(true, kOnDisabled, kOnDisabled));

  saveBoth(sink, "ctl_radio_off", 16, radio(false, kEdge, ink::accent, ink::surface));
  saveBoth(sink, "ctl_radio_off_hot", 16, radio(false, ink::accent, ink::accent, kFillHot));
  saveBoth(sink, "ctl_radio_on", 16, radio(true, ink::accent, ink::accent, ink::surface));
  saveBoth(sink, "ctl_radio_on_hot", 16, radio(true, kAccentHot, kAccentHot, kFillHot));
  // The dot colour has no effect while the button is off, but the shared signature asks for one.
  saveBoth(sink, "ctl_radio_off_disabled", 16,
           radio(false, kEdgeDisabled, kOnDisabled, kFillDisabled));
  saveBoth(sink, "ctl_radio_on_disabled", 16,
           radio(true, kEdgeDisabled, kOnDisabled, kFillDisabled));

  saveBoth(sink, "ctl_sort_asc", 12, triangle(true, ink::accent));
  saveBoth(sink, "ctl_sort_desc", 12, triangle(false, ink::accent));
  saveBoth(sink, "ctl_stack_expanded", 12, chevron(0, ink::muted));
  saveBoth(sink, "ctl_stack_collapsed", 12, chevron(-90, ink::muted));

  const QColor faint =
      isLightTheme() ? QColor(0xB5, 0xBD, 0xC9) : themed("textDisabled", QColor(0xB5, 0xBD, 0xC9));
  const struct {
    const char* name;
    qreal rotation;
  } arrows[] = {{"down", 0}, {"up", 180}, {"left", 90}, {"right", -90}};
  for (const auto& a : arrows) {
    saveBoth(sink, QStringLiteral("ctl_arrow_%1").arg(a.name), 12, chevron(a.rotation, ink::muted));
    saveBoth(sink, QStringLiteral("ctl_arrow_%1_disabled").arg(a.name), 12,
             chevron(a.rotation, faint));
    saveBoth(sink, QStringLiteral("ctl_arrow_%1_light").arg(a.name), 12,
             chevron(a.rotation, ink::onDark));
  }
}

}  // namespace zelpic
