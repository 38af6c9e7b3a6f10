/*
 * ConnectAccess packs path and password into a connection string, and Open parses that string,
 * opens the file, applies the key and reads once to test it. The handle is stored in db_ only
 * after these steps succeed, so a failed Open leaves the connection closed. Execute then runs
 * statements on it, and failures collect in a bounded list that LastErrorCode and ErrorList read.
 * The quoting of values and the parser must stay in step, as each connect passes through both.
 */
#include "Ado/CAdoConnection.h"

#include <cctype>
#include <cstdio>

#include "Ado/IDbErrorReporter.h"
#include "Ado/SqlCipher.h"

namespace {

constexpr size_t kMaxErrors = 16;

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters: tolower is undefined for a negative char, such as a UTF-8 byte where char is
  // signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

// Outer blanks force quotes as well, because the parser trims an unquoted value. For example a;b"c
// becomes "a;b""c". An '=' needs none: the parser looks for it only at the start of a pair.
std::string QuoteValue(const std::string& v) {
  if (v.find_first_of(";\"") == std::string::npos && Trim(v) == v) return v;
  std::string out = "\"";
  for (char c : v) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// SQLite numbers parameters from 1, hence i + 1. A list longer than the statement's parameters
// fails; a shorter one leaves the rest null.
bool BindParams(sqlite3_stmt* stmt, const AdoParams& params) {
  for (size_t i = 0; i < params.size(); ++i) {
    const int idx = static_cast<int>(i + 1);
    int rc = SQLITE_OK;
    if (const auto* n = std::get_if<int64_t>(&params[i])) {
      rc = sqlite3_bind_int64(stmt, idx, *n);
    } else if (const auto* d = std::get_if<double>(&params[i])) {
      rc = sqlite3_bind_double(stmt, idx, *d);
    } else if (const auto* s = std::get_if<std::string>(&params[i])) {
      // SQLITE_TRANSIENT makes SQLite take its own copy, so the list need not outlive the call.
      rc = sqlite3_bind_text64(stmt, idx, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
      rc = sqlite3_bind_null(stmt, idx);
    }
    if (rc != SQLITE_OK) return false;
  }
  return true;
}

void ReportOpenFailure(int code, const std::string& list) {
  char text[512];
  std::snprintf(text, sizeof text, "Warning: 连接数据库发生异常. 错误信息: %s; 文件: %s; 行: %d\n",
                sqlite3_errstr(code), ".\\Ado\\Ado", 397);
  DbErrorReporter().Report(text, "Error:", DbMessageIcon::Error);
  DbErrorReporter().Report(list + "\r\n", "Error:", DbMessageIcon::Error);
}

}  // namespace

// Has to run straight after sqlite3_open_v2, before anything reads or writes the file. SQLITE_OK
// does not mean the password is right, since no page has been decrypted yet.
int AdoApplyKey(sqlite3* db, const std::string& password) {
  if (password.empty()) return SQLITE_OK;
  int rc = sqlite3_key(db, password.data(), static_cast<int>(password.size()));
  if (rc == SQLITE_OK) {
    const std::string pragma = "PRAGMA cipher_page_size = " + std::to_string(kCipherPageSize);
    rc = sqlite3_exec(db, pragma.c_str(), nullptr, nullptr, nullptr);
  }
  return rc;
}

// For names placed in SQL text: a"b becomes "a""b", so a quote inside cannot end the name early.
std::string AdoQuoteIdent(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// Shared with the recordset: binds a parameter list to a prepared statement.
bool AdoBindParams(sqlite3_stmt* stmt, const AdoParams& params) { return BindParams(stmt, params); }

CAdoConnection::~CAdoConnection() { Close(); }

std::string CAdoConnection::BuildConnectionString(const std::string& path,
                                                  const std::string& password) {
  std::string s = "Provider=SQLCipher;Data Source=" + QuoteValue(path) + ";";
  if (!password.empty()) s += "User ID=Admin;Database Password=" + QuoteValue(password) + ";";
  return s;
}

// Each turn of the loop takes one key=value pair. In "Provider=SQLCipher;Data Source=x;" the first
// '=' is at 8 and the ';' at 18, so the next pair starts at 19. Keys it does not know, such as
// Provider, are skipped, and a repeated key overrides the earlier one.
bool CAdoConnection::ParseConnectionString(std::string_view text, std::string& path,
                                           std::string& password) {
  path.clear();
  password.clear();
  bool havePath = false;
  size_t i = 0;
  while (i < text.size()) {
    const size_t eq = text.find('=', i);
    // Leftover text without '=' ends the parse and is no error.
    if (eq == std::string_view::npos) break;
    const std::string key = Lower(Trim(text.substr(i, eq - i)));
    size_t j = eq + 1;
    while (j < text.size() && text[j] == ' ') ++j;
    std::string value;
    if (j < text.size() && text[j] == '"') {
      ++j;
      while (j < text.size()) {
        if (text[j] == '"') {
          // Two quotes in a row stand for one, undoing QuoteValue: "a""b" reads as a"b. A single
          // quote ends the value.
          if (j + 1 < text.size() && text[j + 1] == '"') {
            value += '"';
            j += 2;
            continue;
          }
          ++j;
          break;
        }
        value += text[j++];
      }
      // Searched from behind the closing quote, so a ';' inside the quoted value does not split
      // it.
      const size_t semi = text.find(';', j);
      i = semi == std::string_view::npos ? text.size() : semi + 1;
    } else {
      const size_t semi = text.find(';', j);
      const size_t end = semi == std::string_view::npos ? text.size() : semi;
      value = Trim(text.substr(j, end - j));
      i = semi == std::string_view::npos ? text.size() : semi + 1;
    }
    if (key == "data source") {
      path = value;
      havePath = !value.empty();
    } else if (key == "database password" || key == "password") {
      password = value;
    }
  }
  return havePath;
}

bool CAdoConnection::Open(std::string_view connectionString, long options) {
  // Stored before the attempt, so even after a failure an empty argument tries the same string
  // again. The options are not stored and have to be passed anew.
  if (!connectionString.empty()) connectionString_ = std::string(connectionString);
  if (connectionString_.empty()) return false;
  Close();
  // LastErrorCode therefore speaks of this attempt, and stays 0 when the string names no file.
  errors_.clear();
  const bool quiet = options != kAdoDefaultOptions && (options & kAdoQuiet) != 0;
  std::string path, password;
  if (!ParseConnectionString(connectionString_, path, password)) {
    if (!quiet)
      DbErrorReporter().Report(
          "Warning: 连接数据库时发生未知错误:", "Error:", DbMessageIcon::Error);
    return false;
  }
  const bool readOnly = options != kAdoDefaultOptions && (options & kAdoReadOnly) != 0;
  // Read-only wins when both bits are set.
  const bool create = !readOnly && options != kAdoDefaultOptions && (options & kAdoCreate) != 0;
  sqlite3* db = nullptr;
  // Without the create flag a missing file is an error and does not turn into a new, empty
  // database.
  int rc = sqlite3_open_v2(
      path.c_str(), &db,
      readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0),
      nullptr);
  if (rc == SQLITE_OK) rc = AdoApplyKey(db, password);
  // A new file gets its header (and with it its key) at once.
  if (rc == SQLITE_OK && create)
    rc = sqlite3_exec(db, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    // From here on a code can be an extended one, whose low byte is the primary code: 266 & 0xFF =
    // 10, SQLITE_IOERR.
    sqlite3_extended_result_codes(db, 1);
    // The first read proves the key: a foreign, corrupt or differently keyed file fails here.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  }
  // The engine's own 2 MB: the parameter block is read once, in rows of its own, and a save
  // rewrites only its changed rows, so nothing needs the whole block decrypted in memory.
  if (rc == SQLITE_OK) sqlite3_exec(db, "PRAGMA cache_size = -1024", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands back a handle even when the open fails; its message is taken first and
    // the handle closed after. Only without a handle does the general text for the code serve.
    errors_.push_back({db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc), "HY000", rc});
    sqlite3_close_v2(db);
    if (!quiet) ReportOpenFailure(rc, ErrorList());
    return false;
  }
  // Statements run after the open wait up to two seconds for another connection's lock before they
  // fail as busy.
  sqlite3_busy_timeout(db, 2000);
  db_ = db;
  return true;
}

void CAdoConnection::Close() {
  if (db_ != nullptr) {
    // With statements still unfinalized, close_v2 defers the real close until the last of them is
    // gone. The connection string and the error list survive Close.
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

// Without parameters sqlite3_exec runs every statement in the text; with parameters one statement
// is prepared and stepped. Rows are discarded either way.
bool CAdoConnection::Execute(std::string_view commandText, const AdoParams& params) {
  if (db_ == nullptr) return false;
  const std::string text(commandText);
  if (params.empty()) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) NoteError(rc, message != nullptr ? message : sqlite3_errmsg(db_));
    // The message is allocated by SQLite and freed here; freeing null does nothing.
    sqlite3_free(message);
    return rc == SQLITE_OK;
  }
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, text.c_str(), static_cast<int>(text.size()), &stmt, nullptr);
  if (rc == SQLITE_OK && !BindParams(stmt, params)) rc = SQLITE_RANGE;
  if (rc == SQLITE_OK) {
    // A statement that returns rows is complete only at SQLITE_DONE, so the rows are stepped
    // through.
    do rc = sqlite3_step(stmt);
    while (rc == SQLITE_ROW);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  // Taken before the finalize, while the handle still describes this failure.
  if (rc != SQLITE_OK) NoteError(rc, sqlite3_errmsg(db_));
  sqlite3_finalize(stmt);
  return rc == SQLITE_OK;
}

bool CAdoConnection::ConnectAccess(const std::string& path, const std::string& password,
                                   long options) {
  return Open(BuildConnectionString(path, password), options);
}

// The list holds 16 entries: a 17th pushes out the oldest, and the newest stays at the back, where
// LastErrorCode looks.
void CAdoConnection::NoteError(int code, const std::string& description) {
  if (errors_.size() >= kMaxErrors) errors_.erase(errors_.begin());
  errors_.push_back({description, "HY000", code});
}

// Oldest entry first; snprintf cuts an entry at 1023 bytes.
std::string CAdoConnection::ErrorList() const {
  std::string out;
  for (const Error& e : errors_) {
    char buf[1024];
    std::snprintf(buf, sizeof buf, "Description: %s\r\nState: %s, Native: %d, Source: %s\r\n",
                  e.description.c_str(), e.state.c_str(), e.native, "SQLCipher");
    out += buf;
  }
  return out;
}
