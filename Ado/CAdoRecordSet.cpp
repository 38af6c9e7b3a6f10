#include "Ado/CAdoRecordSet.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <istream>
#include <iterator>
#include <ostream>

#include "Ado/CAdoConnection.h"
#include "Ado/IDbErrorReporter.h"
#include "Ado/SqlCipher.h"

bool AdoBindParams(sqlite3_stmt* stmt, const AdoParams& params);

namespace {

constexpr const char* kEditSavepoint = "zel_rs_edit";
constexpr size_t kChunk = 64 * 1024;

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool isBlobDecl(const std::string& declUpper) {
  return declUpper.find("BLOB") != std::string::npos ||
         declUpper.find("BINARY") != std::string::npos;
}

// The value type a stored value has, judged by its storage class and its column's declared type.
AdoValue::Type valueType(int storage, const std::string& declUpper, int64_t i) {
  using T = AdoValue::Type;
  auto has = [&](const char* word) { return declUpper.find(word) != std::string::npos; };
  switch (storage) {
    case SQLITE_NULL:
      return T::Null;
    case SQLITE_INTEGER:
      if (has("BOOL") || has("BIT") || has("YESNO")) return T::Boolean;
      if (has("TINYINT") || has("BYTE")) return T::UInt8;
      if (has("SMALLINT") || has("SHORT")) return T::Int16;
      if (has("BIGINT") || has("LONGLONG") || has("INT64")) return T::Int64;
      if (i >= INT32_MIN && i <= INT32_MAX) return T::Int32;
      if (i >= 0 && i <= int64_t(UINT32_MAX)) return T::UInt32;
      return T::Int64;
    case SQLITE_FLOAT:
      if (has("SINGLE") || has("FLOAT4")) return T::Float;
      if (has("CURRENCY") || has("MONEY")) return T::Currency;
      if (has("DECIMAL") || has("NUMERIC")) return T::Decimal;
      if (has("DATE") || has("TIME")) return T::Date;
      return T::Double;
    case SQLITE_TEXT:
      return (has("DATE") || has("TIME")) ? T::Date : T::String;
    case SQLITE_BLOB:
      return T::Blob;
  }
  return T::Unknown;
}

// Where the select list ends and the row source begins, and whether the query is a plain
// selection of rows of one table (so its rows can be addressed by row id).
struct QueryShape {
  size_t fromPos = std::string::npos;
  bool plainRows = false;
};

QueryShape analyse(const std::string& q) {
  QueryShape shape;
  int depth = 0;
  bool afterFrom = false;
  bool plain = true;
  bool firstWord = true;
  size_t i = 0;
  while (i < q.size()) {
    const char c = q[i];
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
      const char close = c == '[' ? ']' : c;
      ++i;
      while (i < q.size()) {
        if (q[i] == close) {
          if (close != ']' && i + 1 < q.size() && q[i + 1] == close) {
            i += 2;
            continue;
          }
          break;
        }
        ++i;
      }
      ++i;
      continue;
    }
    if (c == '-' && i + 1 < q.size() && q[i + 1] == '-') {
      while (i < q.size() && q[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < q.size() && q[i + 1] == '*') {
      const size_t end = q.find("*/", i + 2);
      i = end == std::string::npos ? q.size() : end + 2;
      continue;
    }
    if (c == '(') {
      ++depth;
      ++i;
      continue;
    }
    if (c == ')') {
      --depth;
      ++i;
      continue;
    }
    if (c == ',' && depth == 0 && afterFrom) plain = false;
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      const size_t start = i;
      while (i < q.size() && (std::isalnum(static_cast<unsigned char>(q[i])) || q[i] == '_')) ++i;
      if (depth != 0) continue;
      const std::string word = upper(std::string_view(q).substr(start, i - start));
      if (firstWord && word != "SELECT") plain = false;
      firstWord = false;
      if (word == "FROM" && !afterFrom) {
        afterFrom = true;
        shape.fromPos = start;
      } else if (word == "DISTINCT" || word == "GROUP" || word == "UNION" || word == "INTERSECT" ||
                 word == "EXCEPT" || word == "JOIN" || word == "HAVING" || word == "WINDOW" ||
                 word == "VALUES") {
        plain = false;
      }
      continue;
    }
    ++i;
  }
  shape.plainRows = plain && afterFrom;
  return shape;
}

class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql) {
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &m_stmt, nullptr) !=
        SQLITE_OK) {
      sqlite3_finalize(m_stmt);
      m_stmt = nullptr;
    }
  }
  ~Statement() { sqlite3_finalize(m_stmt); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return m_stmt; }
  explicit operator bool() const { return m_stmt != nullptr; }

 private:
  sqlite3_stmt* m_stmt = nullptr;
};

}  // namespace

