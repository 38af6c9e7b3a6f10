#include "data/CMeetDatabase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Ado/IDbErrorReporter.h"
#include "data/RecordDefaults.h"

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

enum TableIndex { kPar = 0, kNpar = 1 };

// Copies from an open descriptor into a new file of its own (never an existing one).
bool copyInto(int in, const std::string& to) {
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) return false;
  if (::lseek(in, 0, SEEK_SET) != 0) {
    ::close(out);
    return false;
  }
  std::vector<char> buf(1 << 20);
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(in, buf.data(), buf.size());
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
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

bool sameFile(int fd, const std::string& path) {
  struct stat sa {
  }, sb{};
  return ::fstat(fd, &sa) == 0 && ::stat(path.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// A stored block is loaded only when it is a blob of exactly its size.
bool storedBlockFits(CAdoBase& base, const char* table, const char* column, size_t size,
                     bool nullAllowed) {
  const std::string sql = std::string("SELECT typeof(") + column + ") AS t, length(" + column +
                          ") AS n FROM " + table + " ORDER BY SN LIMIT 1";
  if (!base.open(sql) || !base.moveFirst()) return false;
  std::string type;
  if (!base.recordset()->getText("t", type)) return false;
  if (type == "null") return nullAllowed;
  std::string length;
  return type == "blob" && base.recordset()->getText("n", length) && length == std::to_string(size);
}

void reportNotOurs() {
  DbErrorReporter().report("ConnectAccess error", "Error:", DbMessageIcon::Error);
  DbErrorReporter().report("access data error", "error:", DbMessageIcon::Error);
}

}  // namespace

CMeetDatabase::CMeetDatabase()
    : m_par(NewRecord<_tagPar>()),
      m_npar(NewRecord<_tagNpar>()),
      m_meetings(m_base, "ZelAgendarMeet", "Meet"),
      m_signs(m_base, "ZelAgendarSign", "Sign"),
      m_votes(m_base, "ZelAgendarVote", "Vote"),
      m_projections(m_base),
      m_photos(m_base),
      m_speakers(m_base),
      m_memberSlots(m_base) {
  m_meetings.setRowHook([this](int64_t sn, const _tagMeetAgendar* record) {
    return record != nullptr ? m_memberSlots.write(sn, *record) : m_memberSlots.erase(sn);
  });
}

CMeetDatabase::~CMeetDatabase() { close(); }

std::string CMeetDatabase::BackupFileName(std::string chosen) {
  static const std::string kEnding = ".acsbak";
  if (chosen.size() < kEnding.size() ||
      chosen.compare(chosen.size() - kEnding.size(), kEnding.size(), kEnding) != 0)
    chosen += kEnding;
  return chosen;
}

bool CMeetDatabase::isOurs() {
  // An empty file is a new database; otherwise it must hold the parameter table.
  if (!m_base.open("SELECT name FROM sqlite_master WHERE type = 'table'")) return false;
  if (m_base.recordCount() == 0) return true;
  return m_base.tableExists("ZelPar");
}

bool CMeetDatabase::open(const std::string& path) {
  close();
  m_path = path;
  m_settings.setPath(m_settingsPath.empty() ? CSettings::FileBeside(path) : m_settingsPath);
  m_settings.load();
  const std::string password = m_settings.value(kSettingDatabasePassword, kDefaultDatabasePassword);
  m_base.setPassword(password);
  CAdoBase::SetDefaultPassword(password);  // seat layout files use the same setting

  ClearRecord(*m_par);
  ClearRecord(*m_npar);
  m_parWritable = m_nparWritable = false;
  m_blocksDamaged = false;

  if (!m_base.connect(path)) return false;
  if (!isOurs()) {
    m_base.close();
    reportNotOurs();
    return false;
  }
  // A save rewrites megabytes of the blocks: with a write-ahead log each page is encrypted and
  // written once, where a rollback journal copies the old page out (encrypted again) first.
  // Every commit is still synced. A file system without shared memory keeps the journal.
  m_base.execute("PRAGMA journal_mode = WAL");
  m_base.execute("PRAGMA synchronous = FULL");
  return prepareTables();
}

// Ends the write-ahead log (its pages go into the file itself), so the file stands alone; the
// engine deletes the log once it is empty.
bool CMeetDatabase::LeaveWal() {
  struct stat st {};
  return m_base.execute("PRAGMA journal_mode = DELETE") &&
         ::stat((m_path + "-wal").c_str(), &st) != 0;
}

void CMeetDatabase::RemoveWalFiles(const std::string& path) {
  ::unlink((path + "-wal").c_str());
  ::unlink((path + "-shm").c_str());
}

bool CMeetDatabase::readBlock(const char* table, const char* column, void* block, size_t size) {
  if (!m_base.open(std::string("SELECT * FROM ") + table) || !m_base.moveFirst()) return false;
  CAdoRecordSet* rs = m_base.recordset();
  if (rs->isEnd()) return false;
  const int64_t stored = rs->blobSize(column);
  if (stored == 0) return false;  // an empty row: the caller starts it afresh
  size_t copied = 0;
  if (stored != int64_t(size) || !rs->readBlob(column, block, size, &copied) || copied != size) {
    // Mostly zeros if taken, and written back at the end: the file keeps its block instead.
    m_blocksDamaged = true;
    std::memset(block, 0, size);
    return false;
  }
  return true;
}

bool CMeetDatabase::writeBlock(const char* table, const char* column, const void* block,
                               size_t size) {
  if (!m_base.open(std::string("SELECT * FROM ") + table) || !m_base.moveFirst()) return false;
  CAdoRecordSet* rs = m_base.recordset();
  if (rs->isEnd() && !rs->addNew()) return false;
  if (!rs->writeBlob(column, block, size)) {
    rs->cancelUpdate();
    return false;
  }
  return rs->update();
}

bool CMeetDatabase::prepareTables() {
  // The parameter block: a missing table (or one left without its row) gets the defaults.
  if (!m_base.tableExists("ZelPar") ||
      (m_base.open("SELECT * FROM ZelPar") && m_base.recordCount() == 0)) {
    auto fresh = NewRecord<_tagPar>();
    InitNewPar(*fresh);
    const bool ok = m_base.beginTrans() &&
                    (m_base.tableExists("ZelPar") || m_base.execute(kCreateTable[kPar][1])) &&
                    writeBlock("ZelPar", "Par", fresh.get(), sizeof(_tagPar)) &&
                    m_base.commitTrans();
    if (!ok) {
      m_base.rollbackTrans();
      return false;
    }
  }
  // A failed read of a stored block is never followed by writing the zero block over it.
  m_parWritable = readBlock("ZelPar", "Par", m_par.get(), sizeof(_tagPar)) ||
                  (m_base.recordset() != nullptr && m_base.recordset()->blobSize("Par") == 0);
  CheckPar(*m_par);

  // The state block likewise: a missing table, or one without its row, gets an all-zero row.
  if (!m_base.tableExists("ZelNpar") ||
      (m_base.open("SELECT * FROM ZelNpar") && m_base.recordCount() == 0)) {
    auto zero = NewRecord<_tagNpar>();
    const bool ok = m_base.beginTrans() &&
                    (m_base.tableExists("ZelNpar") || m_base.execute(kCreateTable[kNpar][1])) &&
                    writeBlock("ZelNpar", "Npar", zero.get(), sizeof(_tagNpar)) &&
                    m_base.commitTrans();
    if (!ok) {
      m_base.rollbackTrans();
      return false;
    }
  }
  const bool nparRead = readBlock("ZelNpar", "Npar", m_npar.get(), sizeof(_tagNpar));
  m_nparWritable =
      nparRead || (m_base.recordset() != nullptr && m_base.recordset()->blobSize("Npar") == 0);

  for (int t = 2; t < 7; ++t) {
    if (!m_base.tableExists(kCreateTable[t][0]) && !m_base.execute(kCreateTable[t][1]))
      return false;
  }
  // Pictures are looked up by name whenever a seat or card first shows one.
  m_base.execute("CREATE INDEX IF NOT EXISTS ZelPhotoByName ON ZelPhoto(Name)");
  // Added after the first release: an older file gains the speaker tables and keeps the rest.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // A file that cannot take them still opens; the log then records nothing.
  m_speakers.prepare(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
  // A file without the member slot table (an older one) gets it built from its agendas; until
  // then a member refresh reads every agenda.
  m_memberSlots.ensure(m_meetings);
  if (m_blocksDamaged) {
    DbErrorReporter().report(
        "A stored block of the database has the wrong size. The file is left as it is.",
        "Error:", DbMessageIcon::Error);
  }
  return nparRead;
}

bool CMeetDatabase::saveBlocks() {
  if (!isOpen() || !m_base.beginTrans()) return false;
  const bool par = m_parWritable && writeBlock("ZelPar", "Par", m_par.get(), sizeof(_tagPar));
  const bool npar = m_nparWritable && writeBlock("ZelNpar", "Npar", m_npar.get(), sizeof(_tagNpar));
  if (!m_base.commitTrans()) {
    m_base.rollbackTrans();
    return false;
  }
  return par && npar;
}

void CMeetDatabase::close() {
  if (!isOpen()) return;
  saveBlocks();
  m_base.close();
}

bool CMeetDatabase::backup(const std::string& path) {
  if (!isOpen()) return false;
  saveBlocks();
  return m_base.backupTo(path);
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
    case RestoreRefusal::NotOpen:
    case RestoreRefusal::CopyFailed:
      break;
  }
  return "main_txt_exec_fail";
}

RestoreRefusal CMeetDatabase::checkRestoreFile(const std::string& chosen, int fd) {
  // Checked on the private copy, so the file looked at is the one that is put in place.
  CAdoBase probe;
  probe.setPassword(m_base.password());
  const bool opens = probe.connect(chosen, kAdoReadOnly | kAdoQuiet) &&
                     probe.open("SELECT name FROM sqlite_master WHERE type = 'table'");
  if (!opens) {
    // A plain database starts with its header; an encrypted one of another password looks like
    // noise but has whole pages.
    char header[16] = {};
    const ssize_t n = ::pread(fd, header, sizeof header, 0);
    struct stat st {};
    ::fstat(fd, &st);
    const bool plain =
        n == ssize_t(sizeof header) && std::memcmp(header, "SQLite format 3", 16) == 0;
    const bool pages = st.st_size >= 1024 && st.st_size % 512 == 0;
    return plain || pages ? RestoreRefusal::WrongPassword : RestoreRefusal::NotDatabase;
  }
  std::string check;
  // The column is named after either check, depending on the engine's version.
  if (!probe.open("PRAGMA quick_check") || !probe.moveFirst() ||
      !(probe.recordset()->getText("quick_check", check) ||
        probe.recordset()->getText("integrity_check", check)) ||
      check != "ok")
    return RestoreRefusal::Damaged;
  if (!probe.tableExists("ZelPar") || !probe.open("SELECT * FROM ZelPar") ||
      probe.recordCount() < 1)
    return RestoreRefusal::MissingTable;
  if (!storedBlockFits(probe, "ZelPar", "Par", sizeof(_tagPar), false))
    return RestoreRefusal::BadBlock;
  if (probe.tableExists("ZelNpar") && probe.open("SELECT * FROM ZelNpar") &&
      probe.recordCount() > 0 && !storedBlockFits(probe, "ZelNpar", "Npar", sizeof(_tagNpar), true))
    return RestoreRefusal::BadBlock;
  return RestoreRefusal::None;
}

bool CMeetDatabase::restore(const std::string& chosen, RestoreRefusal* why) {
  RestoreRefusal dummy;
  RestoreRefusal& reason = why ? *why : dummy;
  reason = RestoreRefusal::NotOpen;
  if (!isOpen() || m_path.empty()) return false;
  // Only a regular file is read: opened without waiting (a pipe would block for good) and
  // without following it to a device.
  const int in = ::open(chosen.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  struct stat st {};
  if (in < 0 || ::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (in >= 0) ::close(in);
    reason = RestoreRefusal::NotRegularFile;
    return false;
  }
  const std::string kept = m_path + ".bak";
  if (sameFile(in, m_path) || sameFile(in, m_path + "-journal") || sameFile(in, m_path + "-wal") ||
      sameFile(in, m_path + "-shm")) {
    ::close(in);
    reason = RestoreRefusal::SameFile;
    return false;
  }
  // The copy gets a name of its own, so no chosen file can be the copy's target.
  std::string incoming = m_path + ".restore-XXXXXX";
  const int tmp = ::mkstemp(incoming.data());
  if (tmp < 0) {
    ::close(in);
    reason = RestoreRefusal::CopyFailed;
    return false;
  }
  ::close(tmp);
  ::unlink(incoming.c_str());
  if (!copyInto(in, incoming)) {
    ::close(in);
    ::unlink(incoming.c_str());
    reason = RestoreRefusal::CopyFailed;
    return false;
  }
  ::close(in);
  const int copy = ::open(incoming.c_str(), O_RDONLY | O_CLOEXEC);
  reason = copy < 0 ? RestoreRefusal::CopyFailed : checkRestoreFile(incoming, copy);
  if (copy >= 0) ::close(copy);
  RemoveWalFiles(incoming);  // made by the check, if any: the name was new
  if (reason != RestoreRefusal::None) {
    ::unlink(incoming.c_str());
    return false;
  }
  saveBlocks();
  // The kept file must hold everything by itself, and no log of it may stay beside the new one.
  if (!LeaveWal()) {
    ::unlink(incoming.c_str());
    reason = RestoreRefusal::CopyFailed;
    return false;
  }
  close();
  const std::string path = m_path;
  RemoveWalFiles(kept);  // a log of an older kept file would be replayed into this one
  RemoveWalFiles(path);
  bool ok = std::rename(path.c_str(), kept.c_str()) == 0;
  if (ok && std::rename(incoming.c_str(), path.c_str()) != 0) {
    std::rename(kept.c_str(), path.c_str());
    ok = false;
  }
  ::unlink(incoming.c_str());
  if (ok) {
    open(path);
    if (isOpen()) return true;
    // The new file would not open after all: put the old one back, without the new one's log.
    m_base.close();
    RemoveWalFiles(path);
    std::rename(kept.c_str(), path.c_str());
  }
  reason = RestoreRefusal::CopyFailed;
  open(path);
  return false;
}

bool CMeetDatabase::changePassword(const std::string& newPassword) {
  if (!isOpen() || m_path.empty()) return false;
  const std::string oldPassword = m_base.password();
  const std::string rekeyed = m_path + ".rekey";
  saveBlocks();
  if (!m_base.backupTo(rekeyed, newPassword)) return false;
  m_settings.setValue(kSettingDatabasePassword, newPassword);
  if (!m_settings.save()) {
    m_settings.setValue(kSettingDatabasePassword, oldPassword);
    ::unlink(rekeyed.c_str());
    return false;
  }
  const std::string path = m_path;
  // The copy holds everything: a log of the old file must not be replayed into it.
  LeaveWal();
  close();
  RemoveWalFiles(path);
  if (std::rename(rekeyed.c_str(), path.c_str()) != 0) {
    m_settings.setValue(kSettingDatabasePassword, oldPassword);
    m_settings.save();
    ::unlink(rekeyed.c_str());
    open(path);
    return false;
  }
  open(path);
  return isOpen();
}
