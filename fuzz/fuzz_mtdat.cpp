// Central-unit settings files (.mtdat): any bytes as a file. Only a whole parameter block is
// taken, and a refused file leaves the caller's block untouched.
#include <unistd.h>

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "devcfg/MtdatFile.h"
#include "emulator/EmuCore.h"
#include "fuzz/FuzzSeeds.h"

namespace {
std::string Folder() {
  static std::string folder = [] {
    char tmpl[] = "/tmp/zel-fuzz-mtdat-XXXXXX";
    const char* made = ::mkdtemp(tmpl);
    return std::string(made ? made : "/tmp");
  }();
  return folder;
}
}  // namespace

// Seed: the parameter block of a central unit, written as the settings window exports it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!fuzzseeds::Folder()) return 0;
  EmuCore core;
  const auto block = core.CenterCopy();
  const std::string path = Folder() + "/seed.mtdat";
  if (devcfg::WriteMtdat(QString::fromStdString(path), block.data())) {
    fuzzseeds::Write("center.mtdat", fuzzseeds::ReadFile(path));
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = Folder() + "/offered.mtdat";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  uint8_t block[devcfg::kMtdatBytes];
  std::memset(block, 0xA5, sizeof block);
  const devcfg::MtdatRead r = devcfg::ReadMtdat(QString::fromStdString(path), block);
  if (r == devcfg::MtdatRead::Ok) {
    if (size != size_t(devcfg::kMtdatBytes) || std::memcmp(block, data, size) != 0) std::abort();
  } else {
    for (uint8_t b : block) {
      if (b != 0xA5) std::abort();  // refused: nothing written
    }
  }
  return 0;
}
