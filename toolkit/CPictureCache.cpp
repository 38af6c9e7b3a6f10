#include "toolkit/CPictureCache.h"

#include "toolkit/CToolkit.h"

#include <QDir>
#include <QFile>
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
  if (auto sp = sparse_.find(name); sp != sparse_.end()) {
    // Someone needs it whole: from now on it is kept whole.
    const QPixmap whole = sp->second.Whole();
    sparse_.erase(sp);
    dense_.insert(name);
    cache_[name] = whole;
    return whole;
  }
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

const CSparsePicture* CPictureCache::Sparse(const QString& name) {
  if (name.isEmpty()) return nullptr;
  if (auto sp = sparse_.find(name); sp != sparse_.end()) return &sp->second;
  if (dense_.count(name) != 0) return nullptr;
  dense_.insert(name);
  if (cache_.count(name) != 0) return nullptr;  // somebody needed it whole already
  // Read as tiles straight from the file's bytes: decoded whole first, the picture would be in
  // memory whole at least once.
  QByteArray bytes;
  const QString file = FindFile(name);
  if (!file.isEmpty()) {
    QFile in(file);
    if (in.open(QIODevice::ReadOnly)) bytes = in.readAll();
  } else if (!read_ || !read_(name, bytes)) {
    return nullptr;
  }
  std::optional<CSparsePicture> tiles = CSparsePicture::FromPng(bytes);
  if (!tiles) return nullptr;
  dense_.erase(name);
  if (!file.isEmpty()) fromFiles_.insert(name);
  return &(sparse_[name] = std::move(*tiles));
}

bool CPictureCache::Register(const QString& name) {
  Invalidate(name);
  return !Get(name).isNull();
}

void CPictureCache::Insert(const QString& name, const QPixmap& pixmap) {
  sparse_.erase(name);
  dense_.erase(name);
  cache_[name] = pixmap;
  fromFiles_.erase(name);
}
void CPictureCache::Invalidate(const QString& name) {
  cache_.erase(name);
  sparse_.erase(name);
  dense_.erase(name);
  fromFiles_.erase(name);
}
void CPictureCache::Clear() {
  cache_.clear();
  sparse_.clear();
  dense_.clear();
  fromFiles_.clear();
}
void CPictureCache::ForgetFiles() {
  for (const QString& name : fromFiles_) {
    cache_.erase(name);
    sparse_.erase(name);
    dense_.erase(name);
  }
  fromFiles_.clear();
}
