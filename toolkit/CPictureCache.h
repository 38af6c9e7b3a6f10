#pragma once
// Pictures by name, read once: the skin folder's files first (the name as given, then the
// current theme's own drawing under images/<theme>/, then under images/), otherwise through the
// two callbacks the database installs (size, read).
#include <QByteArray>
#include <QPixmap>
#include <QString>
#include <functional>
#include <map>
#include <set>

#include "toolkit/CSparsePicture.h"

class CPictureCache {
 public:
  // Byte size of a stored picture, 0 when there is none.
  using SizeFn = std::function<int(const QString& name)>;
  // Fills data with the picture's bytes; false when it cannot.
  using ReadFn = std::function<bool(const QString& name, QByteArray& data)>;

  static CPictureCache& Instance();

  void SetLoaders(SizeFn size, ReadFn read);
  // The picture, or a null pixmap when neither the files nor the callbacks have it.
  QPixmap Get(const QString& name);
  // The picture as tiles when it is a large, mostly transparent one (see CSparsePicture) and
  // nobody asked for it whole; null otherwise (Get then has it). Kept until Get asks for it.
  const CSparsePicture* Sparse(const QString& name);
  // Loads a picture now; false when it is not available.
  bool Register(const QString& name);
  void Insert(const QString& name, const QPixmap& pixmap);
  bool Contains(const QString& name) const {
    return cache_.count(name) != 0 || sparse_.count(name) != 0;
  }
  // Forgets a picture (a changed one is read again on next use).
  void Invalidate(const QString& name);
  void Clear();
  // Forgets the pictures read from files (a theme switch: the theme may draw its own).
  void ForgetFiles();
  // The file a name resolves to in the skin folder, empty when none.
  static QString FindFile(const QString& name);

 private:
  std::map<QString, QPixmap> cache_;
  std::map<QString, CSparsePicture> sparse_;
  std::set<QString> dense_;  // looked at: not sparse
  std::set<QString> fromFiles_;
  SizeFn size_;
  ReadFn read_;
};
