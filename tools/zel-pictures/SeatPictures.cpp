/*
 * Builds the seat tiles by combining a kind, which decides the badge, with a state, which decides
 * colours and glyph. drawSeatPictures() walks all combinations; for each, drawSeat() asks lookOf()
 * for the colours, paints the three bands and the outline, then the state glyph and the badge.
 * Bands and badge are placed in tile pixels, while glyphs are drawn in a 24 unit grid set up by
 * mapGrid(). Colours come from the current theme, so useTheme() must have run before.
 */
#include "tools/zel-pictures/SeatPictures.h"

#include "tools/zel-pictures/Glyphs.h"

#include <QPainterPath>

namespace zelpic {
namespace {

// A seat tile: a light plate on top (the seat label and address are written there in blue),
// the state body with its glyph, and a dark band at the bottom for the white member name.
constexpr int kW = 96;
constexpr int kH = 80;
// Plate, body and band are 22, 38 and 20 px high. The body has to stay taller than the 34 px glyph
// box in drawSeat().
constexpr qreal kPlateBottom = 22.0;
constexpr qreal kBandTop = 60.0;

enum class Kind { Delegate, Chairman, Interpreter };
enum class State { Plain, Normal, Disabled, Active, Request, Speak };

// The colours of one tile, filled by stateLook() and adjusted by lookOf() for two of the states.
struct Look {
  QColor plate, body, band, border, glyph, badgeInk;
  bool dashed = false;
};

// A state's body, band and glyph come from the theme's palette ("seatSpeak", "seatSpeakBand",
// "seatSpeakGlyph"); the outline is the palette's "seatEdge", or, while that is transparent, a
// shade between body and band.
Look stateLook(const char* stem, const QColor& body, const QColor& band, const QColor& glyph,
               bool dashed) {
  const QString s = QString::fromLatin1(stem);
  Look l;
  l.plate = themed("seatPlate", ink::white);
  // qPrintable() points into a temporary that lives until the end of the statement. That is enough
  // here, as themed() returns a colour by value, but the pointer must not be kept.
  l.body = themed(qPrintable(s), body);
  l.band = themed(qPrintable(s + "Band"), band);
  l.glyph = themed(qPrintable(s + "Glyph"), glyph);
  // With a transparent fallback, a palette without the key and one with a transparent entry both
  // lead to the blended outline.
  const QColor edge = themed("seatEdge", Qt::transparent);
  l.border = edge.alpha() == 0 ? mix(l.body, l.band, 0.5) : edge;
  // the chairman's and interpreter's badge sits on the plate: the band's colour where it shows
  // there, else the label's
  l.badgeInk =
      CThemePalette::Contrast(l.band, l.plate) >= 3.0 ? l.band : themed("seatLabel", l.glyph);
  l.dashed = dashed;
  return l;
}

Look lookOf(State s) {
  switch (s) {
    case State::Plain: {
      // the palette picture of the hall editor: accent, dashed
      Look l = stateLook("seatIdle", QColor(0xE6, 0xEB, 0xF2), ink::rail, ink::rail, true);
      // Needs the plate from stateLook(). With the default accent and a white plate, 85 percent
      // towards the plate turns red from 47 into 224, a pale tint; the outline at 45 percent
      // becomes 141.
      l.body = mix(ink::accent, l.plate, 0.85);
      l.band = ink::accent;
      l.glyph = ink::accent;
      l.border = mix(ink::accent, l.plate, 0.45);
      l.badgeInk = ink::accent;
      return l;
    }
    case State::Normal:
      return stateLook("seatIdle", QColor(0xE6, 0xEB, 0xF2), ink::rail, ink::rail, false);
    case State::Disabled: {
      Look l = stateLook("seatAbsent", QColor(0xD9, 0xDD, 0xE3), ink::muted, ink::muted, true);
      // Pulls the plate towards the grey body: with a white plate and the fallback body, red falls
      // from 255 to 244.
      l.plate = mix(l.plate, l.body, 0.3);
      return l;
    }
    case State::Active:
      return stateLook("seatMarked", ink::warning, QColor(0x8F, 0x5A, 0x0C), ink::text, false);
    case State::Request:
      return stateLook("seatRequest", ink::success, QColor(0x12, 0x66, 0x3A), ink::white, false);
    case State::Speak:
      return stateLook("seatSpeak", ink::danger, QColor(0x96, 0x2B, 0x2B), ink::white, false);
  }
  return {};
}

QPen glyphPen(const QColor& c, qreal width) {
  return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Leaves the painter with a stroking pen and no brush, which the speaking glyph relies on.
void drawMic(QPainter& p, const QColor& c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(glyph::micCapsule());
  p.setPen(glyphPen(c, 2.0));
  p.setBrush(Qt::NoBrush);
  p.drawPath(glyph::micHolder());
}

void drawStateGlyph(QPainter& p, State s, const Look& look) {
  switch (s) {
    case State::Plain:
    case State::Normal:
      drawMic(p, look.glyph);
      break;
    case State::Speak:
      p.save();
      // Shrinks the microphone to 80 percent about (12, 11) to make room for the waves inside the
      // same box.
      p.translate(12, 11);
      p.scale(0.8, 0.8);
      p.translate(-12, -11);
      drawMic(p, look.glyph);
      p.setPen(glyphPen(look.glyph, 2.2));
      // Stroked as open lines, since drawMic() has left no brush set.
      p.drawPath(glyph::soundWaves(2));
      p.restore();
      break;
    case State::Request:
      p.setPen(Qt::NoPen);
      p.setBrush(look.glyph);
      p.drawPath(glyph::raisedHand());
      break;
    case State::Active:
      p.setPen(glyphPen(look.glyph, 2.2));
      p.setBrush(mix(look.body, ink::white, 0.8));
      p.drawPath(glyph::warningTriangle());
      p.setPen(Qt::NoPen);
      p.setBrush(look.glyph);
      p.drawPath(glyph::exclamation());
      break;
    case State::Disabled: {
      drawMic(p, look.glyph);
      // the strike-through: cut a gap into the microphone, then draw the bar
      const QLineF slash(QPointF(3.5, 3.0), QPointF(20.5, 21.0));
      // Works because the glyph lies wholly on the body colour. The 5.0 line under the 2.4 bar
      // leaves 1.3 units free on either side, about 1.8 px at the tile's scale of 34 / 24.
      p.setPen(glyphPen(look.body, 5.0));
      p.drawLine(slash);
      p.setPen(glyphPen(look.glyph, 2.4));
      p.drawLine(slash);
      break;
    }
  }
}

void drawBadge(QPainter& p, Kind kind, const Look& look, State /*state*/) {
  if (kind == Kind::Delegate) return;
  // The disc is centred on (83, 33.5) with radius 10, so it starts just below the plate and at x
  // 73, clear of the glyph box that ends at x 65.
  const QPointF c(kW - 13.0, kPlateBottom + 11.5);
  const qreal r = 10.0;
  p.setPen(QPen(look.badgeInk, 1.5));
  p.setBrush(look.plate);
  p.drawEllipse(c, r, r);
  p.save();
  const qreal e = kind == Kind::Chairman ? 7.0 : 6.5;
  mapGrid(p, QRectF(c.x() - e, c.y() - e, 2 * e, 2 * e));
  if (kind == Kind::Chairman) {
    p.setPen(Qt::NoPen);
    p.setBrush(look.badgeInk);
    p.drawPath(glyph::star(12, 12.6, 11.5, 4.8));
  } else {
    p.setPen(glyphPen(look.badgeInk, 3.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(glyph::headsetBand());
    p.setPen(Qt::NoPen);
    p.setBrush(look.badgeInk);
    p.drawPath(glyph::headsetCups());
  }
  p.restore();
}

QImage drawSeat(Kind kind, State s) {
  const Look look = lookOf(s);
  // The corners outside the rounded tile keep this colour. The files are BMPs without alpha, so it
  // has to be the ground the seats are shown on.
  QImage img = canvas(kW, kH, themed("seatMap", ink::work));
  QPainter p(&img);
  prepare(p);

  // The half pixel offset centres the 1 px outline on the pixels, which keeps it crisp.
  const QRectF tile(0.5, 0.5, kW - 1.0, kH - 1.0);
  QPainterPath shape;
  shape.addRoundedRect(tile, 7, 7);
  p.save();
  // The clip rounds the corners of the three flat bands. It is lifted again before the outline is
  // drawn, as it would cut off the outline's outer half.
  p.setClipPath(shape);
  p.fillRect(QRectF(0, 0, kW, kPlateBottom), look.plate);
  p.fillRect(QRectF(0, kPlateBottom, kW, kBandTop - kPlateBottom), look.body);
  p.fillRect(QRectF(0, kBandTop, kW, kH - kBandTop), look.band);
  p.setPen(QPen(mix(look.plate, look.border, 0.6), 1.0));
  p.drawLine(QPointF(0, kPlateBottom - 0.5), QPointF(kW, kPlateBottom - 0.5));
  p.restore();

  QPen border(look.border, 1.0);
  // Dash lengths count in pen widths; at width 1 that is 4 px drawn and 3 px free.
  if (look.dashed) border.setDashPattern({4.0, 3.0});
  p.setPen(border);
  p.setBrush(Qt::NoBrush);
  p.drawPath(shape);

  p.save();
  const qreal side = 34.0;
  // The box is centred in the body, from x 31 to 65 and y 24 to 58. Its mapping is undone before
  // drawBadge(), which expects tile pixels.
  const QRectF box(kW / 2.0 - side / 2.0, (kPlateBottom + kBandTop) / 2.0 - side / 2.0, side, side);
  mapGrid(p, box);
  drawStateGlyph(p, s, look);
  p.restore();

  drawBadge(p, kind, look, s);
  return img;
}

}  // namespace

void drawSeatPictures(PictureSink& sink) {
  const struct {
    Kind kind;
    const char* stem;
  } kinds[] = {{Kind::Delegate, "Pic_Mem"},
               {Kind::Chairman, "Pic_Chief"},
               {Kind::Interpreter, "Pic_Dragoman"}};
  const struct {
    State state;
    const char* suffix;
  } states[] = {
      {State::Plain, ""},         {State::Normal, "_Normal"},   {State::Disabled, "_Disabled"},
      {State::Active, "_Active"}, {State::Request, "_Request"}, {State::Speak, "_Speak"}};
  // Stem and suffix make the name, such as "Pic_Chief_Speak.bmp"; the plain state has no suffix
  // and gives "Pic_Chief.bmp".
  for (const auto& k : kinds)
    for (const auto& s : states)
      sink.save(QString::fromLatin1(k.stem) + QString::fromLatin1(s.suffix) + ".bmp",
                drawSeat(k.kind, s.state));
}

}  // namespace zelpic
