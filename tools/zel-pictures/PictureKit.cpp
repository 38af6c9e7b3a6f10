/*
 * Keeps the current theme in file-level state and gives the drawing code its colours, canvases,
 * grid mapping and file output. useTheme() must run before a theme's pictures are drawn, as it
 * stores the palette that themed() reads and refreshes the inks. PictureSink::save() then writes
 * each finished image and records its name as written or failed.
 */
#include "tools/zel-pictures/PictureKit.h"

#include <QDir>

namespace zelpic {

namespace {
QString g_theme = QStringLiteral("light");
CThemePalette g_palette;
}  // namespace

void useTheme(const QString& name, const CThemePalette& palette) {
  g_theme = name;
  // Stored before the inks are set, because themed() looks them up in g_palette.
  g_palette = palette;
  ink::work = themed("window", ink::work);
  ink::surface = themed("surface", ink::surface);
  ink::rail = themed("rail", ink::rail);
  ink::accent = themed("accent", ink::accent);
  ink::success = themed("success", ink::success);
  ink::warning = themed("warning", ink::warning);
  ink::danger = themed("danger", ink::danger);
  ink::text = themed("text", ink::text);
  ink::muted = themed("textMuted", ink::muted);
}

const QString& themeName() { return g_theme; }
bool isLightTheme() { return g_theme == QLatin1String("light"); }

QColor themed(const char* name, const QColor& fallback) {
  const QColor c = g_palette.Color(QString::fromLatin1(name));
  return c.isValid() ? c : fallback;
}

QString PictureSink::path(const QString& name) const { return QDir(m_outDir).filePath(name); }

bool PictureSink::save(const QString& name, const QImage& image) {
  const bool bmp = name.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive);
  // RGB888 has no alpha channel, so pictures meant for BMP need an opaque background of their own.
  const QImage out = bmp ? image.convertToFormat(QImage::Format_RGB888) : image;
  const bool ok = out.save(path(name), bmp ? "BMP" : "PNG");
  (ok ? m_written : m_failed).append(name);
  return ok;
}

QImage canvas(int w, int h, const QColor& fill) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has uninitialised pixels, so even a transparent canvas needs the fill.
  img.fill(fill);
  return img;
}

void prepare(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void mapGrid(QPainter& p, const QRectF& box, qreal grid) {
  // The shorter side decides: a 30 by 20 box gives side 20, shifted right by 5. The mapping adds
  // to the painter's current transform, so callers that go on in pixels need save() and restore()
  // around it.
  const qreal side = qMin(box.width(), box.height());
  p.translate(box.center().x() - side / 2.0, box.center().y() - side / 2.0);
  p.scale(side / grid, side / grid);
}

QColor mix(const QColor& a, const QColor& b, qreal t) {
  // Adding 0.5 rounds to the nearest value: from 47 to 255 at t = 0.85 is 223.8, which gives 224.
  auto lerp = [t](int x, int y) { return int(x + (y - x) * t + 0.5); };
  return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                lerp(a.alpha(), b.alpha()));
}

}  // namespace zelpic
