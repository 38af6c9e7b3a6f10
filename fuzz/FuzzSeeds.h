#pragma once
// Seed files a target writes for itself from real inputs (made with the program's own writers
// and the emulator), when the fuzz script names the corpus folder in ZEL_FUZZ_SEEDS.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace fuzzseeds {

inline const char* Folder() { return std::getenv("ZEL_FUZZ_SEEDS"); }

inline void Write(const std::string& name, const void* bytes, size_t size) {
  const char* folder = Folder();
  if (!folder) return;
  std::ofstream out(std::string(folder) + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(bytes), std::streamsize(size));
}

inline void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
  Write(name, bytes.data(), bytes.size());
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace fuzzseeds
