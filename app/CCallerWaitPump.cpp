#include "app/CCallerWaitPump.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QThread>

bool CCallerWaitPump::OnHookThread() const {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

void CCallerWaitPump::Waiting(int waitedMs) {
  active_ = true;
  if (!cursorShown_ && waitedMs >= kWaitCursorAfterMs &&
      qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    cursorShown_ = true;
  }
  // User input stays queued: a click cannot start a second command inside this one's wait.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CCallerWaitPump::Done(int) {
  active_ = false;
  if (cursorShown_) {
    QGuiApplication::restoreOverrideCursor();
    cursorShown_ = false;
  }
  // Queued, not run here: this is still inside the waiting command's call.
  auto pending = std::move(after_);
  after_.clear();
  for (auto& [context, fn] : pending) {
    if (context) QMetaObject::invokeMethod(context, std::move(fn), Qt::QueuedConnection);
  }
}

void CCallerWaitPump::AfterWait(QObject* context, std::function<void()> fn) {
  if (!active_) {
    fn();
    return;
  }
  after_.emplace_back(context, std::move(fn));
}