struct CAdoRecordSet::Column {
  std::string name;       // as the query names it
  std::string origin;     // table column behind it (editable recordsets)
  std::string database;   // "main" or an attached database
  std::string declUpper;  // declared type, upper case
  bool blob = false;
  int index = 0;
};

struct CAdoRecordSet::Cached {
  struct Value {
    int storage = SQLITE_NULL;
    int64_t i = 0;
    double d = 0;
    std::string bytes;
  };
  std::vector<std::vector<Value>> rows;
};

CAdoRecordSet::CAdoRecordSet() = default;
CAdoRecordSet::~CAdoRecordSet() { close(); }

bool CAdoRecordSet::fail(int code) {
  if (m_connection != nullptr && m_connection->handle() != nullptr)
    m_connection->noteError(code, sqlite3_errmsg(m_connection->handle()));
  return false;
}

bool CAdoRecordSet::open(std::string_view query, const AdoParams& params) {
  if (!query.empty()) {
    m_query = std::string(query);
    m_params = params;
  }
  close();
  if (m_connection == nullptr || !m_connection->isOpen() || m_query.empty()) return false;
  sqlite3* db = m_connection->handle();

  Statement stmt(db, m_query);
  if (!stmt) return fail(sqlite3_errcode(db));
  if (!sqlite3_stmt_readonly(stmt.get())) return false;  // a recordset is a query
  if (!AdoBindParams(stmt.get(), m_params)) return fail(SQLITE_RANGE);

  // Columns, and whether they all come from one table.
  const int n = sqlite3_column_count(stmt.get());
  std::string table;
  bool oneTable = n > 0;
  for (int i = 0; i < n; ++i) {
    Column c;
    c.name = sqlite3_column_name(stmt.get(), i) ? sqlite3_column_name(stmt.get(), i) : "";
    const char* t = sqlite3_column_table_name(stmt.get(), i);
    const char* o = sqlite3_column_origin_name(stmt.get(), i);
    const char* d = sqlite3_column_database_name(stmt.get(), i);
    const char* decl = sqlite3_column_decltype(stmt.get(), i);
    c.origin = o ? o : "";
    c.database = d ? d : "main";
    c.declUpper = upper(decl ? decl : "");
    c.blob = isBlobDecl(c.declUpper);
    c.index = i;
    if (t == nullptr || c.origin.empty())
      oneTable = false;
    else if (table.empty())
      table = t;
    else if (table != t)
      oneTable = false;
    m_columns.push_back(std::move(c));
  }
  for (size_t i = 1; oneTable && i < m_columns.size(); ++i)
    if (m_columns[i].database != m_columns[0].database) oneTable = false;

  const QueryShape shape = analyse(m_query);
  if (oneTable && shape.plainRows) {
    // The same rows, addressed by row id; values are read from the table when asked.
    Statement ids(db, "SELECT _rowid_ " + m_query.substr(shape.fromPos));
    if (ids &&
        sqlite3_bind_parameter_count(ids.get()) == sqlite3_bind_parameter_count(stmt.get()) &&
        AdoBindParams(ids.get(), m_params)) {
      int rc;
      while ((rc = sqlite3_step(ids.get())) == SQLITE_ROW)
        m_rowids.push_back(sqlite3_column_int64(ids.get(), 0));
      if (rc != SQLITE_DONE) {
        m_rowids.clear();
        m_columns.clear();
        return fail(rc);
      }
      m_table = table;
      m_deleted.assign(m_rowids.size(), false);
      m_open = true;
      m_pos = 0;
      return true;
    }
  }

  // Anything else: a read-only copy of the result.
  m_cached = std::make_unique<Cached>();
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    std::vector<Cached::Value> row(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      Cached::Value& v = row[static_cast<size_t>(i)];
      v.storage = sqlite3_column_type(stmt.get(), i);
      if (v.storage == SQLITE_INTEGER)
        v.i = sqlite3_column_int64(stmt.get(), i);
      else if (v.storage == SQLITE_FLOAT)
        v.d = sqlite3_column_double(stmt.get(), i);
      else if (v.storage == SQLITE_TEXT || v.storage == SQLITE_BLOB) {
        const void* p = v.storage == SQLITE_TEXT
                            ? static_cast<const void*>(sqlite3_column_text(stmt.get(), i))
                            : sqlite3_column_blob(stmt.get(), i);
        const int bytes = sqlite3_column_bytes(stmt.get(), i);
        if (p != nullptr && bytes > 0) v.bytes.assign(static_cast<const char*>(p), size_t(bytes));
      }
      if (v.storage == SQLITE_BLOB) m_columns[size_t(i)].blob = true;
    }
    m_cached->rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) {
    m_cached.reset();
    m_columns.clear();
    return fail(rc);
  }
  m_deleted.assign(m_cached->rows.size(), false);
  m_open = true;
  m_pos = 0;
  return true;
}

