#pragma once
// Shared colours, canvas and file helpers of the picture generator.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

namespace zelpic {

// The product's palette (see the look of the program).
namespace ink {
inline const QColor work{0xF4, 0xF6, 0xF9};
inline const QColor rail{0x1F, 0x2A, 0x44};
inline const QColor accent{0x2F, 0x6F, 0xED};
inline const QColor success{0x1E, 0x9E, 0x5A};
inline const QColor warning{0xE8, 0xA3, 0x3D};
inline const QColor danger{0xD6, 0x45, 0x45};
inline const QColor text{0x1B, 0x22, 0x30};
inline const QColor muted{0x6B, 0x76, 0x89};
inline const QColor onDark{0xE8, 0xED, 0xF7};
inline const QColor white{0xFF, 0xFF, 0xFF};
} // namespace ink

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

} // namespace zelpic
