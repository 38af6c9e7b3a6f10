/*
 * Gives the seal tests a database of their own, records to store in it, and two outside tools run
 * as shell commands: sqlcipher and zel-verify. A test builds a record, stores it through StoreRun,
 * may change the file with Shell, and reads the outcome from Reopen's report or from Verify's exit
 * and output. Shell leaves the database closed, so Reopen has to follow before db is used again.
 */
#include "tests/seal/SealFixture.h"

#include <sys/wait.h>

#include <cstdio>

#include "data/SealForm.h"

namespace {

// Makes one shell word of the text. A single quote cannot be escaped inside single quotes, so it
// closes them, adds an escaped quote and opens them again: a'b becomes 'a'\''b'.
std::string Quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

void SealFixture::SetUp() {
  path = dir.file("Zel.acs");
  ASSERT_TRUE(db.Open(path));
  ASSERT_TRUE(db.Seals().Key().Loaded());
}

// Unit numbers start at 1, so keys[0] goes to slot 1. A key of 0 counts as expected but not voted:
// {1, 1, 2, 3, 0} gives lastExpected 5 and lastVoted 4.
std::unique_ptr<_tagVoteAgendar> SealFixture::Vote(const char* serial, std::vector<int> keys,
                                                   bool named) {
  auto v = NewRecord<_tagVoteAgendar>();
  v->sn.SetUtf8(serial);
  v->name.SetUtf8("Budget");
  v->voteType = kVoteResolution;
  v->namedVote = named ? 1 : 0;
  v->passThreshold = 50.0;
  v->passRule = 0;
  v->lastExpected = uint16_t(keys.size());
  int voted = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    v->finalKey[i + 1] = keys[i];
    v->liveKey[i + 1] = keys[i];
    voted += keys[i] != 0;
  }
  v->lastVoted = uint16_t(voted);
  v->lastMode = 4;
  return v;
}

// A start is not sealed; the second save, with the finished state, is the one that brings a seal.
// The caller's record is left finished.
void SealFixture::StoreRun(_tagVoteAgendar& vote) {
  vote.state = kAgendaRunning;
  ASSERT_TRUE(db.Votes().Save(vote));
  vote.state = kAgendaFinished;
  ASSERT_TRUE(db.Votes().Save(vote));
}

std::unique_ptr<_tagSignAgendar> SealFixture::SignIn(const char* serial,
                                                     std::vector<int> signedUnits) {
  auto s = std::make_unique<_tagSignAgendar>();
  s->sn.SetUtf8(serial);
  s->description.SetUtf8("Roll call");
  for (int a = 1; a <= 6; ++a) s->expected[a] = 1;
  for (int a : signedUnits) s->finalSigned[a] = s->liveSigned[a] = 1;
  s->lastExpected = 6;
  s->lastSigned = int32_t(signedUnits.size());
  s->expectedTotal = 6;
  s->lastMode = 2;
  return s;
}

void SealFixture::StoreRun(_tagSignAgendar& sign) {
  sign.state = kAgendaRunning;
  ASSERT_TRUE(db.Signs().Save(sign));
  sign.state = kAgendaFinished;
  ASSERT_TRUE(db.Signs().Save(sign));
}

const SealReport& SealFixture::Reopen() {
  db.Close();
  db.Open(path);
  return db.Seals().LastReport();
}

std::string SealFixture::Shell(const std::string& sql) {
  db.Close();
  const std::string script = dir.file("change.sql");
  // The program's files have 4096-byte cipher pages.
  WriteFileBytes(script, "PRAGMA key = '" + std::string(kDefaultDatabasePassword) +
                             "';\nPRAGMA cipher_page_size = 4096;\n" + sql + "\n");
  return RunCommand("sqlcipher " + Quoted(path) + " < " + Quoted(script));
}

ToolRun SealFixture::Verify(const std::vector<std::string>& args) {
  // The user's own settings folder stays out of it: the key found is the test's.
  std::string cmd = "env XDG_CONFIG_HOME=" + Quoted(dir.file("config")) +
                    " HOME=" + Quoted(dir.path()) + " " + ZEL_VERIFY_PATH;
  for (const std::string& a : args) cmd += " " + Quoted(a);
  ToolRun run;
  FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
  if (p == nullptr) return run;
  char buf[512];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) run.output.append(buf, n);
  const int status = ::pclose(p);
  // A tool ended by a signal gives -1, the same as a failed popen, so neither passes for a real
  // exit code.
  run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The kind is not compared, only the serial and the run. With earlier 0 it finds the item's own
// result, and "none" means the report has no finding for it.
std::string SealFixture::StatusOf(const SealReport& r, const char* serial, int64_t earlier) {
  for (const SealFinding& f : r.findings)
    if (f.serial == serial && f.earlierRun == earlier) return SealStatusWord(f.status);
  return "none";
}

bool SealFixture::HasFault(const SealReport& r, ChainFault fault) {
  for (const ChainProblem& p : r.chain)
    if (p.fault == fault) return true;
  return false;
}
