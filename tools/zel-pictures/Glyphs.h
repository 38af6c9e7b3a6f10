#pragma once
// Vector glyphs on a 24-unit design grid, shared by the seats, the icons and the scenes.
#include <QPainterPath>

namespace zelpic::glyph {

// Microphone: the capsule (filled), and its holder, stem and foot (stroked).
QPainterPath micCapsule();
QPainterPath micHolder();
// Sound waves either side of the microphone capsule; `rings` 1 or 2 per side (stroked).
QPainterPath soundWaves(int rings);
// An open hand raised with the palm outwards (filled).
QPainterPath raisedHand();
// Five-pointed star centred at (cx, cy).
QPainterPath star(qreal cx, qreal cy, qreal outer, qreal inner);
// Headset: band and boom are stroked, the ear cups filled; returned as one stroked outline path.
QPainterPath headsetBand();
QPainterPath headsetCups();
// Warning triangle outline (stroked) and the exclamation mark inside it (filled).
QPainterPath warningTriangle();
QPainterPath exclamation();
// Head and shoulders (filled), for the person icons and the default photos.
QPainterPath bust(qreal cx, qreal top, qreal scale);

}  // namespace zelpic::glyph
