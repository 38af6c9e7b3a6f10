#pragma once
// The wait cursor at once, for the duration of a scope: for operations known to take long (many
// commands in a row, a preset stored and read back, local work on files or the database). A
// single command needs none: once it has waited 300 ms, the main window's wait hook shows the
// cursor by itself (app/CCallerWaitPump.h), and a quick one shows none.
#include <QGuiApplication>

class WaitCursor {
 public:
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};
