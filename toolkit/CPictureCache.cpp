#include "toolkit/CPictureCache.h"

#include "toolkit/CToolkit.h"

#include <QDir>
#include <QGuiApplication>
#include <QFileInfo>

CPictureCache& CPictureCache::Instance() {
  static CPictureCache cache;
  return cache;
}

void CPictureCache::SetLoaders(SizeFn size, ReadFn read) {
  size_ = std::move(size);
  read_ = std::move(read);
}

QString CPictureCache::FindFile(const QString& name) {
  if (name.isEmpty()) return {};
  QFileInfo abs(name);
  if (abs.isAbsolute()) return abs.isFile() ? name : QString();
  const QDir skin(CToolkit::SkinFolder());
  for (const QString& candidate :
       {skin.filePath(name), CToolkit::ThemedPicture(QStringLiteral("images/") + name)})
    if (QFileInfo(candidate).isFile()) return candidate;
  return {};
}

QPixmap CPictureCache::Get(const QString& name) {
  if (name.isEmpty()) return {};
  auto it = cache_.find(name);
  if (it != cache_.end()) return it->second;
  QPixmap pm;
  const QString file = FindFile(name);
  // On HiDPI screens a drawn "name@2x.ext" beside the picture is used at half its pixel size.
  if (!file.isEmpty() && qApp && qApp->devicePixelRatio() > 1.0) {
    const QFileInfo fi(file);
    const QString x2 =
        fi.dir().filePath(fi.completeBaseName() + QStringLiteral("@2x.") + fi.suffix());
    if (QFileInfo(x2).isFile() && pm.load(x2)) pm.setDevicePixelRatio(2.0);
  }
  if (pm.isNull() && !file.isEmpty()) pm.load(file);
  // The read callback sizes its buffer itself: one look-up in the database, not two.
  if (pm.isNull() && read_) {
    QByteArray data;
    if (read_(name, data) && !data.isEmpty()) pm.loadFromData(data);
  }
  // Misses are not cached: the database may store the picture later.
  if (!pm.isNull()) {
    cache_[name] = pm;
    if (!file.isEmpty()) fromFiles_.insert(name);
  }
  return pm;
}

bool CPictureCache::Register(const QString& name) {
  Invalidate(name);
  return !Get(name).isNull();
}

void CPictureCache::Insert(const QString& name, const QPixmap& pixmap) {
  cache_[name] = pixmap;
  fromFiles_.erase(name);
}
void CPictureCache::Invalidate(const QString& name) {
  cache_.erase(name);
  fromFiles_.erase(name);
}
void CPictureCache::Clear() {
  cache_.clear();
  fromFiles_.clear();
}
void CPictureCache::ForgetFiles() {
  for (const QString& name : fromFiles_) cache_.erase(name);
  fromFiles_.clear();
}
