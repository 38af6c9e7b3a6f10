// The settings file beside the database, as the program loads it at start.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "Ado/CSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The process id in the name keeps fuzzers running side by side off each other's file.
  static const std::string path = "/tmp/zel-fuzz-settings-" + std::to_string(::getpid()) + ".ini";
  {
    // The inner block closes the stream, so the bytes are in the file before Load opens it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  CSettings settings(path);
  if (!settings.Load()) return 0;
  settings.Value(kSettingDatabasePassword, "x");
  settings.Value("Language/Current");
  settings.SetValue("Fuzz/key",
                    std::string(reinterpret_cast<const char*>(data), std::min<size_t>(size, 16)));
  settings.Save();
  // A second object reads back what Save wrote.
  CSettings again(path);
  again.Load();
  return 0;
}
