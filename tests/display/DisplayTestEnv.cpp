// The display suite runs on Qt's offscreen platform with a screens file: two monitors by default
// (a 1920x1080 desk screen and a 1280x720 projector to its right), or the layout a child run
// asks for with ZEL_TEST_SCREENS ("1920x1080,1280x720,..."); a child run on an X server
// (ZEL_TEST_PLATFORM=xcb, DISPLAY) uses that server's screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include "QtTestEnv.h"
#include "toolkit/CToolkit.h"

namespace {
// Places the screens side by side with their tops level: for "1920x1080,1280x720" S0 starts at x 0
// and S1 at 1920. A missing or unreadable number becomes 0.
QByteArray ScreensJson(const QString& layout) {
  QJsonArray screens;
  int x = 0, n = 0;
  for (const QString& s : layout.split(u',', Qt::SkipEmptyParts)) {
    const QStringList wh = s.split(u'x');
    const int w = wh.value(0).toInt(), h = wh.value(1).toInt();
    screens.append(QJsonObject{{"name", QStringLiteral("S%1").arg(n++)},
                               {"x", x},
                               {"y", 0},
                               {"width", w},
                               {"height", h},
                               {"logicalDpi", 96}});
    x += w;
  }
  return QJsonDocument(QJsonObject{{"screens", screens}}).toJson();
}

class DisplayEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const QString layout = qEnvironmentVariableIsEmpty("ZEL_TEST_SCREENS")
                               ? QStringLiteral("1920x1080,1280x720")
                               : qEnvironmentVariable("ZEL_TEST_SCREENS");
    path_ = QDir::temp().filePath(
        QStringLiteral("zel_display_screens_%1.json").arg(QCoreApplication::applicationPid()));
    QFile f(path_);
    if (f.open(QIODevice::WriteOnly)) f.write(ScreensJson(layout));
    f.close();
    // A child run on a real X server (ZEL_TEST_PLATFORM=xcb) takes the screens it has.
    if (qEnvironmentVariable("ZEL_TEST_PLATFORM") == QLatin1String("xcb"))
      qputenv("QT_QPA_PLATFORM", "xcb");
    else
      qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path_).toLocal8Bit());
    static int argc = 1;
    static char name[] = "display_tests";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
    CToolkit::SetSkinFolder(SourceSkinFolder());
    CToolkit::Init();
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
    QFile::remove(path_);
  }

 private:
  QApplication* app_ = nullptr;
  QString path_;
};

// Registered before main runs; googletest takes ownership and deletes the object.
[[maybe_unused]] ::testing::Environment* const g_env =
    ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);
}  // namespace
