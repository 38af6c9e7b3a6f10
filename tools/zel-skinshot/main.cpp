// zel-skinshot: renders a skin offscreen to a PNG, so every window can be looked at.
//   zel-skinshot Skin/X.xml out.png [--lang en|zh] [--size WxH] [--maximized] [--focus name]
// The skin's folder is used as the skin folder; Main.xml beside it is the parent resource.
#include "app/CWinImpComm.h"
#include "toolkit/CControlUI.h"
#include "toolkit/CSkinResource.h"
#include "toolkit/CToolkit.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QThread>
#include <cstdio>
#include <cstdlib>

namespace {
// Returns 2, so that main can tell wrong arguments from a failed run, which returns 1.
int Usage() {
  std::fprintf(stderr,
               "usage: zel-skinshot <skin.xml> <out.png> [--lang en|zh] [--size WxH] [--maximized] "
               "[--focus name]\n");
  return 2;
}

// Stands in for app.exec(): layout, painting and timers get their turn for about ms milliseconds,
// and control then comes back to main.
void Pump(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
}
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Qt has already taken out its own options, such as -platform, so the skin and output paths are
  // at 1 and 2.
  const QStringList args = app.arguments();
  if (args.size() < 3) return Usage();
  const QFileInfo skin(args[1]);
  const QString out = args[2];
  QString lang = QStringLiteral("en");
  QSize size;
  bool maximized = false;
  QString focus;
  for (int i = 3; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--lang") && i + 1 < args.size())
      lang = args[++i];
    else if (args[i] == QLatin1String("--size") && i + 1 < args.size()) {
      const QStringList p = args[++i].split(QLatin1Char('x'));
      // "800x600" gives 800 by 600. A missing or unreadable part becomes 0, which makes the size
      // empty, and it is then ignored below.
      size = QSize(p.value(0).toInt(), p.value(1).toInt());
    } else if (args[i] == QLatin1String("--maximized"))
      maximized = true;
    else if (args[i] == QLatin1String("--focus") && i + 1 < args.size())
      focus = args[++i];
    else
      return Usage();
  }
  if (!skin.isFile()) {
    std::fprintf(stderr, "zel-skinshot: no such skin %s\n", qPrintable(skin.filePath()));
    return 1;
  }
  // Folder, language and exit handler are set before Init and before any skin is loaded.
  CToolkit::SetSkinFolder(skin.absolutePath());
  CToolkit::SetLanguage(lang);
  CToolkit::SetExitHandler([](int code) { std::exit(code); });
  CToolkit::Init();

  const QString mainPath = QDir(skin.absolutePath()).filePath(QStringLiteral("Main.xml"));
  std::shared_ptr<CSkinResource> mainRes;
  // Main.xml is not made its own parent. If it is absent or fails to load, the skin is still
  // rendered without a parent resource.
  if (skin.fileName() != QLatin1String("Main.xml") && QFileInfo(mainPath).isFile()) {
    QString error;
    mainRes = CSkinResource::Load(mainPath, &error);
    if (!mainRes) std::fprintf(stderr, "zel-skinshot: Main.xml: %s\n", qPrintable(error));
  }
  CWinImpComm win(skin.fileName());
  // Comes before Create, so that the parent resource is there when the window is built.
  if (mainRes) win.SetParentResource(mainRes);
  if (!win.Create(nullptr, QString(), WindowKind::Frame)) return 1;
  if (size.isValid() && !size.isEmpty()) win.resize(size);
  if (maximized)
    win.showMaximized();
  else
    win.show();
  // Lets the window lay itself out and paint before the focus is set or the picture taken.
  Pump(300);
  // An unknown name only prints a message; the picture is still taken.
  if (!focus.isEmpty()) {
    // Shows the keyboard focus as the operator sees it after tabbing to a control.
    if (CControlUI* c = win.FindControl(focus))
      c->GetWidget()->setFocus(Qt::TabFocusReason);
    else
      std::fprintf(stderr, "zel-skinshot: no control named %s\n", qPrintable(focus));
    // Gives the control time to repaint with its focus mark.
    Pump(100);
  }
  const QImage img = win.grab().toImage();
  // QImage chooses the format from the file name's extension.
  if (!img.save(out)) {
    std::fprintf(stderr, "zel-skinshot: cannot write %s\n", qPrintable(out));
    return 1;
  }
  std::printf("%s: %dx%d\n", qPrintable(out), img.width(), img.height());
  return 0;
}