void CAdoRecordSet::close() {
  if (m_edit != Edit::None) cancelUpdate();
  m_open = false;
  m_table.clear();
  m_columns.clear();
  m_rowids.clear();
  m_deleted.clear();
  m_cached.reset();
  m_pos = 0;
}

bool CAdoRecordSet::ready() const {
  return m_open && m_connection != nullptr && m_connection->isOpen();
}

void CAdoRecordSet::skipDeleted() {
  while (m_pos < m_deleted.size() && m_deleted[m_pos]) ++m_pos;
}

bool CAdoRecordSet::moveFirst() {
  if (!ready()) return false;
  if (m_edit != Edit::None && !update()) return false;
  m_pos = 0;
  skipDeleted();
  return true;
}

bool CAdoRecordSet::moveNext() {
  if (!ready()) return false;
  if (m_edit != Edit::None && !update()) return false;
  if (m_pos >= m_deleted.size()) return false;
  ++m_pos;
  skipDeleted();
  return true;
}

bool CAdoRecordSet::isEnd() const {
  if (!m_open) return false;
  return m_pos >= m_deleted.size();
}

long CAdoRecordSet::recordCount() const {
  if (!m_open) return -1;
  return static_cast<long>(std::count(m_deleted.begin(), m_deleted.end(), false));
}

const CAdoRecordSet::Column* CAdoRecordSet::column(std::string_view field) const {
  for (const Column& c : m_columns)
    if (sameName(c.name, field)) return &c;
  return nullptr;
}

const CAdoRecordSet::Column* CAdoRecordSet::blobColumn(std::string_view field) const {
  const Column* c = column(field);
  return c != nullptr && c->blob ? c : nullptr;
}

bool CAdoRecordSet::currentRowid(int64_t& rowid) const {
  if (m_table.empty() || m_pos >= m_rowids.size() || m_deleted[m_pos]) return false;
  rowid = m_rowids[m_pos];
  return true;
}

bool CAdoRecordSet::getValue(std::string_view field, AdoValue& out) {
  out = AdoValue{};
  if (!ready() || isEnd()) return false;
  const Column* c = column(field);
  if (c == nullptr) return false;
  if (m_cached) {
    const Cached::Value& v = m_cached->rows[m_pos][size_t(c->index)];
    out.type = valueType(v.storage, c->declUpper, v.i);
    out.i = v.i;
    out.d = v.d;
    if (v.storage == SQLITE_TEXT) out.s = v.bytes;
    if (v.storage == SQLITE_BLOB) out.blobBytes = int64_t(v.bytes.size());
    if (out.type == AdoValue::Type::Boolean) out.i = v.i != 0;
    return true;
  }
  int64_t rowid = 0;
  if (!currentRowid(rowid)) return false;
  // Blob columns give only their type and length: the bytes stay where they are.
  const std::string col = AdoQuoteIdent(c->origin);
  const std::string sql = c->blob ? "SELECT typeof(" + col + "), length(" + col + ") FROM " +
                                        AdoQuoteIdent(c->database) + "." + AdoQuoteIdent(m_table) +
                                        " WHERE _rowid_ = ?"
                                  : "SELECT " + col + " FROM " + AdoQuoteIdent(c->database) + "." +
                                        AdoQuoteIdent(m_table) + " WHERE _rowid_ = ?";
  Statement stmt(m_connection->handle(), sql);
  if (!stmt) return fail(sqlite3_errcode(m_connection->handle()));
  sqlite3_bind_int64(stmt.get(), 1, rowid);
  const int rc = sqlite3_step(stmt.get());
  if (rc != SQLITE_ROW) return fail(rc);
  if (c->blob) {
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    if (type == "null")
      out.type = AdoValue::Type::Null;
    else if (type == "blob")
      out.type = AdoValue::Type::Blob;
    else {
      out.type = AdoValue::Type::Unknown;  // not binary data in a binary column
    }
    out.blobBytes = sqlite3_column_int64(stmt.get(), 1);
    return true;
  }
  const int storage = sqlite3_column_type(stmt.get(), 0);
  out.i = sqlite3_column_int64(stmt.get(), 0);
  out.d = sqlite3_column_double(stmt.get(), 0);
  out.type = valueType(storage, c->declUpper, out.i);
  if (storage == SQLITE_TEXT) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    out.s.assign(p != nullptr ? p : "", size_t(sqlite3_column_bytes(stmt.get(), 0)));
  }
  if (storage == SQLITE_BLOB) out.blobBytes = sqlite3_column_bytes(stmt.get(), 0);
  if (out.type == AdoValue::Type::Boolean) out.i = out.i != 0;
  if (out.type != AdoValue::Type::Date) out.d = storage == SQLITE_FLOAT ? out.d : 0;
  return true;
}

