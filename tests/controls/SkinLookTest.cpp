// The look the skins rely on: the named pictures exist as real files, the seat pictures are
// distinct BMPs, and the stylesheet of every theme parses and names only pictures that exist.
#include "tests/controls/ControlsTestSupport.h"
#include "toolkit/CToolkit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

using namespace controlstest;

namespace {

// SeatPictures gives bare names and the theme test puts a folder in front of them, so each path is
// built from here at the point of use.
QString ImagesDir() { return QDir(CToolkit::SkinFolder()).filePath(QStringLiteral("images")); }

// Three kinds times six states gives 18 names, such as Pic_Chief_Active.bmp. Both seat tests walk
// this list, and a new kind or state also changes the 18 asserted below.
QStringList SeatPictures() {
  QStringList names;
  for (const char* kind : {"Pic_Mem", "Pic_Chief", "Pic_Dragoman"})
    for (const char* state : {"", "_Normal", "_Disabled", "_Active", "_Request", "_Speak"})
      names << QStringLiteral("%1%2.bmp").arg(QLatin1String(kind), QLatin1String(state));
  return names;
}

TEST(SkinPictures, SeatPicturesAreDistinctRealBitmaps) {
  EnsureApp();
  const QStringList names = SeatPictures();
  ASSERT_EQ(names.size(), 18);
  // Holds whole file contents, so two equal files collapse into one entry and the final count
  // falls below 18.
  std::set<QByteArray> contents;
  for (const QString& n : names) {
    QFile f(QDir(ImagesDir()).filePath(n));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << n.toStdString();
    const QByteArray bytes = f.readAll();
    // The signature is read from the raw bytes, so a picture in another format under a .bmp name
    // is caught here. The format given to fromData then has Qt decode it as a BMP.
    EXPECT_TRUE(bytes.startsWith("BM")) << n.toStdString();
    const QImage img = QImage::fromData(bytes, "BMP");
    EXPECT_FALSE(img.isNull()) << n.toStdString();
    contents.insert(bytes);
  }
  EXPECT_EQ(contents.size(), size_t(names.size())) << "two seat pictures are the same";
}

// Every other theme draws its own seats: the same names, real BMPs, the shapes at the same size.
TEST(SkinPictures, EveryThemeDrawsItsOwnSeats) {
  EnsureApp();
  for (const QString& theme : CToolkit::Themes()) {
    // The light theme is the reference: its pictures lie directly in the images folder, the others
    // in a subfolder named after the theme.
    if (theme == QLatin1String("light")) continue;
    for (const QString& n : SeatPictures()) {
      const QString file = QDir(ImagesDir()).filePath(theme + QLatin1Char('/') + n);
      const QImage own(file), light(QDir(ImagesDir()).filePath(n));
      ASSERT_FALSE(own.isNull()) << file.toStdString();
      EXPECT_EQ(own.size(), light.size()) << file.toStdString();
      // QImage compares size and pixels, not file bytes, so a light picture saved again with
      // another header still counts as the light drawing.
      EXPECT_NE(own, light) << file.toStdString() << " is the light drawing";
    }
  }
}

TEST(SkinPictures, NamedPicturesLoad) {
  EnsureApp();
  const struct {
    const char* name;
    bool portrait;
  } pictures[] = {{"Men.png", true},      {"Women.png", true},        {"MeetparBk3.png", false},
                  {"welcome.bmp", false}, {"waitdlg_blk.bmp", false}, {"zel.png", false},
                  {"zel_16.png", false},  {"zel_48.png", false}};
  for (const auto& p : pictures) {
    const QImage img(QDir(ImagesDir()).filePath(QString::fromLatin1(p.name)));
    ASSERT_FALSE(img.isNull()) << p.name;
    // A portrait must be strictly taller than wide; a square picture fails.
    if (p.portrait) {
      EXPECT_GT(img.height(), img.width()) << p.name;
    }
  }
}

TEST(Theme, EveryThemeParsesAndNamesOnlyExistingPictures) {
  EnsureApp();
  for (const QString& theme : CToolkit::Themes()) {
    QStringList unknown;
    const QString qss = CToolkit::ThemeStyleSheet(theme, &unknown);
    ASSERT_FALSE(qss.isEmpty()) << theme.toStdString();
    EXPECT_TRUE(unknown.isEmpty())
        << theme.toStdString() << ": " << unknown.join(QLatin1Char(' ')).toStdString();

    // Captures the path with or without quotes: url("a/b.png") and url(a/b.png) both give a/b.png.
    // A path holding a blank does not match.
    static const QRegularExpression url(QStringLiteral(R"re(url\(\s*"?([^)"\s]+)"?\s*\))re"));
    int pictures = 0;
    for (auto it = url.globalMatch(qss); it.hasNext(); ++pictures) {
      const QString path = it.next().captured(1);
      EXPECT_TRUE(QFile::exists(path)) << theme.toStdString() << ": " << path.toStdString();
    }
    // Without this count, a sheet in which the pattern finds nothing would pass with no picture
    // checked.
    EXPECT_GT(pictures, 0);

    // Qt drops a whole stylesheet it cannot parse, with a warning.
    static QStringList warnings;
    // The list is static because a handler lambda without captures can still reach it. It
    // therefore outlives the loop pass and must be emptied for each theme.
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& m) { warnings << m; });
    QPushButton probe;
    probe.setStyleSheet(qss);
    // The probe is not shown, so polishing is forced here to apply the sheet while the handler
    // still collects messages.
    probe.ensurePolished();
    // The handler is process-wide, so the previous one goes back before the expectations below can
    // report anything.
    qInstallMessageHandler(previous);
    for (const QString& w : warnings)
      EXPECT_FALSE(w.contains(QLatin1String("parse"), Qt::CaseInsensitive)) << w.toStdString();
  }
}

}  // namespace
