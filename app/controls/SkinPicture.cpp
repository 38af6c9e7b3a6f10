/*
 * Works out a picture's size from its description. A text with an equals sign is read as
 * attributes, otherwise the whole text is the file name.
 */
#include "app/controls/SkinPicture.h"

#include "toolkit/CControlUI.h"
#include "toolkit/CPictureCache.h"

#include <QPixmap>
#include <QRegularExpression>

namespace skinpicture {

QSize Size(const QString& desc) {
  const QString d = desc.trimmed();
  if (d.isEmpty()) return {};
  QString file = d;
  QRect source;
  if (d.contains(QLatin1Char('='))) {
    static const QRegularExpression attr(QStringLiteral(R"((\w+)\s*=\s*'([^']*)')"));
    file.clear();
    for (auto it = attr.globalMatch(d); it.hasNext();) {
      const auto m = it.next();
      if (m.captured(1) == QLatin1String("file"))
        file = m.captured(2);
      else if (m.captured(1) == QLatin1String("source"))
        source = skinattr::ToRect(m.captured(2));
    }
  }
  // A usable source part answers here, before the picture cache is asked.
  if (source.isValid() && !source.isEmpty()) return source.size();
  const QPixmap pm = CPictureCache::Instance().Get(file);
  if (pm.isNull()) return {};
  // A 200 x 100 pixmap with device pixel ratio 2 gives 100 x 50.
  return (QSizeF(pm.size()) / pm.devicePixelRatio()).toSize();
}

}  // namespace skinpicture