bool CAdoRecordSet::getText(std::string_view field, std::string& out) {
  out.clear();
  if (!m_open) {
    DbErrorReporter().report("数据库可能已经断开,\r\n请重新连接、然后重试.", "提示",
                             DbMessageIcon::Information);
    return false;
  }
  AdoValue v;
  if (!getValue(field, v)) return false;
  out = AdoValueText(v);
  return true;
}

bool CAdoRecordSet::getInt(std::string_view field, int32_t& out) {
  out = 0;
  AdoValue v;
  if (!getValue(field, v)) return false;
  return AdoValueInt(v, out);
}

bool CAdoRecordSet::getUint(std::string_view field, uint32_t& out) {
  out = 0;
  AdoValue v;
  if (!getValue(field, v)) return false;
  return AdoValueUint(v, out);
}

bool CAdoRecordSet::beginEdit() {
  if (m_edit != Edit::None) return true;
  int64_t rowid = 0;
  if (!ready() || !currentRowid(rowid)) return false;
  if (!m_connection->execute(std::string("SAVEPOINT ") + kEditSavepoint)) return false;
  m_edit = Edit::Change;
  return true;
}

bool CAdoRecordSet::addNew() {
  if (!ready() || m_table.empty()) return false;
  if (m_edit != Edit::None && !update()) return false;
  if (!m_connection->execute(std::string("SAVEPOINT ") + kEditSavepoint)) return false;
  const std::string target =
      AdoQuoteIdent(m_columns.front().database) + "." + AdoQuoteIdent(m_table);
  if (!m_connection->execute("INSERT INTO " + target + " DEFAULT VALUES")) {
    m_connection->execute(std::string("ROLLBACK TO ") + kEditSavepoint + "; RELEASE " +
                          kEditSavepoint);
    return false;
  }
  m_rowids.push_back(sqlite3_last_insert_rowid(m_connection->handle()));
  m_deleted.push_back(false);
  m_pos = m_rowids.size() - 1;
  m_edit = Edit::Add;
  return true;
}

void CAdoRecordSet::endEdit(bool commit) {
  if (!commit) {
    m_connection->execute(std::string("ROLLBACK TO ") + kEditSavepoint);
    m_connection->execute(std::string("RELEASE ") + kEditSavepoint);
    if (m_edit == Edit::Add && !m_rowids.empty()) {
      m_rowids.pop_back();
      m_deleted.pop_back();
      m_pos = m_rowids.size();
    }
  }
  m_edit = Edit::None;
}

bool CAdoRecordSet::update() {
  if (m_edit == Edit::None) return m_open;
  if (m_connection == nullptr || !m_connection->isOpen()) {
    m_edit = Edit::None;
    return false;
  }
  if (m_connection->execute(std::string("RELEASE ") + kEditSavepoint)) {
    m_edit = Edit::None;
    return true;
  }
  endEdit(false);
  return false;
}

bool CAdoRecordSet::cancelUpdate() {
  if (m_edit == Edit::None) return false;
  if (m_connection == nullptr || !m_connection->isOpen()) {
    m_edit = Edit::None;
    return false;
  }
  endEdit(false);
  return true;
}

