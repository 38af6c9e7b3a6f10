#pragma once
// Shared colours, canvas and file helpers of the picture generator.
#include <QColor>

#include "toolkit/CThemePalette.h"
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

namespace zelpic {

// The colours of the theme being drawn: set from its palette file by useTheme(), the light
// theme's until then.
namespace ink {
inline QColor work{0xF4, 0xF6, 0xF9};
inline QColor surface{0xFF, 0xFF, 0xFF};
inline QColor rail{0x1F, 0x2A, 0x44};
inline QColor accent{0x2F, 0x6F, 0xED};
inline QColor success{0x1E, 0x9E, 0x5A};
inline QColor warning{0xE8, 0xA3, 0x3D};
inline QColor danger{0xD6, 0x45, 0x45};
inline QColor text{0x1B, 0x22, 0x30};
inline QColor muted{0x6B, 0x76, 0x89};
inline const QColor onDark{0xE8, 0xED, 0xF7};
inline const QColor white{0xFF, 0xFF, 0xFF};
}  // namespace ink

// The theme being drawn: "light" draws the pictures every theme starts from, another theme
// only the pictures that carry its colours.
void useTheme(const QString& name, const CThemePalette& palette);
const QString& themeName();
bool isLightTheme();
// A colour of the theme's palette; the fallback (the light drawing's own) when it has none.
QColor themed(const char* name, const QColor& fallback);

// Collects what was written, so that main() can list it and draw the contact sheet.
class PictureSink {
 public:
  explicit PictureSink(QString outDir) : m_outDir(std::move(outDir)) {}
  // BMP files are written as plain 24-bit bitmaps, PNG files keep their alpha.
  bool save(const QString& name, const QImage& image);
  const QStringList& written() const { return m_written; }
  const QStringList& failed() const { return m_failed; }
  QString path(const QString& name) const;

 private:
  QString m_outDir;
  QStringList m_written;
  QStringList m_failed;
};

QImage canvas(int w, int h, const QColor& fill = Qt::transparent);
// A painter with antialiasing on; the caller keeps it on the stack.
void prepare(QPainter& p);
// Maps a square design grid of `grid` units onto `box` (keeps the aspect, centres).
void mapGrid(QPainter& p, const QRectF& box, qreal grid = 24.0);
QColor mix(const QColor& a, const QColor& b, qreal t);

}  // namespace zelpic
