// Seat layout files (.mtseat, a small database): any bytes as a file. The reader may refuse it
// with a reason, never crash, and a layout it takes is complete.
#include <unistd.h>

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz/FuzzSeeds.h"
#include "hall/SeatLayoutFile.h"

namespace {
std::string Folder() {
  static std::string folder = [] {
    char tmpl[] = "/tmp/zel-fuzz-mtseat-XXXXXX";
    const char* made = ::mkdtemp(tmpl);
    return std::string(made ? made : "/tmp");
  }();
  return folder;
}
}  // namespace

// Seed: a hall with a few seats and a background picture, written by the layout editor's writer.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!fuzzseeds::Folder()) return 0;
  SeatLayoutData layout;
  layout.width = 1280;
  layout.height = 720;
  layout.seats.resize(size_t(kMaxUnitAddress));
  for (int k = 0; k < 6; ++k) layout.seats[size_t(k)].title.Set(u"Seat");
  layout.pictures.push_back(
      {true, QStringLiteral("/halls/back.png"), QByteArray("\x89PNG\r\n", 6)});
  const std::string path = Folder() + "/seed.mtseat";
  if (WriteSeatLayoutFile(QString::fromStdString(path), layout) == SeatFileResult::Ok) {
    fuzzseeds::Write("hall.mtseat", fuzzseeds::ReadFile(path));
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = Folder() + "/offered.mtseat";
  ::unlink(path.c_str());
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  SeatLayoutData layout;
  if (ReadSeatLayoutFile(QString::fromStdString(path), layout) == SeatFileResult::Ok &&
      layout.seats.size() != size_t(kMaxUnitAddress)) {
    std::abort();
  }
  return 0;
}