bool CAdoRecordSet::deleteCurrent() {
  if (!ready() || m_table.empty()) return false;
  if (m_edit == Edit::Add) return cancelUpdate();  // the new row never existed
  if (m_edit == Edit::Change) cancelUpdate();
  int64_t rowid = 0;
  if (!currentRowid(rowid)) return false;
  if (!m_connection->execute("DELETE FROM " + AdoQuoteIdent(m_columns.front().database) + "." +
                                 AdoQuoteIdent(m_table) + " WHERE _rowid_ = ?",
                             {AdoParam(rowid)}))
    return false;
  if (sqlite3_changes(m_connection->handle()) == 0) return false;
  m_deleted[m_pos] = true;
  return true;
}

bool CAdoRecordSet::setField(std::string_view field, const AdoParam& value) {
  const Column* c = column(field);
  if (c == nullptr || m_table.empty() || !beginEdit()) return false;
  int64_t rowid = 0;
  currentRowid(rowid);
  return m_connection->execute("UPDATE " + AdoQuoteIdent(c->database) + "." +
                                   AdoQuoteIdent(m_table) + " SET " + AdoQuoteIdent(c->origin) +
                                   " = ? WHERE _rowid_ = ?",
                               {value, AdoParam(rowid)});
}

bool CAdoRecordSet::putInt(std::string_view field, int32_t v) {
  return setField(field, int64_t(v));
}
bool CAdoRecordSet::putUint(std::string_view field, uint32_t v) {
  return setField(field, int64_t(v));
}
bool CAdoRecordSet::putText(std::string_view field, std::string_view utf8) {
  return utf8.empty() ? setField(field, std::monostate{}) : setField(field, std::string(utf8));
}

bool CAdoRecordSet::setBlob(const Column& c, const void* bytes, size_t length) {
  return updateBlobCell(c, length == 0 ? nullptr : bytes, int64_t(length));
}

bool CAdoRecordSet::setZeroBlob(const Column& c, int64_t length) {
  return updateBlobCell(c, nullptr, length);
}

bool CAdoRecordSet::updateBlobCell(const Column& c, const void* bytes, int64_t length) {
  if (!beginEdit()) return false;
  int64_t rowid = 0;
  currentRowid(rowid);
  sqlite3* db = m_connection->handle();
  Statement stmt(db, "UPDATE " + AdoQuoteIdent(c.database) + "." + AdoQuoteIdent(m_table) +
                         " SET " + AdoQuoteIdent(c.origin) + " = ? WHERE _rowid_ = ?");
  if (!stmt) return fail(sqlite3_errcode(db));
  // Bound in place: the engine copies the caller's bytes once, into its pages.
  const int rc = bytes == nullptr ? sqlite3_bind_zeroblob64(stmt.get(), 1, sqlite3_uint64(length))
                                  : sqlite3_bind_blob64(stmt.get(), 1, bytes,
                                                        sqlite3_uint64(length), SQLITE_STATIC);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_bind_int64(stmt.get(), 2, rowid);
  const int step = sqlite3_step(stmt.get());
  return step == SQLITE_DONE ? true : fail(step);
}

bool CAdoRecordSet::openBlobHandle(const Column& c, bool write, sqlite3_blob** out) {
  *out = nullptr;
  int64_t rowid = 0;
  if (!currentRowid(rowid)) return false;
  const int rc = sqlite3_blob_open(m_connection->handle(), c.database.c_str(), m_table.c_str(),
                                   c.origin.c_str(), rowid, write ? 1 : 0, out);
  if (rc != SQLITE_OK) {
    sqlite3_blob_close(*out);
    *out = nullptr;
    return fail(rc);
  }
  return true;
}

bool CAdoRecordSet::writeBlob(std::string_view field, const void* bytes, size_t length) {
  if (!ready() || m_table.empty()) return false;
  const Column* c = blobColumn(field);
  if (c == nullptr || (bytes == nullptr && length != 0)) return false;
  if (m_edit != Edit::Add && length > kChunk && length < size_t(INT32_MAX)) {
    int changed = 0;
    if (writeChangedParts(*c, bytes, length, changed)) return true;
  }
  return setBlob(*c, bytes, length);
}

