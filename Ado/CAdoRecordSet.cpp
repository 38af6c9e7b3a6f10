#include "Ado/CAdoRecordSet.h"

#include <algorithm>
#include <cstring>

#include "Ado/CAdoConnection.h"
#include "Ado/CAdoRecordSetRows.h"
#include "Ado/CAdoStatement.h"
#include "Ado/IDbErrorReporter.h"
#include "Ado/QueryShape.h"
#include "Ado/SqlCipher.h"

bool AdoBindParams(sqlite3_stmt* stmt, const AdoParams& params);

namespace {

constexpr const char* kEditSavepoint = "zel_rs_edit";

}  // namespace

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

  CAdoStatement stmt(db, m_query);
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
    c.declUpper = UpperAscii(decl ? decl : "");
    c.blob = IsBlobDecl(c.declUpper);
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

  const QueryShape shape = AnalyseQuery(m_query);
  if (oneTable && shape.plainRows) {
    // The same rows, addressed by row id; values are read from the table when asked.
    CAdoStatement ids(db, "SELECT _rowid_ " + m_query.substr(shape.fromPos));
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
    if (SameFieldName(c.name, field)) return &c;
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
    out.type = StoredValueType(v.storage, c->declUpper, v.i);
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
  CAdoStatement stmt(m_connection->handle(), sql);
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
  out.type = StoredValueType(storage, c->declUpper, out.i);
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
