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

std::string& defaultPassword() {
  static std::string password = kDefaultDatabasePassword;
  return password;
}

bool fileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// Whether path names the file behind the open connection (also through another name or link).
bool isLiveFile(sqlite3* db, const std::string& path) {
  const char* live = sqlite3_db_filename(db, "main");
  if (live == nullptr || *live == '\0') return false;
  struct stat a {
  }, b{};
  return ::stat(live, &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

// A private folder: ours, a real directory (not a link), created 0700 when missing.
bool usableFolder(const std::string& dir) {
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  if (::lstat(dir.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
  if ((st.st_mode & 0077) != 0) ::chmod(dir.c_str(), 0700);  // nobody else looks inside
  return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

std::string makeTempFolder() {
  const char* env = std::getenv("TMPDIR");
  std::string base = env != nullptr && *env != '\0' ? env : "/tmp";
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  const std::string plain = base + "/Zel123";
  if (usableFolder(plain)) return plain + "/";
  // Someone else owns the shared name: use one of our own beside it.
  const std::string own = plain + "-" + std::to_string(::geteuid());
  if (usableFolder(own)) return own + "/";
  return plain + "/";
}

}  // namespace

CAdoBase::CAdoBase(const std::string& path) : m_password(defaultPassword()) {
  TempFolder();
  if (!path.empty()) connect(path);
}

CAdoBase::~CAdoBase() { close(); }

std::string CAdoBase::DefaultPassword() { return defaultPassword(); }
void CAdoBase::SetDefaultPassword(std::string password) { defaultPassword() = std::move(password); }

std::string CAdoBase::TempFolder() {
  static const std::string folder = makeTempFolder();
  usableFolder(folder.substr(0, folder.size() - 1));  // made again if someone removed it
  return folder;
}

bool CAdoBase::connect(const std::string& path, long options) {
  close();
  const bool quiet = options != kAdoDefaultOptions && (options & kAdoQuiet) != 0;
  const bool readOnly = options != kAdoDefaultOptions && (options & kAdoReadOnly) != 0;
  const bool created = !fileExists(path);
  if (created && readOnly) {
    if (!quiet) {
      char text[1024];
      std::snprintf(text, sizeof text,
                    "Warning: 连接数据库发生异常. 错误信息: %s; 文件: %s; 行: %d\n", "no such file",
                    ".\\Ado\\AdoBase", 119);
      DbErrorReporter().report(text, "Error:", DbMessageIcon::Error);
    }
    return false;
  }
  // A missing file is created by the connection itself, keyed with the configured password.
  const long openOptions =
      created ? (options == kAdoDefaultOptions ? 0 : options) | kAdoCreate : options;
  m_connection = std::make_unique<CAdoConnection>();
  if (!m_connection->connectAccess(path, m_password, openOptions)) {
    m_connection.reset();
    if (created) ::unlink(path.c_str());
    if (!quiet) {
      DbErrorReporter().report("ConnectAccess error", "Error:", DbMessageIcon::Error);
      DbErrorReporter().report("access data error", "error:", DbMessageIcon::Error);
    }
    return false;
  }
  m_recordset = std::make_unique<CAdoRecordSet>();
  m_recordset->setConnection(m_connection.get());
  return true;
}

void CAdoBase::close() {
  m_recordset.reset();
  m_connection.reset();
}

bool CAdoBase::execute(std::string_view commandText, const AdoParams& params) {
  return m_connection != nullptr && m_connection->execute(commandText, params);
}

bool CAdoBase::open(std::string_view query, const AdoParams& params) {
  return m_recordset != nullptr && m_recordset->open(query, params);
}
bool CAdoBase::addNew() { return m_recordset != nullptr && m_recordset->addNew(); }
bool CAdoBase::moveFirst() { return m_recordset != nullptr && m_recordset->moveFirst(); }
bool CAdoBase::moveNext() { return m_recordset != nullptr && m_recordset->moveNext(); }
long CAdoBase::recordCount() { return m_recordset != nullptr ? m_recordset->recordCount() : -1; }
bool CAdoBase::update() { return m_recordset != nullptr && m_recordset->update(); }

bool CAdoBase::findText(std::string_view table, std::string_view field, std::string_view value,
                        std::string* found) {
  if (m_recordset == nullptr) return false;
  const std::string sql =
      "SELECT * FROM " + AdoQuoteIdent(table) + " WHERE " + AdoQuoteIdent(field) + " = ?";
  if (!m_recordset->open(sql, {AdoParam(std::string(value))}) || !m_recordset->moveFirst() ||
      m_recordset->isEnd())
    return false;
  std::string text;
  if (!m_recordset->getText(field, text)) return false;
  if (found != nullptr) *found = text;
  return true;
}

bool CAdoBase::tableExists(std::string_view table) {
  if (m_connection == nullptr) return false;
  sqlite3_stmt* stmt = nullptr;
  const char* sql = "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?";
  if (sqlite3_prepare_v2(m_connection->handle(), sql, -1, &stmt, nullptr) != SQLITE_OK)
    return false;
  sqlite3_bind_text(stmt, 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
  const bool exists = sqlite3_step(stmt) == SQLITE_ROW;
  sqlite3_finalize(stmt);
  return exists;
}

bool CAdoBase::beginTrans() { return execute("BEGIN IMMEDIATE"); }
bool CAdoBase::commitTrans() { return execute("COMMIT"); }
bool CAdoBase::rollbackTrans() { return execute("ROLLBACK"); }

bool CAdoBase::backupTo(const std::string& path) { return backupTo(path, m_password); }

bool CAdoBase::backupTo(const std::string& path, const std::string& password) {
  if (m_connection == nullptr || path.empty()) return false;
  const std::string part = path + ".part";
  // Renaming a copy over the open file would leave the connection writing to an unlinked one.
  if (isLiveFile(m_connection->handle(), path) || isLiveFile(m_connection->handle(), part))
    return false;
  if (m_recordset != nullptr) m_recordset->close();
  ::unlink(part.c_str());
  if (password.empty() != m_password.empty()) {
    // Page copies cannot cross between plain and encrypted files: export the content instead.
    // The connection may not create files: give it an empty one, which is a new database.
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    // (An empty key must be written as the literal '': a bound empty key inherits ours.)
    bool ok = password.empty() ? execute("ATTACH DATABASE ? AS zel_export KEY ''", {AdoParam(part)})
                               : execute("ATTACH DATABASE ? AS zel_export KEY ?",
                                         {AdoParam(part), AdoParam(password)});
    if (ok) {
      ok = (password.empty() ||
            execute("PRAGMA zel_export.cipher_page_size = " + std::to_string(kCipherPageSize))) &&
           execute("SELECT sqlcipher_export('zel_export')");
      ok = execute("DETACH DATABASE zel_export") && ok;
    }
    if (ok && std::rename(part.c_str(), path.c_str()) == 0) return true;
    ::unlink(part.c_str());
    return false;
  }
  sqlite3* dest = nullptr;
  int rc =
      sqlite3_open_v2(part.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) rc = AdoApplyKey(dest, password);
  if (rc == SQLITE_OK) {
    sqlite3_backup* backup = sqlite3_backup_init(dest, "main", m_connection->handle(), "main");
    if (backup == nullptr) {
      rc = sqlite3_errcode(dest);
    } else {
      rc = sqlite3_backup_step(backup, -1);
      const int finish = sqlite3_backup_finish(backup);
      rc = rc == SQLITE_DONE ? finish : (rc == SQLITE_OK ? SQLITE_ERROR : rc);
    }
  }
  // The pages of a source with a write-ahead log say so: the copy is one file of its own.
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(dest, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK && m_connection != nullptr) m_connection->noteError(rc, sqlite3_errmsg(dest));
  const int closeRc = sqlite3_close(dest);
  if (rc == SQLITE_OK && closeRc == SQLITE_OK && std::rename(part.c_str(), path.c_str()) == 0)
    return true;
  ::unlink(part.c_str());
  return false;
}
