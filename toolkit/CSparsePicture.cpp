#include "toolkit/CSparsePicture.h"

#include <QPainter>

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

std::optional<CSparsePicture> CSparsePicture::From(const QImage& source) {
  if (!source.hasAlphaChannel() || qsizetype(source.width()) * source.height() < kMinPixels)
    return std::nullopt;
  const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  std::vector<QRect> full;
  int count = 0;
  for (int y = 0; y < image.height(); y += kTile)
    for (int x = 0; x < image.width(); x += kTile, ++count) {
      const QRect core = QRect(x, y, kTile, kTile) & image.rect();
      if (!Transparent(image, core)) full.push_back(core);
    }
  if (2 * full.size() > std::size_t(count)) return std::nullopt;
  CSparsePicture picture;
  picture.size_ = image.size();
  picture.ratio_ = source.devicePixelRatio();
  for (const QRect& core : full) {
    const QRect stored = core.adjusted(-1, -1, 1, 1) & image.rect();
    picture.tiles_.push_back({core, stored.topLeft(), QPixmap::fromImage(image.copy(stored))});
  }
  return picture;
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
