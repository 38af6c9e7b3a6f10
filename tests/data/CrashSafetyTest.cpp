// A process killed while it saves the blocks leaves a database that opens with the blocks of
// the last completed save.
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
  db.Npar().SetU8(NparOffsets::kModel, pattern);
}

int KillNow(void*) {
  ::raise(SIGKILL);
  return 0;
}

// A file system shim: counts the writes to main database files and, when armed, kills the
// process at the chosen write, so the file is left half-written.
struct ShimFile {
  sqlite3_file base;
  sqlite3_file* real;
  bool mainDb;
};
sqlite3_vfs* g_realVfs = nullptr;
sqlite3_vfs g_shimVfs;
sqlite3_io_methods g_shimMethods;
int g_dbWrites = 0;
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
  if (reinterpret_cast<ShimFile*>(f)->mainDb) {
    ++g_dbWrites;
    if (g_killAtWrite > 0 && g_dbWrites >= g_killAtWrite) ::raise(SIGKILL);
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

int ShimOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  auto* shim = reinterpret_cast<ShimFile*>(f);
  shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
  shim->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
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
  g_shimMethods = {1,           ShimClose,    ShimRead,   ShimWrite,  ShimTruncate,
                   ShimSync,    ShimFileSize, ShimLock,   ShimUnlock, ShimReserved,
                   ShimControl, ShimSector,   ShimDevice, nullptr,    nullptr,
                   nullptr,     nullptr,      nullptr,    nullptr};
  sqlite3_vfs_register(&g_shimVfs, 1);
}

enum class KillPoint { AtCommit, HalfWrittenFile };

class CrashSafety : public ::testing::TestWithParam<KillPoint> {};

TEST_P(CrashSafety, KilledSaveKeepsThePreviousBlocks) {
  TempDir dir;
  const std::string path = dir.file("Zel.acs");
  {
    InstallShim();
    CMeetDatabase db;
    ASSERT_TRUE(db.Open(path));
    Fill(db, 0x11);
    // Count the file writes of one save, so the child can die half-way through its own.
    g_dbWrites = 0;
    ASSERT_TRUE(db.SaveBlocks());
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
      // By now the changed pages no longer fit the cache and are partly in the file.
      sqlite3_commit_hook(handle, KillNow, nullptr);
    } else {
      // Half of the save's writes have reached the database file.
      g_killAtWrite = g_dbWrites / 2;
      g_dbWrites = 0;
    }
    db.SaveBlocks();
    ::_exit(3);  // the kill did not come
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_TRUE(FileExists(path + "-journal"));  // the save really was cut off half-way

  CMeetDatabase db;
  ASSERT_TRUE(db.Open(path));
  EXPECT_EQ(db.Par().spare[0], 0x11);
  EXPECT_EQ(db.Par().spare[sizeof db.Par().spare - 1], 0x11);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(db.Par().groups)[1000], 0x11);
  EXPECT_EQ(db.Npar().U8(NparOffsets::kModel), 0x11);
  EXPECT_EQ(db.Par().port, 6000);
  std::string check;
  CAdoRecordSet* rs = db.Base().Recordset();
  ASSERT_TRUE(rs->Open("PRAGMA integrity_check") && rs->MoveFirst() &&
              rs->GetText("integrity_check", check));
  EXPECT_EQ(check, "ok");
}

INSTANTIATE_TEST_SUITE_P(KillPoints, CrashSafety,
                         ::testing::Values(KillPoint::AtCommit, KillPoint::HalfWrittenFile));

}  // namespace
