// A process killed while it saves the blocks leaves a database that opens with the blocks of
// the last completed save: the previous ones when it died before its commit, its own when it
// died while the log was being copied into the file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "Ado/SqlCipher.h"
#include "data/CMeetDatabase.h"
#include "tests/Ado/TestSupport.h"

namespace {

void Fill(CMeetDatabase& db, uint8_t pattern) {
  std::memset(db.Par().spare, pattern, sizeof db.Par().spare);
  std::memset(db.Par().groups, pattern, sizeof db.Par().groups);  // spread over the block
  // A hall and its members rewritten: more pages than the log holds before it is copied.
  std::memset(db.Par().seats, pattern, sizeof db.Par().seats);
  std::memset(db.Par().members, pattern, sizeof db.Par().members);
  std::memset(&db.Par().defaultAgenda, pattern, sizeof db.Par().defaultAgenda);
  db.Npar().SetU8(NparOffsets::kModel, pattern);
}

int KillNow(void*) {
  ::raise(SIGKILL);
  return 0;
}

// A file system shim: counts the writes to main database files and to their write-ahead logs
// and, when armed, kills the process at the chosen write of one of them, so it is left
// half-written.
enum class Target { Log, File };
struct ShimFile {
  sqlite3_file base;
  sqlite3_file* real;
  bool mainDb;
  bool log;
};
sqlite3_vfs* g_realVfs = nullptr;
sqlite3_vfs g_shimVfs;
sqlite3_io_methods g_shimMethods;
int g_dbWrites = 0;
int g_logWrites = 0;
Target g_killIn = Target::Log;
int g_killAtWrite = 0;  // 0: count only

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }

int ShimClose(sqlite3_file* f) {
  const int rc = Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
  return rc;
}
int ShimRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
  return Real(f)->pMethods->xRead(Real(f), b, n, o);
}
int ShimWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  const auto* shim = reinterpret_cast<ShimFile*>(f);
  if (shim->mainDb || shim->log) {
    int& count = shim->mainDb ? g_dbWrites : g_logWrites;
    ++count;
    if (g_killAtWrite > 0 && (shim->mainDb == (g_killIn == Target::File)) && count >= g_killAtWrite)
      ::raise(SIGKILL);
  }
  return Real(f)->pMethods->xWrite(Real(f), b, n, o);
}
int ShimTruncate(sqlite3_file* f, sqlite3_int64 s) {
  return Real(f)->pMethods->xTruncate(Real(f), s);
}
int ShimSync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int ShimFileSize(sqlite3_file* f, sqlite3_int64* s) {
  return Real(f)->pMethods->xFileSize(Real(f), s);
}
int ShimLock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int ShimUnlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int ShimReserved(sqlite3_file* f, int* r) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), r);
}
int ShimControl(sqlite3_file* f, int op, void* a) {
  return Real(f)->pMethods->xFileControl(Real(f), op, a);
}
int ShimSector(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int ShimDevice(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
// The log's shared index, passed through: without it the engine keeps a rollback journal.
int ShimShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, p);
}
int ShimShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShimShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShimShmUnmap(sqlite3_file* f, int deleteFlag) {
  return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}

int ShimOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  auto* shim = reinterpret_cast<ShimFile*>(f);
  shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
  shim->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  shim->log = (flags & SQLITE_OPEN_WAL) != 0;
  const int rc = g_realVfs->xOpen(g_realVfs, name, shim->real, flags, outFlags);
  f->pMethods = rc == SQLITE_OK ? &g_shimMethods : nullptr;
  return rc;
}

void InstallShim() {
  if (g_realVfs != nullptr) return;
  g_realVfs = sqlite3_vfs_find(nullptr);
  g_shimVfs = *g_realVfs;
  g_shimVfs.iVersion = 1;
  g_shimVfs.zName = "zel-kill-shim";
  g_shimVfs.szOsFile = int(sizeof(ShimFile)) + g_realVfs->szOsFile;
  g_shimVfs.xOpen = ShimOpen;
  g_shimMethods = {2,
                   ShimClose,
                   ShimRead,
                   ShimWrite,
                   ShimTruncate,
                   ShimSync,
                   ShimFileSize,
                   ShimLock,
                   ShimUnlock,
                   ShimReserved,
                   ShimControl,
                   ShimSector,
                   ShimDevice,
                   ShimShmMap,
                   ShimShmLock,
                   ShimShmBarrier,
                   ShimShmUnmap,
                   nullptr,
                   nullptr};
  sqlite3_vfs_register(&g_shimVfs, 1);
}

enum class KillPoint { AtCommit, HalfWrittenLog, HalfCopiedIntoFile };

class CrashSafety : public ::testing::TestWithParam<KillPoint> {};

TEST_P(CrashSafety, KilledSaveKeepsThePreviousBlocks) {
  TempDir dir;
  const std::string path = dir.file("Zel.acs");
  {
    InstallShim();
    CMeetDatabase db;
    ASSERT_TRUE(db.Open(path));
    Fill(db, 0x11);
    // Count the writes of one save, so the child can die half-way through its own: the pages
    // go to the log, then (the log being long) from the log into the file.
    g_dbWrites = g_logWrites = 0;
    ASSERT_TRUE(db.SaveBlocks());
    ASSERT_GT(g_logWrites, 100);
    ASSERT_GT(g_dbWrites, 100);
    db.Base().Close();  // no save on the way out
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CMeetDatabase db;
    db.Open(path);
    Fill(db, 0x22);
    sqlite3* handle = db.Base().Connection()->Handle();
    if (GetParam() == KillPoint::AtCommit) {
      // Dies just before the commit: pages spilled into the log by then count for nothing.
      sqlite3_commit_hook(handle, KillNow, nullptr);
    } else {
      // Half of the save's writes have reached the log, or the file.
      g_killIn = GetParam() == KillPoint::HalfWrittenLog ? Target::Log : Target::File;
      g_killAtWrite = (g_killIn == Target::Log ? g_logWrites : g_dbWrites) / 2;
      g_dbWrites = g_logWrites = 0;
    }
    db.SaveBlocks();
    ::_exit(3);  // the kill did not come
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_TRUE(FileExists(path + "-wal"));  // the save really was cut off half-way

  // Committed once its log is complete: a death while copying it keeps the new blocks.
  const uint8_t kept = GetParam() == KillPoint::HalfCopiedIntoFile ? 0x22 : 0x11;
  CMeetDatabase db;
  ASSERT_TRUE(db.Open(path));
  EXPECT_EQ(db.Par().spare[0], kept);
  EXPECT_EQ(db.Par().spare[sizeof db.Par().spare - 1], kept);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(db.Par().groups)[1000], kept);
  EXPECT_EQ(db.Npar().U8(NparOffsets::kModel), kept);
  EXPECT_EQ(db.Par().port, 6000);
  std::string check;
  CAdoRecordSet* rs = db.Base().Recordset();
  ASSERT_TRUE(rs->Open("PRAGMA integrity_check") && rs->MoveFirst() &&
              rs->GetText("integrity_check", check));
  EXPECT_EQ(check, "ok");
}

INSTANTIATE_TEST_SUITE_P(KillPoints, CrashSafety,
                         ::testing::Values(KillPoint::AtCommit, KillPoint::HalfWrittenLog,
                                           KillPoint::HalfCopiedIntoFile));

}  // namespace
