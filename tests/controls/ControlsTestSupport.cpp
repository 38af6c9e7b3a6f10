/*
 * Builds a shown window from inline skin text, drives it with mouse clicks and looks up the
 * notifications it recorded. BuildWindow creates the application on first use and clears the
 * start-up notifications, so tests count only what they cause.
 */
#include "tests/controls/ControlsTestSupport.h"

#include "toolkit/CToolkit.h"

#include <QApplication>
#include <QDir>
#include <QTest>

// Font and platform libraries keep caches for the life of the process; they are not ours to free.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace controlstest {

// QApplication refers to argc and argv for its whole life, hence the statics. It is never deleted.
void EnsureApp() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "controls_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  QByteArray root = qgetenv("ZEL_SOURCE_DIR");
  if (root.isEmpty()) root = ZEL_TEST_SOURCE_DIR;
  CToolkit::SetSkinFolder(QDir(QString::fromLocal8Bit(root)).filePath(QStringLiteral("Skin")));
  CToolkit::SetLanguage(QStringLiteral("en"));
}

int RecordingWindow::Count(const QString& type) const {
  int n = 0;
  for (const TNotifyUI& m : seen) n += m.sType == type;
  return n;
}

// The pointer goes into seen: the next notification or Forget may invalidate it.
const TNotifyUI* RecordingWindow::Last(const QString& type) const {
  for (auto it = seen.rbegin(); it != seen.rend(); ++it)
    if (it->sType == type) return &*it;
  return nullptr;
}

std::unique_ptr<RecordingWindow> BuildWindow(const QByteArray& body, int width, int height) {
  EnsureApp();
  auto w = std::make_unique<RecordingWindow>();
  const QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?><Window size=\"" +
                         QByteArray::number(width) + "," + QByteArray::number(height) + "\">" +
                         body + "</Window>";
  if (!w->CreateFromXml(xml, nullptr, QStringLiteral("test"))) return nullptr;
  w->ShowWindow(true, false);
  // Must precede Forget, so that queued start-up notifications are dropped too.
  Settle();
  w->Forget();  // "windowinit" and friends
  return w;
}

void Settle() {
  // Several passes, because handling one event may post others.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

void ClickAt(QWidget* widget, const QPoint& pos) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos);
  Settle();
}

}  // namespace controlstest
