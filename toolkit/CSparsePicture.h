#pragma once
// A large picture that is mostly transparent (a hall plan that draws only a stage and a few lines
// over the seat map's own colour), kept as the tiles that have something in them. A 1352 x 5092
// hall picture is 27 MB of pixels whole and a few MB as tiles. A PNG file is read a band of rows
// at a time, so the whole picture is never in memory at once. Drawn scaled like the whole
// picture; each tile keeps a pixel of its neighbours, so smooth scaling shows no seams.
#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <optional>
#include <vector>

class QPainter;

class CSparsePicture {
 public:
  static constexpr int kTile = 64;
  // Only pictures of at least this many pixels are worth the tiles.
  static constexpr qsizetype kMinPixels = 1024 * 1024;

  // The tiles of a PNG file (not interlaced) when it is large, has an alpha channel and at least
  // half of its tiles are fully transparent; nothing otherwise (another kind of file included).
  static std::optional<CSparsePicture> FromPng(const QByteArray& bytes);

  QSize Size() const { return size_; }
  qreal DevicePixelRatio() const { return ratio_; }
  // Draws the picture as drawPixmap(target, whole) would.
  void Draw(QPainter& painter, const QRectF& target) const;
  // The whole picture again (for callers that need one pixmap).
  QPixmap Whole() const;

 private:
  // Takes the tiles of one band of rows (rows top-1 .. top+kTile of the picture, as far as they
  // exist, in band from its row 0 = top-1 or 0); false when the picture is not worth it.
  bool TakeBand(const QImage& band, int bandTop, int top, int rows);

  struct Tile {
    QRect core;     // in picture pixels
    QPoint origin;  // of the stored pixmap (the core less its margin)
    QPixmap pixmap;
  };
  QSize size_;
  qreal ratio_ = 1.0;
  std::vector<Tile> tiles_;
  int tileCount_ = 0;  // tiles looked at, empty ones included
};
