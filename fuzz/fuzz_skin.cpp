// Skin XML as the toolkit parses it (a skin folder may come from anywhere), and the picture
// data as the picture cache loads it from the database.
#include <QByteArray>
#include <QGuiApplication>
#include <QPixmap>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "toolkit/CPictureCache.h"
#include "toolkit/CSkinResource.h"

namespace {
QGuiApplication& App() {
  static int argc = 1;
  static char name[] = "fuzz_skin";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  return *app;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  App();
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  QString error;
  if (auto skin = CSkinResource::Parse(bytes, QStringLiteral("fuzz.xml"), &error)) {
    skin->GetText(QStringLiteral("strExecResetAck"));
  }
  // Picture data stored under a name that is in no skin folder.
  CPictureCache& cache = CPictureCache::Instance();
  cache.SetLoaders([size](const QString&) { return int(size); },
                   [&bytes](const QString&, QByteArray& out) {
                     out = bytes;
                     return true;
                   });
  cache.Invalidate(QStringLiteral("fuzz-photo.jpg"));
  cache.Get(QStringLiteral("fuzz-photo.jpg"));
  cache.Clear();
  return 0;
}
