// Pictures by name: skin files first, then the database callbacks; misses are not kept.
#include "QtTestEnv.h"
#include "toolkit/CPictureCache.h"
#include "toolkit/CToolkit.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {
// The result is 4 pixels wide, a width that no file in the test has, so the width alone tells
// whether a picture came from the callbacks or from the folder.
QByteArray Png(const QColor& c) {
  QImage img(4, 4, QImage::Format_ARGB32);
  img.fill(c);
  QByteArray data;
  QBuffer buf(&data);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return data;
}
}  // namespace

TEST(PictureCache, FilesFirstThenTheCallbacks) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("images"));
  QImage(2, 2, QImage::Format_ARGB32).save(dir.filePath("top.png"));
  QImage(3, 3, QImage::Format_ARGB32).save(dir.filePath("images/nested.png"));
  QImage(5, 5, QImage::Format_ARGB32).save(dir.filePath("both.png"));
  CToolkit::SetSkinFolder(dir.path());
  CPictureCache& cache = CPictureCache::Instance();
  // The cache is shared by the whole process, so pictures left by earlier tests are dropped before
  // the callbacks are set.
  cache.Clear();
  QStringList asked;
  QByteArray stored = Png(Qt::red);
  // The first callback gives the size in bytes, with 0 for an unknown name, and the second fills
  // in the data. "both.png" exists in both places: width 5 means the file was used, 4 would mean
  // the database.
  cache.SetLoaders(
      [&](const QString& n) {
        asked << n;
        return n == "db.png" || n == "both.png" ? int(stored.size()) : 0;
      },
      [&](const QString& n, QByteArray& out) {
        if (n != "db.png" && n != "both.png") return false;
        out = stored;
        return true;
      });

  EXPECT_EQ(cache.Get("top.png").width(), 2);
  EXPECT_EQ(cache.Get("nested.png").width(), 3);  // under images/
  EXPECT_EQ(cache.Get("both.png").width(), 5);    // the file wins over the database
  EXPECT_EQ(cache.Get("db.png").width(), 4);
  EXPECT_TRUE(cache.Get("none.png").isNull());
  EXPECT_FALSE(asked.contains("top.png"));

  // A picture stored later is found; one replaced is read again after Invalidate.
  asked.clear();
  EXPECT_TRUE(cache.Get("late.png").isNull());
  // "late.png" was just missed. Finding it now proves that the miss was not remembered.
  cache.SetLoaders([&](const QString&) { return int(stored.size()); },
                   [&](const QString&, QByteArray& out) {
                     out = stored;
                     return true;
                   });
  EXPECT_FALSE(cache.Get("late.png").isNull());
  stored = Png(Qt::blue);
  // Still red although the stored bytes are blue, because a picture already loaded is served from
  // the cache until Invalidate.
  EXPECT_EQ(cache.Get("db.png").toImage().pixelColor(0, 0), QColor(Qt::red));
  cache.Invalidate("db.png");
  EXPECT_EQ(cache.Get("db.png").toImage().pixelColor(0, 0), QColor(Qt::blue));

  // The callbacks hold references to locals of this test, so they must be taken out before it
  // returns.
  cache.SetLoaders(nullptr, nullptr);
  cache.Clear();
  CToolkit::SetSkinFolder({});
}
