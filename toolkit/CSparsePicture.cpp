#include "toolkit/CSparsePicture.h"

#include <QPainter>
#include <csetjmp>
#include <cstring>
#include <memory>

#include <png.h>

namespace {

bool Transparent(const QImage& image, const QRect& r) {
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = r.left(); x <= r.right(); ++x)
      if (qAlpha(line[x]) != 0) return false;
  }
  return true;
}

}  // namespace

bool CSparsePicture::TakeBand(const QImage& band, int bandTop, int top, int rows) {
  const QRect picture(QPoint(0, 0), size_);
  for (int x = 0; x < size_.width(); x += kTile) {
    ++tileCount_;
    const QRect core = QRect(x, top, kTile, kTile) & picture;
    if (Transparent(band, core.translated(0, -bandTop))) continue;
    // A tile with a pixel of its neighbours, as far as the band has them.
    const QRect stored =
        core.adjusted(-1, -1, 1, 1) & picture & QRect(0, bandTop, size_.width(), rows);
    tiles_.push_back(
        {core, stored.topLeft(), QPixmap::fromImage(band.copy(stored.translated(0, -bandTop)))});
    // Past half the tiles full, the whole picture is the smaller thing to keep.
    const int all = ((size_.width() + kTile - 1) / kTile) * ((size_.height() + kTile - 1) / kTile);
    if (2 * int(tiles_.size()) > all) return false;
  }
  return true;
}

namespace {

struct PngSource {
  const QByteArray* bytes;
  qsizetype at;
};

void ReadPng(png_structp png, png_bytep out, png_size_t n) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  if (src->at + qsizetype(n) > src->bytes->size()) png_error(png, "short");
  std::memcpy(out, src->bytes->constData() + src->at, n);
  src->at += qsizetype(n);
}

// Rows of the picture into a band image, premultiplied for drawing. libpng leaves by longjmp:
// nothing here owns anything that needs its destructor.
bool ReadRows(png_structp png, png_infop info, CSparsePicture& picture, QImage& band,
              std::vector<QRgb>& row, bool (*take)(CSparsePicture&, const QImage&, int, int, int)) {
  if (setjmp(png_jmpbuf(png))) return false;
  const int width = int(png_get_image_width(png, info));
  const int height = int(png_get_image_height(png, info));
  const int tile = CSparsePicture::kTile;
  // The band holds the row above the tiles, the tiles' rows and the row below.
  int bandTop = 0, filled = 0;
  for (int y = 0; y < height; ++y) {
    png_read_row(png, reinterpret_cast<png_bytep>(row.data()), nullptr);
    auto* line = reinterpret_cast<QRgb*>(band.scanLine(y - bandTop));
    for (int x = 0; x < width; ++x) line[x] = qPremultiply(row[std::size_t(x)]);
    filled = y - bandTop + 1;
    const int top = bandTop == 0 ? 0 : bandTop + 1;
    const bool last = y + 1 == height;
    if (y == top + tile || last) {
      if (!take(picture, band, bandTop, top, filled)) return false;
      if (last) break;
      // The next band starts with the last two rows: the row above its tiles and its first.
      const int keep = 2;
      for (int k = 0; k < keep; ++k)
        std::memcpy(band.scanLine(k), band.constScanLine(filled - keep + k),
                    std::size_t(band.bytesPerLine()));
      bandTop = y - 1;
    }
  }
  return true;
}

}  // namespace

std::optional<CSparsePicture> CSparsePicture::FromPng(const QByteArray& bytes) {
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.constData()), 0, 8))
    return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return std::nullopt;
  }
  PngSource source{&bytes, 0};
  png_set_read_fn(png, &source, ReadPng);
  auto picture = std::make_unique<CSparsePicture>();
  QImage band;
  std::vector<QRgb> row;
  bool ok = false;
  if (!setjmp(png_jmpbuf(png))) {
    png_read_info(png, info);
    const auto width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const int colour = png_get_color_type(png, info);
    const bool alpha =
        (colour & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    const bool worth = alpha && qsizetype(width) * qsizetype(height) >= kMinPixels &&
                       width < 32768 && height < 32768 &&
                       png_get_interlace_type(png, info) == PNG_INTERLACE_NONE;
    if (worth) {
      // Rows as 8-bit BGRA, the byte order of QRgb in memory.
      png_set_expand(png);
      png_set_strip_16(png);
      png_set_gray_to_rgb(png);
      png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
      png_set_bgr(png);
      png_read_update_info(png, info);
      picture->size_ = QSize(int(width), int(height));
      band = QImage(int(width), kTile + 2, QImage::Format_ARGB32_Premultiplied);
      row.resize(width);
      ok = !band.isNull() && ReadRows(png, info, *picture, band, row,
                                      [](CSparsePicture& p, const QImage& b, int bandTop, int top,
                                         int rows) { return p.TakeBand(b, bandTop, top, rows); });
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok || 2 * int(picture->tiles_.size()) > picture->tileCount_) return std::nullopt;
  return std::move(*picture);
}

void CSparsePicture::Draw(QPainter& painter, const QRectF& target) const {
  if (size_.isEmpty()) return;
  const qreal sx = target.width() / size_.width(), sy = target.height() / size_.height();
  for (const Tile& t : tiles_) {
    const QRectF to(target.left() + t.core.left() * sx, target.top() + t.core.top() * sy,
                    t.core.width() * sx, t.core.height() * sy);
    painter.drawPixmap(to, t.pixmap, QRectF(t.core.translated(-t.origin)));
  }
}

QPixmap CSparsePicture::Whole() const {
  QImage image(size_, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const Tile& t : tiles_)
      p.drawPixmap(t.core.topLeft(), t.pixmap, t.core.translated(-t.origin));
  }
  image.setDevicePixelRatio(ratio_);
  return QPixmap::fromImage(std::move(image));
}
