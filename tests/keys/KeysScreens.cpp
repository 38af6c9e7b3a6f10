// One desk monitor of 1920x1080 for this suite: the work windows' smallest sizes fit on it, so
// a kept place shows as kept. Set before the test environment reads it.
#include <QByteArray>
#include <QtGlobal>

namespace {
[[maybe_unused]] const bool g_screens = [] {
  if (qEnvironmentVariableIsEmpty("ZEL_TEST_SCREENS"))
    qputenv("ZEL_TEST_SCREENS", QByteArray("1920x1080"));
  return true;
}();
}  // namespace
