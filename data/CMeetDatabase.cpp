#include "data/CMeetDatabase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Ado/IDbErrorReporter.h"
#include "data/RecordDefaults.h"
#include "data/SchemaSteps.h"

const char* const CMeetDatabase::kCreateTable[7][2] = {
    {"ZelPar", "CREATE TABLE ZelPar(SN INTEGER PRIMARY KEY AUTOINCREMENT, Par BLOB)"},
    {"ZelNpar", "CREATE TABLE ZelNpar(SN INTEGER PRIMARY KEY AUTOINCREMENT, Npar BLOB)"},
    {"ZelAgendarMeet",
     "CREATE TABLE ZelAgendarMeet(SN INTEGER PRIMARY KEY AUTOINCREMENT, sSn VARCHAR(64) COLLATE "
     "NOCASE, "
     "Meet BLOB)"},
    {"ZelPhoto",
     "CREATE TABLE ZelPhoto(SN INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, Photo BLOB)"},
    {"ZelAgendarSign",
     "CREATE TABLE ZelAgendarSign(SN INTEGER PRIMARY KEY AUTOINCREMENT, sSn VARCHAR(64) COLLATE "
     "NOCASE, "
     "Sign BLOB)"},
    {"ZelAgendarVote",
     "CREATE TABLE ZelAgendarVote(SN INTEGER PRIMARY KEY AUTOINCREMENT, sSn VARCHAR(64) COLLATE "
     "NOCASE, "
     "Vote BLOB)"},
    {"ZelProjection",
     "CREATE TABLE ZelProjection(SN INTEGER PRIMARY KEY AUTOINCREMENT, sSn VARCHAR(64) COLLATE "
     "NOCASE, "
     "sTitle VARCHAR(128), sPhotoRtfName TEXT, nRichBackColor INT, nIndexSrc INT, bIsPlayStart "
     "INT, "
     "bIsPhoto INT, Projection BLOB)"},
};

namespace {

// The engine's result code for a file whose pages are damaged (SQLITE_CORRUPT); a wrong key or
// a file that is no database gives another one.
constexpr int kEngineCorrupt = 11;

// The step after which the parameter block lives in pages.
constexpr int kParPagesStep = 3;

// A file readable or writable by others becomes 0600; true when its mode had to change.
bool MakeOwnerOnly(const std::string& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 077) == 0)
    return false;
  return ::chmod(file.c_str(), S_IRUSR | S_IWUSR) == 0;
}

// Copies from an open descriptor into a new file of its own (never an existing one).
bool CopyInto(int in, const std::string& to, off_t limit) {
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) return false;
  if (::lseek(in, 0, SEEK_SET) != 0) {
    ::close(out);
    return false;
  }
  std::vector<char> buf(1 << 20);
  bool ok = true;
  off_t copied = 0;
  for (;;) {
    const ssize_t n = ::read(in, buf.data(), buf.size());
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    // The limit holds for what is read: a file that grows meanwhile is not followed.
    copied += n;
    if (copied > limit) {
      ok = false;
      break;
    }
    for (ssize_t w = 0; w < n;) {
      const ssize_t k = ::write(out, buf.data() + w, size_t(n - w));
      if (k <= 0) {
        ok = false;
        break;
      }
      w += k;
    }
    if (!ok) break;
  }
  ok = ::fsync(out) == 0 && ok;
  ok = ::close(out) == 0 && ok;
  return ok;
}

