// Reading a chosen file for an import: only regular files, and a limit that holds for what was
// read (a file under /proc says size 0 and still has bytes).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "data/RegularFile.h"

TEST(RegularFileTest, OnlyRegularFilesAreReadAndTheLimitHoldsForTheBytesRead) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zel-regular-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string exact = (dir / "exact").string();
  std::ofstream(exact) << std::string(100, 'x');
  struct Case {
    std::string path;
    std::size_t limit;
    RegularFileRead result;
    std::size_t bytes;
  } cases[] = {
      {fifo, 1000, RegularFileRead::NotRegularFile, 0},
      {"/dev/zero", 1000, RegularFileRead::NotRegularFile, 0},
      {dir.string(), 1000, RegularFileRead::NotRegularFile, 0},
      {(dir / "missing").string(), 1000, RegularFileRead::CannotOpen, 0},
      {exact, 100, RegularFileRead::Ok, 100},
      {exact, 99, RegularFileRead::TooLarge, 0},
      {"/proc/self/status", 16, RegularFileRead::TooLarge, 0},  // stat says 0 bytes
  };
  for (const Case& c : cases) {
    std::string out = "left over";
    EXPECT_EQ(ReadRegularFile(c.path, c.limit, out), c.result) << c.path << " " << c.limit;
    EXPECT_EQ(out.size(), c.bytes) << c.path;
  }
  std::filesystem::remove_all(dir);
}