// A stored blob of the same length is rewritten in place, and only where it differs: saving
// a 6.5 MB block in which a few fields changed touches a few pages, not all of them.
bool CAdoRecordSet::writeChangedParts(const Column& c, const void* bytes, size_t length,
                                      int& changedParts) {
  changedParts = 0;
  if (blobSize(c.name) != int64_t(length)) return false;
  if (!beginEdit()) return false;
  sqlite3_blob* blob = nullptr;
  if (!openBlobHandle(c, true, &blob)) return false;
  constexpr size_t kPart = 1024;
  const auto* src = static_cast<const unsigned char*>(bytes);
  std::vector<unsigned char> stored(kChunk);
  bool ok = true;
  for (size_t at = 0; ok && at < length; at += kChunk) {
    const size_t n = std::min(kChunk, length - at);
    ok = sqlite3_blob_read(blob, stored.data(), int(n), int(at)) == SQLITE_OK;
    // Runs of differing parts are written as one piece.
    for (size_t p = 0; ok && p < n;) {
      if (std::memcmp(stored.data() + p, src + at + p, std::min(kPart, n - p)) == 0) {
        p += kPart;
        continue;
      }
      size_t q = p + kPart;
      while (q < n && std::memcmp(stored.data() + q, src + at + q, std::min(kPart, n - q)) != 0)
        q += kPart;
      q = std::min(q, n);
      ok = sqlite3_blob_write(blob, src + at + p, int(q - p), int(at + p)) == SQLITE_OK;
      ++changedParts;
      p = q;
    }
  }
  sqlite3_blob_close(blob);
  return ok;
}

bool CAdoRecordSet::writeBlobFromFile(std::string_view field, const std::string& path) {
  if (!ready() || m_table.empty()) return false;
  const Column* c = blobColumn(field);
  if (c == nullptr) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = false;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    if (st.st_size == 0) {
      ok = setBlob(*c, nullptr, 0);
    } else {
      // The file's pages are handed to the engine directly, without a copy in between.
      void* map = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (map != MAP_FAILED) {
        ok = setBlob(*c, map, size_t(st.st_size));
        munmap(map, size_t(st.st_size));
      }
    }
  }
  ::close(fd);
  return ok;
}