bool SameFile(int fd, const std::string& path) {
  struct stat sa {
  }, sb{};
  return ::fstat(fd, &sa) == 0 && ::stat(path.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// A stored block is loaded only when it is a blob of exactly its size.
bool StoredBlockFits(CAdoBase& base, const char* table, const char* column, size_t size,
                     bool nullAllowed) {
  const std::string sql = std::string("SELECT typeof(") + column + ") AS t, length(" + column +
                          ") AS n FROM " + table + " ORDER BY SN LIMIT 1";
  if (!base.Open(sql) || !base.MoveFirst()) return false;
  std::string type;
  if (!base.Recordset()->GetText("t", type)) return false;
  if (type == "null") return nullAllowed;
  std::string length;
  return type == "blob" && base.Recordset()->GetText("n", length) && length == std::to_string(size);
}

void ReportNotOurs() {
  DbErrorReporter().Report("ConnectAccess error", "Error:", DbMessageIcon::Error);
  DbErrorReporter().Report("access data error", "error:", DbMessageIcon::Error);
}

}  // namespace

CMeetDatabase::CMeetDatabase()
    : par_(NewRecord<_tagPar>()),
      npar_(NewRecord<_tagNpar>()),
      nparSaved_(NewRecord<_tagNpar>()),
      meetings_(base_, "ZelAgendarMeet", "Meet"),
      signs_(base_, "ZelAgendarSign", "Sign"),
      votes_(base_, "ZelAgendarVote", "Vote"),
      projections_(base_),
      photos_(base_),
      speakers_(base_),
      memberSlots_(base_) {
  meetings_.SetRowHook([this](int64_t sn, const _tagMeetAgendar* record) {
    return record != nullptr ? memberSlots_.Write(sn, *record) : memberSlots_.Erase(sn);
  });
  // A result and its seal are written in the same savepoint.
  signs_.SetRowHook(
      [this](int64_t sn, const _tagSignAgendar* record) { return seals_.OnSignRow(sn, record); });
  votes_.SetRowHook(
      [this](int64_t sn, const _tagVoteAgendar* record) { return seals_.OnVoteRow(sn, record); });
  earlierRuns_.SetKeptHook(
      [this](CEarlierRuns::Kind kind, const std::string& serial, int64_t id, const void* record,
             std::size_t size) { return seals_.OnKept(kind, serial, id, record, size); });
}

CMeetDatabase::~CMeetDatabase() { Close(); }

std::string CMeetDatabase::BackupFileName(std::string chosen) {
  static const std::string kEnding = ".acsbak";
  if (chosen.size() < kEnding.size() ||
      chosen.compare(chosen.size() - kEnding.size(), kEnding.size(), kEnding) != 0)
    chosen += kEnding;
  return chosen;
}

bool CMeetDatabase::IsOurs() {
  // An empty file is a new database; otherwise it must hold the parameter table.
  if (!base_.Open("SELECT name FROM sqlite_master WHERE type = 'table'")) return false;
  if (base_.RecordCount() == 0) return true;
  return base_.TableExists("ZelPar");
}

bool CMeetDatabase::Open(const std::string& path) {
  Close();
  path_ = path;
  settings_.SetPath(settingsPath_.empty() ? CSettings::FileBeside(path) : settingsPath_);
  settings_.Load();
  const std::string password = settings_.Value(kSettingDatabasePassword, kDefaultDatabasePassword);
  base_.SetPassword(password);
  CAdoBase::SetDefaultPassword(password);  // seat layout files use the same setting

  ClearRecord(*par_);
  ClearRecord(*npar_);
  interpreterSeats_.Clear();
  parWritable_ = nparWritable_ = false;
  blocksDamaged_ = false;
  newerFile_ = false;
  parPages_.Forget();
  nparSavedKnown_ = false;

  if (!base_.Connect(path)) return false;
  // Members, photos and passwords: readable by the owner only, whatever umask made the file
  // (another tool, an older version). The log and its index take the file's mode when the
  // engine makes them; ones left from before are tightened too.
  permissionsTightened_ = false;
  for (const char* part : {"", "-wal", "-shm", "-journal"})
    permissionsTightened_ |= MakeOwnerOnly(path + part);
  if (!IsOurs()) {
    base_.Close();
    ReportNotOurs();
    return false;
  }
  // A save rewrites megabytes of the blocks: with a write-ahead log each page is encrypted and
  // written once, where a rollback journal copies the old page out (encrypted again) first.
  // Every commit is still synced. A file system without shared memory keeps the journal.
  base_.Execute("PRAGMA journal_mode = WAL");
  base_.Execute("PRAGMA synchronous = FULL");
  const bool nparRead = PrepareTables();
  PrepareSeals();
  return nparRead;
}

void CMeetDatabase::PrepareSeals() {
  // The key lives in the settings folder, never in the database.
  const std::string& settings = settings_.Path();
  const std::size_t slash = settings.rfind('/');
  seals_.LoadKey(slash == std::string::npos ? std::string(".") : settings.substr(0, slash), path_);
  seals_.Ensure();
  seals_.Check();
}

// Ends the write-ahead log (its pages go into the file itself), so the file stands alone; the
// engine deletes the log once it is empty.
bool CMeetDatabase::LeaveWal() {
  // Leaving the log needs the file to itself: the speaker log's connection goes first.
  speakers_.Suspend();
  struct stat st {};
  return base_.Execute("PRAGMA journal_mode = DELETE") &&
         ::stat((path_ + "-wal").c_str(), &st) != 0;
}

void CMeetDatabase::RemoveWalFiles(const std::string& path) {
  ::unlink((path + "-wal").c_str());
  ::unlink((path + "-shm").c_str());
}

bool CMeetDatabase::ReadBlock(const char* table, const char* column, void* block, size_t size) {
  if (!base_.Open(std::string("SELECT * FROM ") + table) || !base_.MoveFirst()) return false;
  CAdoRecordSet* rs = base_.Recordset();
  if (rs->IsEnd()) return false;
  const int64_t stored = rs->BlobSize(column);
  if (stored == 0) return false;  // an empty row: the caller starts it afresh
  size_t copied = 0;
  if (stored != int64_t(size) || !rs->ReadBlob(column, block, size, &copied) || copied != size) {
    // Mostly zeros if taken, and written back at the end: the file keeps its block instead.
    blocksDamaged_ = true;
    std::memset(block, 0, size);
    return false;
  }
  return true;
}

bool CMeetDatabase::WriteBlock(const char* table, const char* column, const void* block,
                               size_t size) {
  if (!base_.Open(std::string("SELECT * FROM ") + table) || !base_.MoveFirst()) return false;
  CAdoRecordSet* rs = base_.Recordset();
  if (rs->IsEnd() && !rs->AddNew()) return false;
  if (!rs->WriteBlob(column, block, size)) {
    rs->CancelUpdate();
    return false;
  }
  return rs->Update();
}

bool CMeetDatabase::ParMoved() {
  // The first row's Par is the mark of the move, or empty: nothing of the block is left there.
  if (!base_.Open(
          "SELECT coalesce(length(Par), 0) = 0 OR Par = CAST(? AS BLOB) AS moved FROM ZelPar "
          "ORDER BY SN LIMIT 1",
          {AdoParam(std::string(CParPages::kMovedMark))}))
    return false;
  if (!base_.MoveFirst() || base_.Recordset()->IsEnd()) return true;
  std::string moved;
  return base_.Recordset()->GetText("moved", moved) && moved == "1";
}

bool CMeetDatabase::LoadPar() {
  switch (parPages_.Load(base_, *par_)) {
    case CParPages::Stored::Pages:
      return true;
    case CParPages::Stored::Damaged:
      blocksDamaged_ = true;
      return false;
    case CParPages::Stored::None:
      break;
  }
  // A block left in ZelPar that could not be moved (not a whole block) is the file's: keep it.
  if (!ParMoved()) {
    blocksDamaged_ = true;
    return false;
  }
  // A new file, or one whose parameter row was lost: the defaults.
  InitNewPar(*par_);
  const bool hasRow = base_.Open("SELECT SN FROM ZelPar") && base_.RecordCount() > 0;
  const bool ok = base_.BeginTrans() && CParPages::WriteAll(base_, par_.get()) &&
                  (hasRow || base_.Execute("INSERT INTO ZelPar(Par) VALUES(CAST(? AS BLOB))",
                                           {AdoParam(std::string(CParPages::kMovedMark))})) &&
                  base_.CommitTrans();
  if (!ok) {
    base_.RollbackTrans();
    return false;
  }
  parPages_.Know(*par_);
  return true;
}

bool CMeetDatabase::PrepareTables() {
  // The tables of the first release; the steps after it bring an older file up to date.
  for (const auto& [table, create] : kCreateTable)
    if (!base_.TableExists(table) && !base_.Execute(create)) return false;
  if (!UpgradeSchema(base_)) {
    // Not used half up to date: the file stays as it was, and the next start tries again.
    base_.Close();
    DbErrorReporter().Report("The database could not be brought up to date.",
                             "Error:", DbMessageIcon::Error);
    return false;
  }
  if (SchemaStepOf(base_) > LatestSchemaStep()) {
    // Written by a newer build: read what fits, write nothing back.
    DbErrorReporter().Report(
        "The database was written by a newer version of the program. Changes are not saved.",
        "Error:", DbMessageIcon::Error);
    newerFile_ = true;
  }

  // A failed read of a stored block is never followed by writing the zero block over it.
  parWritable_ = LoadPar() && !newerFile_;
  CheckPar(*par_);

  // The state block: a table without its row gets an all-zero one.
  if (base_.Open("SELECT * FROM ZelNpar") && base_.RecordCount() == 0) {
    auto zero = NewRecord<_tagNpar>();
    const bool ok = base_.BeginTrans() &&
                    WriteBlock("ZelNpar", "Npar", zero.get(), sizeof(_tagNpar)) &&
                    base_.CommitTrans();
    if (!ok) {
      base_.RollbackTrans();
      return false;
    }
  }
  const bool nparRead = ReadBlock("ZelNpar", "Npar", npar_.get(), sizeof(_tagNpar));
  nparWritable_ =
      !newerFile_ &&
      (nparRead || (base_.Recordset() != nullptr && base_.Recordset()->BlobSize("Npar") == 0));
  std::memcpy(nparSaved_.get(), npar_.get(), sizeof(_tagNpar));
  nparSavedKnown_ = nparRead;

  // Pictures are looked up by name whenever a seat or card first shows one.
  base_.Execute("CREATE INDEX IF NOT EXISTS ZelPhotoByName ON ZelPhoto(Name)");
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // A file that cannot take them still opens; the log then records nothing.
  speakers_.Prepare(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
  // A file without the member slot table (an older one) gets it built from its agendas; until
  // then a member refresh reads every agenda.
  memberSlots_.Ensure(meetings_);
  // The interpreter seats beside the parameter block (a file without the table gets it empty).
  interpreterSeats_.Load(base_);
  if (blocksDamaged_) {
    DbErrorReporter().Report(
        "A stored block of the database has the wrong size. The file is left as it is.",
        "Error:", DbMessageIcon::Error);
  }
  return nparRead;
}

bool CMeetDatabase::SaveBlocks() {
  if (!IsOpen() || !base_.BeginTrans()) return false;
  // Only what changed since the last load or save is written: most saves touch a few pages.
  const bool par = parWritable_ && parPages_.Save(base_, *par_);
  if (parWritable_ && !par) {
    // Half a block is worse than the last whole one.
    base_.RollbackTrans();
    parPages_.RolledBack();
    return false;
  }
  const bool nparChanged =
      !nparSavedKnown_ || std::memcmp(nparSaved_.get(), npar_.get(), sizeof(_tagNpar)) != 0;
  const bool npar = nparWritable_ &&
                    (!nparChanged || WriteBlock("ZelNpar", "Npar", npar_.get(), sizeof(_tagNpar)));
  // Written only with a parameter block that may be written: the hall they belong to.
  const bool interpreters =
      !parWritable_ || !interpreterSeats_.Changed() || interpreterSeats_.Save(base_);
  if (!base_.CommitTrans()) {
    base_.RollbackTrans();
    parPages_.RolledBack();
    return false;
  }
  if (par) parPages_.Committed();
  if (npar && nparChanged) {
    std::memcpy(nparSaved_.get(), npar_.get(), sizeof(_tagNpar));
    nparSavedKnown_ = true;
  }
  if (parWritable_ && interpreters) interpreterSeats_.MarkSaved();
  return par && npar && interpreters;
}

void CMeetDatabase::Close() {
  if (!IsOpen()) return;
  SaveBlocks();
  speakers_.Suspend();  // the log's last writes, and its connection, before the main one
  base_.Close();
  seals_.ForgetKey();
}

bool CMeetDatabase::Backup(const std::string& path) {
  if (!IsOpen()) return false;
  SaveBlocks();
  speakers_.Flush();  // the copy holds every speech so far
  return base_.BackupTo(path);
}

const char* RestoreRefusalTextKey(RestoreRefusal why) {
  switch (why) {
    case RestoreRefusal::None:
      return "main_txt_exec_ok";
    case RestoreRefusal::NotRegularFile:
      return "strRestoreNotFile";
    case RestoreRefusal::SameFile:
      return "strRestoreSameFile";
    case RestoreRefusal::NotDatabase:
      return "strRestoreNotDatabase";
    case RestoreRefusal::WrongPassword:
      return "strRestoreWrongPassword";
    case RestoreRefusal::MissingTable:
      return "strRestoreMissingTable";
    case RestoreRefusal::BadBlock:
      return "strRestoreBadBlock";
    case RestoreRefusal::Damaged:
      return "strRestoreDamaged";
    case RestoreRefusal::TrailingData:
      return "strRestoreTrailingData";
    case RestoreRefusal::Unencrypted:
      return "strRestoreUnencrypted";
    case RestoreRefusal::TooLarge:
      return "strRestoreTooLarge";
    case RestoreRefusal::NotOpen:
    case RestoreRefusal::CopyFailed:
      break;
  }
  return "main_txt_exec_fail";
}

RestoreRefusal CMeetDatabase::CheckRestoreFile(const std::string& chosen, int fd) {
  // Checked on the private copy, so the file looked at is the one that is put in place.
  CAdoBase probe;
  probe.SetPassword(base_.Password());
  const bool opens = probe.Connect(chosen, kAdoReadOnly | kAdoQuiet) &&
                     probe.Open("SELECT name FROM sqlite_master WHERE type = 'table'");
  struct stat st {};
  ::fstat(fd, &st);
  if (!opens) {
    char header[16] = {};
    const ssize_t n = ::pread(fd, header, sizeof header, 0);
    const bool plain =
        n == ssize_t(sizeof header) && std::memcmp(header, "SQLite format 3", 16) == 0;
    // A plain database where an encrypted one is expected (or one that does not open).
    if (plain)
      return base_.Password().empty() ? RestoreRefusal::Damaged : RestoreRefusal::Unencrypted;
    // The key opened the file, but its pages are not what they say (cut short, broken).
    if ((probe.ConnectError() & 0xFF) == kEngineCorrupt || probe.IsConnected())
      return RestoreRefusal::Damaged;
    // An encrypted database of another password looks like noise, but has whole pages.
    const bool pages = st.st_size >= 1024 && st.st_size % 512 == 0;
    return pages ? RestoreRefusal::WrongPassword : RestoreRefusal::NotDatabase;
  }
  // The pages the database says it has must be the whole file: less is a cut file, more is
  // data that does not belong to it.
  int64_t pageCount = 0, pageSize = 0;
  {
    std::string text;
    if (probe.Open("PRAGMA page_count") && probe.MoveFirst() &&
        probe.Recordset()->GetText("page_count", text))
      pageCount = std::atoll(text.c_str());
    if (probe.Open("PRAGMA page_size") && probe.MoveFirst() &&
        probe.Recordset()->GetText("page_size", text))
      pageSize = std::atoll(text.c_str());
  }
  if (pageCount > 0 && pageSize > 0) {
    if (int64_t(st.st_size) > pageCount * pageSize) return RestoreRefusal::TrailingData;
    if (int64_t(st.st_size) < pageCount * pageSize) return RestoreRefusal::Damaged;
  }
  std::string check;
  // The column is named after either check, depending on the engine's version.
  if (!probe.Open("PRAGMA quick_check") || !probe.MoveFirst() ||
      !(probe.Recordset()->GetText("quick_check", check) ||
        probe.Recordset()->GetText("integrity_check", check)) ||
      check != "ok")
    return RestoreRefusal::Damaged;
  if (!probe.TableExists("ZelPar") || !probe.Open("SELECT * FROM ZelPar") ||
      probe.RecordCount() < 1)
    return RestoreRefusal::MissingTable;
  // A file of an older build holds the block in ZelPar (the open moves it into pages); a newer
  // one in pages of their own.
  const int step = SchemaStepOf(probe);
  const bool paged = step >= kParPagesStep && probe.TableExists(CParPages::kTable);
  if (paged ? !CParPages::Fits(probe)
            : !StoredBlockFits(probe, "ZelPar", "Par", sizeof(_tagPar), false))
    return RestoreRefusal::BadBlock;
  if (probe.TableExists("ZelNpar") && probe.Open("SELECT * FROM ZelNpar") &&
      probe.RecordCount() > 0 && !StoredBlockFits(probe, "ZelNpar", "Npar", sizeof(_tagNpar), true))
    return RestoreRefusal::BadBlock;
  return RestoreRefusal::None;
}

bool CMeetDatabase::Restore(const std::string& chosen, RestoreRefusal* why) {
  RestoreRefusal dummy;
  RestoreRefusal& reason = why ? *why : dummy;
  reason = RestoreRefusal::NotOpen;
  if (!IsOpen() || path_.empty()) return false;
  // Only a regular file is read: opened without waiting (a pipe would block for good) and
  // without following it to a device.
  const int in = ::open(chosen.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  struct stat st {};
  if (in < 0 || ::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (in >= 0) ::close(in);
    reason = RestoreRefusal::NotRegularFile;
    return false;
  }
  // Looked at before anything is copied: a file of zeros is no database (however large), a
  // zeroed start is a damaged one, and a file beyond the limit is not copied at all.
  {
    std::vector<unsigned char> head(64 * 1024);
    const ssize_t n = ::pread(in, head.data(), head.size(), 0);
    const auto zeros = [&](std::size_t count) {
      for (std::size_t i = 0; i < count; ++i)
        if (head[i] != 0) return false;
      return true;
    };
    if (n > 0 && zeros(std::size_t(n))) {
      ::close(in);
      reason = RestoreRefusal::NotDatabase;
      return false;
    }
    if (n >= 16 && zeros(16)) {
      ::close(in);
      reason = RestoreRefusal::Damaged;
      return false;
    }
  }
  if (st.st_size > kMaxRestoreBytes) {
    ::close(in);
    reason = RestoreRefusal::TooLarge;
    return false;
  }
  const std::string kept = path_ + ".bak";
  if (SameFile(in, path_) || SameFile(in, path_ + "-journal") || SameFile(in, path_ + "-wal") ||
      SameFile(in, path_ + "-shm")) {
    ::close(in);
    reason = RestoreRefusal::SameFile;
    return false;
  }
  // The copy gets a name of its own, so no chosen file can be the copy's target.
  std::string incoming = path_ + ".restore-XXXXXX";
  const int tmp = ::mkstemp(incoming.data());
  if (tmp < 0) {
    ::close(in);
    reason = RestoreRefusal::CopyFailed;
    return false;
  }
  ::close(tmp);
  ::unlink(incoming.c_str());
  if (!CopyInto(in, incoming, kMaxRestoreBytes)) {
    ::close(in);
    ::unlink(incoming.c_str());
    reason = RestoreRefusal::CopyFailed;
    return false;
  }
  ::close(in);
  const int copy = ::open(incoming.c_str(), O_RDONLY | O_CLOEXEC);
  reason = copy < 0 ? RestoreRefusal::CopyFailed : CheckRestoreFile(incoming, copy);
  if (copy >= 0) ::close(copy);
  RemoveWalFiles(incoming);  // made by the check, if any: the name was new
  if (reason != RestoreRefusal::None) {
    ::unlink(incoming.c_str());
    return false;
  }
  SaveBlocks();
  // The kept file must hold everything by itself, and no log of it may stay beside the new one.
  if (!LeaveWal()) {
    ::unlink(incoming.c_str());
    reason = RestoreRefusal::CopyFailed;
    speakers_.Resume();
    return false;
  }
  Close();
  const std::string path = path_;
  RemoveWalFiles(kept);  // a log of an older kept file would be replayed into this one
  RemoveWalFiles(path);
  bool ok = std::rename(path.c_str(), kept.c_str()) == 0;
  if (ok && std::rename(incoming.c_str(), path.c_str()) != 0) {
    std::rename(kept.c_str(), path.c_str());
    ok = false;
  }
  ::unlink(incoming.c_str());
  if (ok) {
    seals_.ForgetHead();  // the restored file's own chain is the one to follow from now on
    Open(path);
    if (IsOpen()) return true;
    // The new file would not open after all: put the old one back, without the new one's log.
    base_.Close();
    RemoveWalFiles(path);
    std::rename(kept.c_str(), path.c_str());
  }
  reason = RestoreRefusal::CopyFailed;
  Open(path);
  return false;
}

bool CMeetDatabase::ChangePassword(const std::string& newPassword) {
  if (!IsOpen() || path_.empty()) return false;
  const std::string oldPassword = base_.Password();
  const std::string rekeyed = path_ + ".rekey";
  SaveBlocks();
  speakers_.Flush();  // the copy holds every speech so far
  if (!base_.BackupTo(rekeyed, newPassword)) return false;
  settings_.SetValue(kSettingDatabasePassword, newPassword);
  if (!settings_.Save()) {
    settings_.SetValue(kSettingDatabasePassword, oldPassword);
    ::unlink(rekeyed.c_str());
    return false;
  }
  const std::string path = path_;
  // The copy holds everything: a log of the old file must not be replayed into it.
  LeaveWal();
  Close();
  RemoveWalFiles(path);
  if (std::rename(rekeyed.c_str(), path.c_str()) != 0) {
    settings_.SetValue(kSettingDatabasePassword, oldPassword);
    settings_.Save();
    ::unlink(rekeyed.c_str());
    Open(path);
    return false;
  }
  Open(path);
  return IsOpen();
}
