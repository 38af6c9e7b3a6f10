// zel-pictures <outdir> [--themes <dir>] [--sheet <file.png>]
// Draws every built-in picture of the skin into <outdir> with the light theme's palette, and the
// pictures that carry colour once more for every other theme into <outdir>/<theme>/ (palettes
// from <dir>, by default <outdir>/../themes); with --sheet also a contact sheet of the light
// set, for looking at it in one go.
#include "tools/zel-pictures/ControlPictures.h"
#include "tools/zel-pictures/IconPictures.h"
#include "tools/zel-pictures/PictureKit.h"
#include "tools/zel-pictures/ScenePictures.h"
#include "tools/zel-pictures/SeatPictures.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

namespace {

// Reads the pictures back from the sink's folder, so they must have been saved before. With no
// names the sheet has no rows, the image is null and the save returns false.
bool writeContactSheet(const zelpic::PictureSink& sink, const QString& file) {
  const int cell = 132, label = 16, cols = 10;
  QStringList names;
  for (const QString& n : sink.written())
    if (!n.contains(QLatin1String("@2x"))) names << n;
  // Rounds up, so a part-filled last row gets its space: 41 names in 10 columns need 5 rows.
  const int rows = (int(names.size()) + cols - 1) / cols;
  QImage sheet = zelpic::canvas(cols * cell, rows * (cell + label), QColor(0xFF, 0xFF, 0xFF));
  QPainter p(&sheet);
  zelpic::prepare(p);
  QFont f = p.font();
  f.setPixelSize(9);
  p.setFont(f);
  for (int i = 0; i < names.size(); ++i) {
    const QRect box((i % cols) * cell, (i / cols) * (cell + label), cell, cell);
    QImage pic(sink.path(names[i]));
    // light pictures on a dark tile, so that white icons show
    const bool light =
        names[i].startsWith(QLatin1String("nav_")) || names[i].startsWith(QLatin1String("frame_"));
    p.fillRect(box.adjusted(2, 2, -2, -2), light && !names[i].contains(QLatin1String("_dark"))
                                               ? zelpic::ink::rail
                                               : zelpic::ink::work);
    // Pictures are only ever shrunk, to fit 124 by 124 px: the 1280 by 720 scene becomes 124 by
    // 69, while a 24 px icon keeps its size.
    QSize s = pic.size();
    if (s.width() > cell - 8 || s.height() > cell - 8)
      s.scale(cell - 8, cell - 8, Qt::KeepAspectRatio);
    const QRect target(box.center().x() - s.width() / 2, box.center().y() - s.height() / 2,
                       s.width(), s.height());
    p.drawImage(target, pic);
    p.setPen(zelpic::ink::text);
    p.drawText(QRect(box.left(), box.bottom(), cell, label), Qt::AlignCenter, names[i]);
  }
  p.end();
  return sheet.save(file);
}

}  // namespace

int main(int argc, char** argv) {
  // Has to happen before QGuiApplication is constructed, since that loads the platform plugin.
  // "offscreen" lets the tool run without a display; a value already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: zel-pictures <outdir> [--themes <dir>] [--sheet <file.png>]\n");
    return 2;
  }
  const QString outDir = args[1];
  if (!QDir().mkpath(outDir)) {
    std::fprintf(stderr, "zel-pictures: cannot create %s\n", qPrintable(outDir));
    return 1;
  }
  // The test for > 0 covers a missing option, where indexOf() gives -1. An option that comes last
  // without a value counts as not given.
  const int themesAt = int(args.indexOf(QStringLiteral("--themes")));
  const QString themesDir = themesAt > 0 && themesAt + 1 < args.size()
                                ? args[themesAt + 1]
                                : QDir(outDir).filePath(QStringLiteral("../themes"));
  // "light" is listed up front and skipped in the folder scan, so it is drawn first and once, even
  // without a palette file.
  QStringList themes{QStringLiteral("light")};
  for (const QFileInfo& f :
       QDir(themesDir).entryInfoList({QStringLiteral("*.palette")}, QDir::Files, QDir::Name))
    if (f.completeBaseName() != QLatin1String("light")) themes << f.completeBaseName();

  // Lives outside the loop because the contact sheet needs the names of the light pictures
  // afterwards.
  zelpic::PictureSink sink(outDir);
  QStringList failed;
  int written = 0;
  for (const QString& theme : themes) {
    CThemePalette palette;
    const QString file = QDir(themesDir).filePath(theme + QStringLiteral(".palette"));
    // The light theme goes on without its file, as the drawing code has fallback colours for it.
    // Another theme is reported as failed and skipped, since its pictures would not carry its
    // colours.
    if (!palette.Load(file) && theme != QLatin1String("light")) {
      failed << file;
      continue;
    }
    // Must come before the draw calls, which read the inks and isLightTheme().
    zelpic::useTheme(theme, palette);
    const bool light = theme == QLatin1String("light");
    const QString dir = light ? outDir : QDir(outDir).filePath(theme);
    // PictureSink does not create folders, so the theme's folder has to exist before the first
    // save.
    QDir().mkpath(dir);
    zelpic::PictureSink themed(dir);
    zelpic::PictureSink& target = light ? sink : themed;
    zelpic::drawSeatPictures(target);
    zelpic::drawScenePictures(target);
    if (light) zelpic::drawAppIcon(target);
    zelpic::drawIconPictures(target);
    zelpic::drawControlPictures(target);
    // Collected within the loop, because a theme's own sink is gone after its turn. Failed names
    // get the theme in front, as in "light/zel.png".
    written += int(target.written().size());
    for (const QString& n : target.failed()) failed << theme + QLatin1Char('/') + n;
  }

  QTextStream out(stdout);
  out << written << " pictures written to " << QFileInfo(outDir).absoluteFilePath() << " ("
      << themes.join(QStringLiteral(", ")) << ")\n";
  for (const QString& n : failed) out << "failed: " << n << "\n";
  const int sheetAt = int(args.indexOf(QStringLiteral("--sheet")));
  // The sheet is attempted only when a file name follows the option. If it fails the exit code is
  // 1, even when all pictures were written.
  if (sheetAt > 0 && sheetAt + 1 < args.size() && !writeContactSheet(sink, args[sheetAt + 1])) {
    out << "failed: contact sheet\n";
    return 1;
  }
  // A palette that did not load counts as a failure here, just like a picture that was not saved.
  return failed.isEmpty() ? 0 : 1;
}
