#pragma once
// A database of its own per test (encrypted with the default password, its settings and key
// beside it), results stored as the live session stores them, the sqlcipher shell for changes
// made behind the program's back, and zel-verify as a process.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/CMeetDatabase.h"
#include "tests/Ado/TestSupport.h"

struct ToolRun {
  int exit = -1;
  std::string output;
};

class SealFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override { db.Close(); }

  // A named resolution voted by units 1..5 with these keys (0: no key), stored as a run ends:
  // first running, then finished.
  std::unique_ptr<_tagVoteAgendar> Vote(const char* serial, std::vector<int> keys,
                                        bool named = true);
  void StoreRun(_tagVoteAgendar& vote);
  std::unique_ptr<_tagSignAgendar> SignIn(const char* serial, std::vector<int> signedUnits);
  void StoreRun(_tagSignAgendar& sign);

  // Closes and opens the database again: the program's check at start.
  const SealReport& Reopen();
  // Runs SQL through the sqlcipher shell on the closed database; its output.
  std::string Shell(const std::string& sql);
  // zel-verify with these arguments (the first: the file).
  ToolRun Verify(const std::vector<std::string>& args);

  static std::string StatusOf(const SealReport& r, const char* serial, int64_t earlier = 0);
  static bool HasFault(const SealReport& r, ChainFault fault);

  TempDir dir;
  std::string path;
  CMeetDatabase db;
};
