/*
 * Polls Qt's event loop for the waits and reads the folders from the environment on each call;
 * widget shots become images before saving.
 */
#include "QtTestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QThread>
#include <QWidget>

bool WaitFor(const std::function<bool()>& pred, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  while (!pred()) {
    // One last look: the events just processed may have met the condition.
    if (t.elapsed() > timeoutMs) return pred();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // processEvents returns at once on an empty queue; without the sleep this would spin.
    QThread::msleep(1);
  }
  return true;
}

void Drain() {
  // Later rounds catch events that handlers posted in earlier ones.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QString SourceSkinFolder() {
  QString src = qEnvironmentVariable("ZEL_SOURCE_DIR");
  if (src.isEmpty()) src = QStringLiteral(ZEL_SUPPORT_SOURCE_DIR);
  return QDir(src).filePath(QStringLiteral("Skin"));
}

QString ShotDir() {
  const QString dir = qEnvironmentVariable("ZEL_SHOT_DIR");
  if (!dir.isEmpty()) QDir().mkpath(dir);
  return dir;
}

void KeepShot(const QImage& image, const QString& name) {
  const QString dir = ShotDir();
  if (!dir.isEmpty()) image.save(QDir(dir).filePath(name));
}

void KeepShot(QWidget& widget, const QString& name) {
  // Checked first to spare rendering the widget for nothing.
  if (!ShotDir().isEmpty()) KeepShot(widget.grab().toImage(), name);
}