bool CAdoRecordSet::writeBlobFromStream(std::string_view field, std::istream& stream) {
  if (!ready() || m_table.empty()) return false;
  const Column* c = blobColumn(field);
  if (c == nullptr) return false;
  stream.clear();
  stream.seekg(0, std::ios::end);
  const std::streamoff size = stream.tellg();
  stream.seekg(0, std::ios::beg);
  if (size < 0 || !stream) {
    // Not seekable: read it all, then write once.
    stream.clear();
    std::string all((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    return setBlob(*c, all.data(), all.size());
  }
  if (!setZeroBlob(*c, size)) return false;
  sqlite3_blob* blob = nullptr;
  if (!openBlobHandle(*c, true, &blob)) return false;
  std::vector<char> chunk(kChunk);
  std::streamoff done = 0;
  bool ok = true;
  while (ok && done < size) {
    const auto want = static_cast<std::streamsize>(std::min<std::streamoff>(size - done, kChunk));
    stream.read(chunk.data(), want);
    if (stream.gcount() != want)
      ok = false;
    else
      ok = sqlite3_blob_write(blob, chunk.data(), int(want), int(done)) == SQLITE_OK;
    done += want;
  }
  sqlite3_blob_close(blob);
  return ok;
}

int64_t CAdoRecordSet::blobSize(std::string_view field) {
  if (!ready() || isEnd()) return -1;
  if (blobColumn(field) == nullptr) return -1;
  AdoValue v;
  if (!getValue(field, v)) return -1;
  if (v.type == AdoValue::Type::Null) return 0;
  return v.type == AdoValue::Type::Blob ? v.blobBytes : -1;
}

bool CAdoRecordSet::readBlob(std::string_view field, void* buffer, size_t capacity,
                             size_t* copied) {
  if (copied != nullptr) *copied = 0;
  if (!ready() || isEnd() || (buffer == nullptr && capacity != 0)) return false;
  const Column* c = blobColumn(field);
  if (c == nullptr) return false;
  if (m_cached) {
    const std::string& bytes = m_cached->rows[m_pos][size_t(c->index)].bytes;
    if (m_cached->rows[m_pos][size_t(c->index)].storage != SQLITE_BLOB) return false;
    const size_t n = std::min(capacity, bytes.size());
    std::memcpy(buffer, bytes.data(), n);
    if (copied != nullptr) *copied = n;
    return true;
  }
  sqlite3_blob* blob = nullptr;
  if (!openBlobHandle(*c, false, &blob)) return false;
  const size_t n = std::min(capacity, size_t(sqlite3_blob_bytes(blob)));
  const int rc = n == 0 ? SQLITE_OK : sqlite3_blob_read(blob, buffer, int(n), 0);
  sqlite3_blob_close(blob);
  if (rc != SQLITE_OK) return fail(rc);
  if (copied != nullptr) *copied = n;
  return true;
}

bool CAdoRecordSet::readBlobAt(std::string_view field, size_t offset, void* buffer, size_t length) {
  if (!ready() || isEnd() || m_cached || buffer == nullptr) return false;
  const Column* c = blobColumn(field);
  if (c == nullptr) return false;
  sqlite3_blob* blob = nullptr;
  if (!openBlobHandle(*c, false, &blob)) return false;
  const size_t size = size_t(sqlite3_blob_bytes(blob));
  const bool inside = offset <= size && length <= size - offset;
  const int rc = inside ? sqlite3_blob_read(blob, buffer, int(length), int(offset)) : SQLITE_RANGE;
  sqlite3_blob_close(blob);
  return rc == SQLITE_OK;
}

bool CAdoRecordSet::writeBlobAt(std::string_view field, size_t offset, const void* bytes,
                                size_t length) {
  if (!ready() || isEnd() || m_table.empty() || bytes == nullptr) return false;
  const Column* c = blobColumn(field);
  if (c == nullptr || !beginEdit()) return false;
  sqlite3_blob* blob = nullptr;
  if (!openBlobHandle(*c, true, &blob)) return false;
  const size_t size = size_t(sqlite3_blob_bytes(blob));
  const bool inside = offset <= size && length <= size - offset;
  const int rc = inside ? sqlite3_blob_write(blob, bytes, int(length), int(offset)) : SQLITE_RANGE;
  sqlite3_blob_close(blob);
  return rc == SQLITE_OK;
}

bool CAdoRecordSet::readBlobToStream(std::string_view field, std::ostream& stream) {
  if (!ready() || isEnd()) return false;
  const Column* c = blobColumn(field);
  if (c == nullptr) return false;
  if (m_cached) {
    const std::string& bytes = m_cached->rows[m_pos][size_t(c->index)].bytes;
    stream.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(stream);
  }
  if (blobSize(field) == 0) return true;
  sqlite3_blob* blob = nullptr;
  if (!openBlobHandle(*c, false, &blob)) return false;
  const int size = sqlite3_blob_bytes(blob);
  std::vector<char> chunk(kChunk);
  bool ok = true;
  for (int done = 0; ok && done < size;) {
    const int n = std::min<int>(size - done, int(kChunk));
    ok = sqlite3_blob_read(blob, chunk.data(), n, done) == SQLITE_OK;
    if (ok) ok = bool(stream.write(chunk.data(), n));
    done += n;
  }
  sqlite3_blob_close(blob);
  return ok;
}

bool CAdoRecordSet::readBlobToFile(std::string_view field, const std::string& path) {
  if (!ready() || isEnd()) return false;
  const Column* c = blobColumn(field);
  if (c == nullptr) return false;
  const int64_t size = blobSize(field);
  if (size < 0) return false;
  sqlite3_blob* blob = nullptr;
  if (size > 0 && !m_cached && !openBlobHandle(*c, false, &blob)) return false;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    sqlite3_blob_close(blob);
    return false;
  }
  bool ok = true;
  std::vector<char> chunk(kChunk);
  for (int64_t done = 0; ok && done < size;) {
    const int n = int(std::min<int64_t>(size - done, int64_t(kChunk)));
    const char* src = chunk.data();
    if (m_cached)
      src = m_cached->rows[m_pos][size_t(c->index)].bytes.data() + done;
    else
      ok = sqlite3_blob_read(blob, chunk.data(), n, int(done)) == SQLITE_OK;
    for (int w = 0; ok && w < n;) {
      const ssize_t k = ::pwrite(fd, src + w, size_t(n - w), off_t(done + w));
      if (k <= 0)
        ok = false;
      else
        w += int(k);
    }
    done += n;
  }
  if (ok) ok = ::ftruncate(fd, off_t(size)) == 0;  // a longer old file is cut to the value
  ::close(fd);
  sqlite3_blob_close(blob);
  return ok;
}
