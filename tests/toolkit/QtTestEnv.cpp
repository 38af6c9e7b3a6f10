/*
 * Gives the widget tests their shared QApplication and the helpers that drive its event loop. The
 * application is created by a googletest environment before the first test and deleted after the
 * last. Tests do not run an event loop of their own, so queued work proceeds only inside WaitFor
 * and Drain.
 */
#include "QtTestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>

namespace {
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps a reference to argc and uses argv for its whole life, so these must
    // outlive SetUp.
    static int argc = 1;
    static char name[] = "zel_tests";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  QApplication* app_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const g_env =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);
}  // namespace

bool WaitFor(const std::function<bool()>& pred, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  while (!pred()) {
    if (t.elapsed() > timeoutMs) return pred();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

void Drain() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QString SourceSkinFolder() {
  QString src = qEnvironmentVariable("ZEL_SOURCE_DIR");
#ifdef ZEL_TEST_SOURCE_DIR
  if (src.isEmpty()) src = QStringLiteral(ZEL_TEST_SOURCE_DIR);
#endif
  return QDir(src.isEmpty() ? QStringLiteral(".") : src).filePath(QStringLiteral("Skin"));
}
