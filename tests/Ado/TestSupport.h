#pragma once
// Helpers shared by the database suites: a private folder per test, file bytes, a reporter that
// records what the operator would have been shown.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Ado/IDbErrorReporter.h"

class TempDir {
 public:
  TempDir() {
    // A writable array, because mkdtemp replaces the XXXXXX in place.
    char tmpl[] = "/tmp/zel-db-test-XXXXXX";
    const char* made = ::mkdtemp(tmpl);
    m_path = made != nullptr ? made : "/tmp";
  }
  ~TempDir() {
    const std::string cmd = "rm -rf '" + m_path + "'";
    // If mkdtemp failed, m_path is /tmp itself; the prefix test keeps that from being deleted.
    if (m_path.rfind("/tmp/zel-db-test-", 0) == 0) (void)std::system(cmd.c_str());
  }
  std::string file(const std::string& name) const { return m_path + "/" + name; }
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

inline bool FileExists(const std::string& path) {
  // True for a folder as well as for a regular file.
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// Registers itself as the global reporter for as long as it lives. The destructor sets null rather
// than the previous reporter, so keep one alive at a time.
struct RecordingReporter : IDbErrorReporter {
  struct Box {
    std::string text, caption;
  };
  std::vector<Box> boxes;
  RecordingReporter() { SetDbErrorReporter(this); }
  ~RecordingReporter() override { SetDbErrorReporter(nullptr); }
  void Report(const std::string& text, const std::string& caption, DbMessageIcon) override {
    boxes.push_back({text, caption});
  }
};

// Output of a shell command (stdout and stderr).
inline std::string RunCommand(const std::string& cmd) {
  std::string out;
  FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
  if (p == nullptr) return out;
  char buf[512];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  ::pclose(p);
  // The exit status is not passed on; callers judge by the text, which is also empty when popen
  // fails.
  return out;
}
