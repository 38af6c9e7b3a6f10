// Large, mostly transparent pictures kept as their tiles: drawn they look like the whole
// picture (at its size and scaled), whole again they are the picture; other pictures are not
// taken; the picture cache hands the tiles to a stretched drawing and the whole to Get.
#include "QtTestEnv.h"
#include "toolkit/CPictureCache.h"
#include "toolkit/CSparsePicture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace {

// A hall plan: a translucent stage at the top and a thin line down the middle.
QImage Plan(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0x8E, 0x9A, 0xB3, 0x38));
  p.setPen(QColor(0x8E, 0x9A, 0xB3, 0x90));
  p.drawRoundedRect(QRectF(w * 0.2, 8, w * 0.6, 90), 14, 14);
  p.drawLine(w / 2, 120, w / 2, h - 12);
  return img;
}

QByteArray Encode(const QImage& img) {
  QByteArray data;
  QBuffer buf(&data);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return data;
}

QImage Drawn(const QSize& canvas, const std::function<void(QPainter&)>& draw) {
  QImage out(canvas, QImage::Format_ARGB32_Premultiplied);
  out.fill(QColor(0x20, 0x30, 0x40));
  QPainter p(&out);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  draw(p);
  return out;
}

int LargestDifference(const QImage& a, const QImage& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                        std::abs(qBlue(p) - qBlue(q))});
    }
  return worst;
}

}  // namespace

TEST(SparsePicture, TilesLookLikeTheWholePicture) {
  const QImage plan = Plan(1100, 1300);
  const auto tiles = CSparsePicture::FromPng(Encode(plan));
  ASSERT_TRUE(tiles.has_value());
  EXPECT_EQ(tiles->Size(), plan.size());
  EXPECT_EQ(tiles->Whole().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), plan);
  const QPixmap whole = QPixmap::fromImage(plan);
  // At the picture's size, shrunk to fit a window and zoomed past its size (seams would show
  // there).
  for (const QRectF target :
       {QRectF(0, 0, 1100, 1300), QRectF(10, 5, 330, 390), QRectF(-400, -50, 1650, 1950)}) {
    SCOPED_TRACE(target.width());
    const QSize canvas(700, 700);
    const QImage a = Drawn(canvas, [&](QPainter& p) { tiles->Draw(p, target); });
    const QImage b = Drawn(canvas, [&](QPainter& p) { p.drawPixmap(target, whole, whole.rect()); });
    EXPECT_LE(LargestDifference(a, b), 2);
  }
}

TEST(SparsePicture, OtherPicturesAreNotTaken) {
  QImage opaque = Plan(1100, 1300);
  opaque.fill(QColor(0x44, 0x55, 0x66));
  QImage small = Plan(300, 300);
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"opaque", Encode(opaque.convertToFormat(QImage::Format_RGB32))},
      {"dense with alpha", Encode(opaque)},
      {"small", Encode(small)},
      {"not a png", QByteArray("GIF89a and more bytes than a header")},
      {"cut short", Encode(Plan(1100, 1300)).left(300)},
      {"empty", QByteArray()},
  };
  for (const auto& c : cases) EXPECT_FALSE(CSparsePicture::FromPng(c.bytes).has_value()) << c.what;
}

TEST(SparsePicture, TheCacheKeepsTilesUntilSomebodyWantsTheWhole) {
  CPictureCache& cache = CPictureCache::Instance();
  cache.Clear();
  const QByteArray stored = Encode(Plan(1100, 1300));
  cache.SetLoaders([&](const QString&) { return int(stored.size()); },
                   [&](const QString& n, QByteArray& out) {
                     if (n != "HallPlan") return false;
                     out = stored;
                     return true;
                   });
  const CSparsePicture* tiles = cache.Sparse(QStringLiteral("HallPlan"));
  ASSERT_NE(tiles, nullptr);
  EXPECT_EQ(cache.Sparse(QStringLiteral("HallPlan")), tiles);
  EXPECT_TRUE(cache.Contains(QStringLiteral("HallPlan")));
  const QPixmap whole = cache.Get(QStringLiteral("HallPlan"));
  EXPECT_EQ(whole.size(), QSize(1100, 1300));
  EXPECT_EQ(cache.Sparse(QStringLiteral("HallPlan")), nullptr) << "kept whole from now on";
  EXPECT_EQ(cache.Sparse(QStringLiteral("Missing")), nullptr);
  cache.SetLoaders(nullptr, nullptr);
  cache.Clear();
}
