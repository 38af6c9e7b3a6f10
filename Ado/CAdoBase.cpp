/*
 * Connect builds a connection and then a recordset on top of it, and most other calls forward to
 * this shared pair, answering false (RecordCount -1) while it is missing. The recordset holds a
 * plain pointer to the connection, so it is created last and released first. As there is one
 * recordset, Open and FindText each replace the rows the other left, and BackupTo closes it.
 * Backups are built in a ".part" file, by page copy or by export depending on the two passwords.
 */
#include "Ado/CAdoBase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "Ado/IDbErrorReporter.h"
#include "Ado/SqlCipher.h"

namespace {

// Each object copies this string when it is constructed, so a change reaches later objects and not
// those that already exist.
std::string& StoredDefaultPassword() {
  static std::string password = kDefaultDatabasePassword;
  return password;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// Whether path names the file behind the open connection (also through another name or link).
bool IsLiveFile(sqlite3* db, const std::string& path) {
  // SQLite gives an empty name for an in-memory or temporary database, which no path can match.
  const char* live = sqlite3_db_filename(db, "main");
  if (live == nullptr || *live == '\0') return false;
  struct stat a {
  }, b{};
  // A target that does not exist yet fails stat and so counts as a different file.
  return ::stat(live, &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

// A private folder: ours, a real directory (not a link), created 0700 when missing.
bool UsableFolder(const std::string& dir) {
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  // lstat describes a link itself; stat would follow it and test the folder it points to.
  if (::lstat(dir.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
  if ((st.st_mode & 0077) != 0) ::chmod(dir.c_str(), 0700);  // nobody else looks inside
  return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

// With TMPDIR "/var/tmp//" the base becomes "/var/tmp" and the folder "/var/tmp/Zel123/"; for user
// id 501 the fallback is "/var/tmp/Zel123-501/". An unset or empty TMPDIR means /tmp.
std::string MakeTempFolder() {
  const char* env = std::getenv("TMPDIR");
  std::string base = env != nullptr && *env != '\0' ? env : "/tmp";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  const std::string plain = base + "/Zel123";
  if (UsableFolder(plain)) return plain + "/";
  // Someone else owns the shared name: use one of our own beside it.
  const std::string own = plain + "-" + std::to_string(::geteuid());
  if (UsableFolder(own)) return own + "/";
  return plain + "/";
}

}  // namespace

// The result of Connect is dropped here, so a caller that passes a path has to ask IsConnected()
// afterwards.
CAdoBase::CAdoBase(const std::string& path) : password_(StoredDefaultPassword()) {
  TempFolder();
  if (!path.empty()) Connect(path);
}

CAdoBase::~CAdoBase() { Close(); }

std::string CAdoBase::DefaultPassword() { return StoredDefaultPassword(); }
void CAdoBase::SetDefaultPassword(std::string password) {
  StoredDefaultPassword() = std::move(password);
}

std::string CAdoBase::TempFolder() {
  // Chosen once per process: a later change of TMPDIR has no effect.
  static const std::string folder = MakeTempFolder();
  // The trailing '/' is cut off because lstat on "link/" would follow the link.
  UsableFolder(folder.substr(0, folder.size() - 1));  // made again if someone removed it
  return folder;
}

// The old pair is closed before anything is tried, so a failed Connect leaves the object
// disconnected, not on its former file.
bool CAdoBase::Connect(const std::string& path, long options) {
  Close();
  connectError_ = 0;
  // The default, -1, has every bit set, so it is ruled out before a bit is tested; otherwise it
  // would read as quiet and read-only.
  const bool quiet = options != kAdoDefaultOptions && (options & kAdoQuiet) != 0;
  const bool readOnly = options != kAdoDefaultOptions && (options & kAdoReadOnly) != 0;
  // Must be known before the open, which creates the file; it also limits the unlink after a
  // failure to a file that was not there before. For a missing file the default becomes 0 | 4 = 4,
  // because -1 | 4 stays -1 and would create nothing.
  const bool created = !FileExists(path);
  if (created && readOnly) {
    if (!quiet) {
      char text[1024];
      std::snprintf(text, sizeof text,
                    "Warning: 连接数据库发生异常. 错误信息: %s; 文件: %s; 行: %d\n", "no such file",
                    ".\\Ado\\AdoBase", 119);
      DbErrorReporter().Report(text, "Error:", DbMessageIcon::Error);
    }
    return false;
  }
  // A missing file is created by the connection itself, keyed with the configured password.
  const long openOptions =
      created ? (options == kAdoDefaultOptions ? 0 : options) | kAdoCreate : options;
  connection_ = std::make_unique<CAdoConnection>();
  if (!connection_->ConnectAccess(path, password_, openOptions)) {
    // Read before the reset, which destroys the error list.
    connectError_ = connection_->LastErrorCode();
    connection_.reset();
    if (created) ::unlink(path.c_str());
    if (!quiet) {
      DbErrorReporter().Report("ConnectAccess error", "Error:", DbMessageIcon::Error);
      DbErrorReporter().Report("access data error", "error:", DbMessageIcon::Error);
    }
    return false;
  }
  recordset_ = std::make_unique<CAdoRecordSet>();
  recordset_->SetConnection(connection_.get());
  return true;
}

void CAdoBase::Close() {
  recordset_.reset();
  connection_.reset();
}

bool CAdoBase::Execute(std::string_view commandText, const AdoParams& params) {
  return connection_ != nullptr && connection_->Execute(commandText, params);
}

bool CAdoBase::Open(std::string_view query, const AdoParams& params) {
  return recordset_ != nullptr && recordset_->Open(query, params);
}
bool CAdoBase::AddNew() { return recordset_ != nullptr && recordset_->AddNew(); }
bool CAdoBase::MoveFirst() { return recordset_ != nullptr && recordset_->MoveFirst(); }
bool CAdoBase::MoveNext() { return recordset_ != nullptr && recordset_->MoveNext(); }
long CAdoBase::RecordCount() { return recordset_ != nullptr ? recordset_->RecordCount() : -1; }
bool CAdoBase::Update() { return recordset_ != nullptr && recordset_->Update(); }

// Names cannot be bound as parameters, so table and field are quoted while the value is bound. On
// success the recordset stays open on the first match, and its other fields can be read through
// Recordset(); on failure *found is left alone.
bool CAdoBase::FindText(std::string_view table, std::string_view field, std::string_view value,
                        std::string* found) {
  if (recordset_ == nullptr) return false;
  const std::string sql =
      "SELECT * FROM " + AdoQuoteIdent(table) + " WHERE " + AdoQuoteIdent(field) + " = ?";
  if (!recordset_->Open(sql, {AdoParam(std::string(value))}) || !recordset_->MoveFirst() ||
      recordset_->IsEnd())
    return false;
  std::string text;
  if (!recordset_->GetText(field, text)) return false;
  if (found != nullptr) *found = text;
  return true;
}

// Uses a statement of its own, so the rows open in the shared recordset are not disturbed. The
// comparison is case-sensitive, and views do not count.
bool CAdoBase::TableExists(std::string_view table) {
  if (connection_ == nullptr) return false;
  sqlite3_stmt* stmt = nullptr;
  const char* sql = "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?";
  if (sqlite3_prepare_v2(connection_->Handle(), sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
  // The length is passed because a string_view need not end in a zero byte.
  sqlite3_bind_text(stmt, 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
  const bool exists = sqlite3_step(stmt) == SQLITE_ROW;
  sqlite3_finalize(stmt);
  return exists;
}

// IMMEDIATE takes the write lock now, so a competing writer shows up here and not halfway through
// the changes. Transactions do not nest: a second BEGIN fails.
bool CAdoBase::BeginTrans() { return Execute("BEGIN IMMEDIATE"); }
bool CAdoBase::CommitTrans() { return Execute("COMMIT"); }
bool CAdoBase::RollbackTrans() { return Execute("ROLLBACK"); }

bool CAdoBase::BackupTo(const std::string& path) { return BackupTo(path, password_); }

// Callers have to run their query again after a backup, since the shared recordset is closed on
// the way.
bool CAdoBase::BackupTo(const std::string& path, const std::string& password) {
  if (connection_ == nullptr || path.empty()) return false;
  const std::string part = path + ".part";
  // Renaming a copy over the open file would leave the connection writing to an unlinked one.
  if (IsLiveFile(connection_->Handle(), path) || IsLiveFile(connection_->Handle(), part))
    return false;
  if (recordset_ != nullptr) recordset_->Close();
  ::unlink(part.c_str());
  // True when exactly one side is encrypted: "" to "k" exports, while "j" to "k" or "" to ""
  // copies pages.
  if (password.empty() != password_.empty()) {
    // Page copies cannot cross between plain and encrypted files: export the content instead.
    // The connection may not create files: give it an empty one, which is a new database.
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    // (An empty key must be written as the literal '': a bound empty key inherits ours.)
    bool ok = password.empty() ? Execute("ATTACH DATABASE ? AS zel_export KEY ''", {AdoParam(part)})
                               : Execute("ATTACH DATABASE ? AS zel_export KEY ?",
                                         {AdoParam(part), AdoParam(password)});
    if (ok) {
      // The page size has to be set before the export writes the first page of the attached file.
      ok = (password.empty() ||
            Execute("PRAGMA zel_export.cipher_page_size = " + std::to_string(kCipherPageSize))) &&
           Execute("SELECT sqlcipher_export('zel_export')");
      // Execute stands left of && so that the detach runs even after a failed export; otherwise
      // zel_export would stay attached to the live connection.
      ok = Execute("DETACH DATABASE zel_export") && ok;
    }
    // The rename waits for the detach, which closes the new file.
    if (ok && std::rename(part.c_str(), path.c_str()) == 0) return true;
    ::unlink(part.c_str());
    return false;
  }
  sqlite3* dest = nullptr;
  int rc =
      sqlite3_open_v2(part.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) rc = AdoApplyKey(dest, password);
  if (rc == SQLITE_OK) {
    sqlite3_backup* backup = sqlite3_backup_init(dest, "main", connection_->Handle(), "main");
    if (backup == nullptr) {
      rc = sqlite3_errcode(dest);
    } else {
      // -1 copies all pages in one call, so no other write can fall between two steps.
      rc = sqlite3_backup_step(backup, -1);
      const int finish = sqlite3_backup_finish(backup);
      // A complete copy ends in SQLITE_DONE, and then the result of finish counts. SQLITE_OK from
      // the step would mean pages remain, so it is turned into an error; SQLITE_BUSY, for example,
      // passes through unchanged.
      rc = rc == SQLITE_DONE ? finish : (rc == SQLITE_OK ? SQLITE_ERROR : rc);
    }
  }
  // The pages of a source with a write-ahead log say so: the copy is one file of its own.
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(dest, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
  // The message belongs to dest, so it is copied into the connection's list before dest is closed.
  if (rc != SQLITE_OK && connection_ != nullptr) connection_->NoteError(rc, sqlite3_errmsg(dest));
  const int closeRc = sqlite3_close(dest);
  if (rc == SQLITE_OK && closeRc == SQLITE_OK && std::rename(part.c_str(), path.c_str()) == 0)
    return true;
  ::unlink(part.c_str());
  return false;
}
