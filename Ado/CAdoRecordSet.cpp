/*
 * Runs a query and offers its rows for moving, reading and, where possible, editing. Open picks
 * one of two modes: a plain selection from one table keeps just the row ids and reads values from
 * the table on demand, while other queries are copied into memory and cannot be edited. A
 * non-empty table_ marks the first mode. An edit lives inside a savepoint, from BeginEdit or
 * AddNew until Update releases it or CancelUpdate rolls it back. In both modes deleted_ holds one
 * flag per row and pos_ indexes it, so rowids_ or the cached rows must keep the same length.
 */
#include "Ado/CAdoRecordSet.h"

#include <algorithm>
#include <cstring>

#include "Ado/CAdoConnection.h"
#include "Ado/CAdoRecordSetRows.h"
#include "Ado/CAdoStatement.h"
#include "Ado/IDbErrorReporter.h"
#include "Ado/QueryShape.h"
#include "Ado/SqlCipher.h"

// Defined beside the connection and declared here by hand, so the two signatures have to be
// changed together.
bool AdoBindParams(sqlite3_stmt* stmt, const AdoParams& params);

namespace {

constexpr const char* kEditSavepoint = "zel_rs_edit";

}  // namespace

CAdoRecordSet::CAdoRecordSet() = default;
// Closing may roll back an edit through connection_, so the connection has to outlive the
// recordset.
CAdoRecordSet::~CAdoRecordSet() { Close(); }

// Returns false so callers can write "return Fail(rc)". Call it straight after the failing step,
// because the next SQLite call may replace the message.
bool CAdoRecordSet::Fail(int code) {
  if (connection_ != nullptr && connection_->Handle() != nullptr)
    connection_->NoteError(code, sqlite3_errmsg(connection_->Handle()));
  return false;
}

bool CAdoRecordSet::Open(std::string_view query, const AdoParams& params) {
  // An empty query runs the previous one again with its own parameters; params is ignored in that
  // case.
  if (!query.empty()) {
    query_ = std::string(query);
    params_ = params;
  }
  // Rolls back a pending edit. Call Update() first if the changes are to be kept.
  Close();
  if (connection_ == nullptr || !connection_->IsOpen() || query_.empty()) return false;
  sqlite3* db = connection_->Handle();

  CAdoStatement stmt(db, query_);
  if (!stmt) return Fail(sqlite3_errcode(db));
  // INSERT, UPDATE and the like are refused without running and without an entry in the error
  // list.
  if (!sqlite3_stmt_readonly(stmt.Get())) return false;  // a recordset is a query
  if (!AdoBindParams(stmt.Get(), params_)) return Fail(SQLITE_RANGE);

  // Columns, and whether they all come from one table.
  const int n = sqlite3_column_count(stmt.Get());
  std::string table;
  bool oneTable = n > 0;
  for (int i = 0; i < n; ++i) {
    Column c;
    c.name = sqlite3_column_name(stmt.Get(), i) ? sqlite3_column_name(stmt.Get(), i) : "";
    // Expressions such as count(*) have no table or origin name, and one of them is enough to make
    // the result a copy.
    const char* t = sqlite3_column_table_name(stmt.Get(), i);
    const char* o = sqlite3_column_origin_name(stmt.Get(), i);
    const char* d = sqlite3_column_database_name(stmt.Get(), i);
    const char* decl = sqlite3_column_decltype(stmt.Get(), i);
    c.origin = o ? o : "";
    c.database = d ? d : "main";
    // Upper case is settled once here, as the type checks expect it.
    c.declUpper = UpperAscii(decl ? decl : "");
    c.blob = IsBlobDecl(c.declUpper);
    c.index = i;
    if (t == nullptr || c.origin.empty())
      oneTable = false;
    else if (table.empty())
      table = t;
    else if (table != t)
      oneTable = false;
    columns_.push_back(std::move(c));
  }
  // Equal table names can come from different attached databases, so the database has to match as
  // well.
  for (size_t i = 1; oneTable && i < columns_.size(); ++i)
    if (columns_[i].database != columns_[0].database) oneTable = false;

  const QueryShape shape = AnalyseQuery(query_);
  // For example, "SELECT a FROM t WHERE b = ?" also runs as "SELECT _rowid_ FROM t WHERE b = ?",
  // which keeps filter and order. If that does not prepare, as with a WITHOUT ROWID table, or the
  // placeholder counts differ, the copy below is used.
  if (oneTable && shape.plainRows) {
    // The same rows, addressed by row id; values are read from the table when asked.
    CAdoStatement ids(db, "SELECT _rowid_ " + query_.substr(shape.fromPos));
    if (ids &&
        sqlite3_bind_parameter_count(ids.Get()) == sqlite3_bind_parameter_count(stmt.Get()) &&
        AdoBindParams(ids.Get(), params_)) {
      int rc;
      while ((rc = sqlite3_step(ids.Get())) == SQLITE_ROW)
        rowids_.push_back(sqlite3_column_int64(ids.Get(), 0));
      // A list broken off by an error is thrown away, so callers never see part of a result as the
      // whole.
      if (rc != SQLITE_DONE) {
        rowids_.clear();
        columns_.clear();
        return Fail(rc);
      }
      // The set of rows is fixed from now on: rows added elsewhere do not appear until the next
      // Open.
      table_ = table;
      deleted_.assign(rowids_.size(), false);
      open_ = true;
      pos_ = 0;
      return true;
    }
  }

  // Anything else: a read-only copy of the result.
  cached_ = std::make_unique<Cached>();
  int rc;
  while ((rc = sqlite3_step(stmt.Get())) == SQLITE_ROW) {
    std::vector<Cached::Value> row(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      Cached::Value& v = row[static_cast<size_t>(i)];
      // The type is asked before a value is fetched, since fetching may convert it and make the
      // type undefined.
      v.storage = sqlite3_column_type(stmt.Get(), i);
      if (v.storage == SQLITE_INTEGER)
        v.i = sqlite3_column_int64(stmt.Get(), i);
      else if (v.storage == SQLITE_FLOAT)
        v.d = sqlite3_column_double(stmt.Get(), i);
      else if (v.storage == SQLITE_TEXT || v.storage == SQLITE_BLOB) {
        const void* p = v.storage == SQLITE_TEXT
                            ? static_cast<const void*>(sqlite3_column_text(stmt.Get(), i))
                            : sqlite3_column_blob(stmt.Get(), i);
        // The length comes after the pointer: sqlite3_column_text may convert the value, and the
        // byte count must describe the converted form.
        const int bytes = sqlite3_column_bytes(stmt.Get(), i);
        if (p != nullptr && bytes > 0) v.bytes.assign(static_cast<const char*>(p), size_t(bytes));
      }
      // An expression has no declared type, so a binary value in any row marks its column as
      // binary.
      if (v.storage == SQLITE_BLOB) columns_[size_t(i)].blob = true;
    }
    cached_->rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) {
    cached_.reset();
    columns_.clear();
    return Fail(rc);
  }
  deleted_.assign(cached_->rows.size(), false);
  open_ = true;
  pos_ = 0;
  return true;
}

void CAdoRecordSet::Close() {
  // Must precede the clearing, because undoing an added row still works on rowids_ and deleted_.
  // The query text and parameters survive for a later re-open.
  if (edit_ != Edit::None) CancelUpdate();
  open_ = false;
  table_.clear();
  columns_.clear();
  rowids_.clear();
  deleted_.clear();
  cached_.reset();
  pos_ = 0;
}

bool CAdoRecordSet::Ready() const {
  return open_ && connection_ != nullptr && connection_->IsOpen();
}

void CAdoRecordSet::SkipDeleted() {
  while (pos_ < deleted_.size() && deleted_[pos_]) ++pos_;
}

bool CAdoRecordSet::MoveFirst() {
  if (!Ready()) return false;
  // Moving saves a pending edit first; if saving fails, the move is refused.
  if (edit_ != Edit::None && !Update()) return false;
  pos_ = 0;
  SkipDeleted();
  // True does not promise a row: an empty result succeeds as well, so check IsEnd() next.
  return true;
}

bool CAdoRecordSet::MoveNext() {
  if (!Ready()) return false;
  if (edit_ != Edit::None && !Update()) return false;
  // Stepping off the last row still returns true and only the call after that returns false. With
  // two rows the results are true, true, false, so loops should test IsEnd().
  if (pos_ >= deleted_.size()) return false;
  ++pos_;
  SkipDeleted();
  return true;
}

bool CAdoRecordSet::IsEnd() const {
  // A closed recordset is not "at the end"; check the result of Open before looping on this.
  if (!open_) return false;
  return pos_ >= deleted_.size();
}

long CAdoRecordSet::RecordCount() const {
  if (!open_) return -1;
  // A row being added is counted at once, and a deleted one no longer.
  return static_cast<long>(std::count(deleted_.begin(), deleted_.end(), false));
}

// With duplicate names, as from a join, the first column wins. The pointer is into columns_ and
// lasts until the next Close or Open.
const CAdoRecordSet::Column* CAdoRecordSet::FindColumn(std::string_view field) const {
  for (const Column& c : columns_)
    if (SameFieldName(c.name, field)) return &c;
  return nullptr;
}

const CAdoRecordSet::Column* CAdoRecordSet::BlobColumn(std::string_view field) const {
  const Column* c = FindColumn(field);
  return c != nullptr && c->blob ? c : nullptr;
}

bool CAdoRecordSet::CurrentRowid(int64_t& rowid) const {
  // False for copied results, past the end, and on a row just deleted, where pos_ remains until
  // the next move.
  if (table_.empty() || pos_ >= rowids_.size() || deleted_[pos_]) return false;
  rowid = rowids_[pos_];
  return true;
}

bool CAdoRecordSet::GetValue(std::string_view field, AdoValue& out) {
  out = AdoValue{};
  if (!Ready() || IsEnd()) return false;
  const Column* c = FindColumn(field);
  if (c == nullptr) return false;
  if (cached_) {
    const Cached::Value& v = cached_->rows[pos_][size_t(c->index)];
    // The type is judged from the raw integer; only afterwards is a Boolean reduced to 0 or 1, so
    // a stored -1 reads as 1.
    out.type = StoredValueType(v.storage, c->declUpper, v.i);
    out.i = v.i;
    out.d = v.d;
    if (v.storage == SQLITE_TEXT) out.s = v.bytes;
    if (v.storage == SQLITE_BLOB) out.blobBytes = int64_t(v.bytes.size());
    if (out.type == AdoValue::Type::Boolean) out.i = v.i != 0;
    return true;
  }
  int64_t rowid = 0;
  if (!CurrentRowid(rowid)) return false;
  // Blob columns give only their type and length: the bytes stay where they are.
  const std::string col = AdoQuoteIdent(c->origin);
  // The origin is the table's own column name: with "SELECT a AS b FROM t", field b is read from
  // column a. Reading the table afresh also shows changes of the pending edit.
  const std::string sql = c->blob ? "SELECT typeof(" + col + "), length(" + col + ") FROM " +
                                        AdoQuoteIdent(c->database) + "." + AdoQuoteIdent(table_) +
                                        " WHERE _rowid_ = ?"
                                  : "SELECT " + col + " FROM " + AdoQuoteIdent(c->database) + "." +
                                        AdoQuoteIdent(table_) + " WHERE _rowid_ = ?";
  CAdoStatement stmt(connection_->Handle(), sql);
  if (!stmt) return Fail(sqlite3_errcode(connection_->Handle()));
  sqlite3_bind_int64(stmt.Get(), 1, rowid);
  const int rc = sqlite3_step(stmt.Get());
  // No row means it has been deleted since Open, which is reported as a failure.
  if (rc != SQLITE_ROW) return Fail(rc);
  if (c->blob) {
    const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(stmt.Get(), 0));
    if (type == "null")
      out.type = AdoValue::Type::Null;
    else if (type == "blob")
      out.type = AdoValue::Type::Blob;
    else {
      out.type = AdoValue::Type::Unknown;  // not binary data in a binary column
    }
    // NULL has no length and gives 0 here.
    out.blobBytes = sqlite3_column_int64(stmt.Get(), 1);
    return true;
  }
  // Asked before the conversions below, after which SQLite leaves the type undefined.
  const int storage = sqlite3_column_type(stmt.Get(), 0);
  out.i = sqlite3_column_int64(stmt.Get(), 0);
  out.d = sqlite3_column_double(stmt.Get(), 0);
  out.type = StoredValueType(storage, c->declUpper, out.i);
  if (storage == SQLITE_TEXT) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt.Get(), 0));
    // Assigning with an explicit length keeps text that contains zero bytes whole.
    out.s.assign(p != nullptr ? p : "", size_t(sqlite3_column_bytes(stmt.Get(), 0)));
  }
  if (storage == SQLITE_BLOB) out.blobBytes = sqlite3_column_bytes(stmt.Get(), 0);
  if (out.type == AdoValue::Type::Boolean) out.i = out.i != 0;
  // SQLite converts any value to double on request, so d is cleared unless a real was stored.
  // Dates keep it, which lets a whole day number stored as an integer work.
  if (out.type != AdoValue::Type::Date) out.d = storage == SQLITE_FLOAT ? out.d : 0;
  return true;
}

bool CAdoRecordSet::GetText(std::string_view field, std::string& out) {
  out.clear();
  // Only a closed recordset alerts the operator; an unknown field or the end of the rows just
  // gives false and empty text.
  if (!open_) {
    DbErrorReporter().Report("数据库可能已经断开,\r\n请重新连接、然后重试.", "提示",
                             DbMessageIcon::Information);
    return false;
  }
  AdoValue v;
  if (!GetValue(field, v)) return false;
  out = AdoValueText(v);
  return true;
}

bool CAdoRecordSet::GetInt(std::string_view field, int32_t& out) {
  out = 0;
  AdoValue v;
  if (!GetValue(field, v)) return false;
  return AdoValueInt(v, out);
}

// Stricter than GetInt: a double of 3.0 gives false and 0 here, while GetInt returns 3.
bool CAdoRecordSet::GetUint(std::string_view field, uint32_t& out) {
  out = 0;
  AdoValue v;
  if (!GetValue(field, v)) return false;
  return AdoValueUint(v, out);
}

bool CAdoRecordSet::BeginEdit() {
  // Later field changes join the open edit, including one begun by AddNew, so they are saved or
  // undone together.
  if (edit_ != Edit::None) return true;
  int64_t rowid = 0;
  if (!Ready() || !CurrentRowid(rowid)) return false;
  if (!connection_->Execute(std::string("SAVEPOINT ") + kEditSavepoint)) return false;
  edit_ = Edit::Change;
  return true;
}

bool CAdoRecordSet::AddNew() {
  if (!Ready() || table_.empty()) return false;
  // The previous edit is saved first, since only one can be pending.
  if (edit_ != Edit::None && !Update()) return false;
  if (!connection_->Execute(std::string("SAVEPOINT ") + kEditSavepoint)) return false;
  const std::string target = AdoQuoteIdent(columns_.front().database) + "." + AdoQuoteIdent(table_);
  // The row is inserted with defaults at once, so that it has a row id for the Put calls to
  // address. A required column without a default makes this fail.
  if (!connection_->Execute("INSERT INTO " + target + " DEFAULT VALUES")) {
    // ROLLBACK TO undoes the changes but leaves the savepoint in place; RELEASE is what removes
    // it.
    connection_->Execute(std::string("ROLLBACK TO ") + kEditSavepoint + "; RELEASE " +
                         kEditSavepoint);
    return false;
  }
  // Has to follow the insert directly, as another insert on this connection would change the
  // value.
  rowids_.push_back(sqlite3_last_insert_rowid(connection_->Handle()));
  deleted_.push_back(false);
  // The new row stands last, whatever the query's order or filter says.
  pos_ = rowids_.size() - 1;
  edit_ = Edit::Add;
  return true;
}

void CAdoRecordSet::EndEdit(bool commit) {
  if (!commit) {
    connection_->Execute(std::string("ROLLBACK TO ") + kEditSavepoint);
    connection_->Execute(std::string("RELEASE ") + kEditSavepoint);
    // An added row is always the last entry, so popping one from each list restores them. The
    // position then lies past the end, whereas undoing a change keeps it.
    if (edit_ == Edit::Add && !rowids_.empty()) {
      rowids_.pop_back();
      deleted_.pop_back();
      pos_ = rowids_.size();
    }
  }
  edit_ = Edit::None;
}

bool CAdoRecordSet::Update() {
  // With nothing pending this succeeds as long as the recordset is open.
  if (edit_ == Edit::None) return open_;
  // SQLite rolls back unfinished work when a connection closes, so only the flag is left to reset.
  if (connection_ == nullptr || !connection_->IsOpen()) {
    edit_ = Edit::None;
    return false;
  }
  // Outside a transaction the release commits to the file. Inside BeginTrans it merely joins the
  // outer transaction, and a later RollbackTrans still undoes it.
  if (connection_->Execute(std::string("RELEASE ") + kEditSavepoint)) {
    edit_ = Edit::None;
    return true;
  }
  // A failed release leaves the savepoint open, so the edit is rolled back and its values are
  // lost.
  EndEdit(false);
  return false;
}

bool CAdoRecordSet::CancelUpdate() {
  if (edit_ == Edit::None) return false;
  if (connection_ == nullptr || !connection_->IsOpen()) {
    edit_ = Edit::None;
    return false;
  }
  EndEdit(false);
  return true;
}

bool CAdoRecordSet::DeleteCurrent() {
  if (!Ready() || table_.empty()) return false;
  if (edit_ == Edit::Add) return CancelUpdate();  // the new row never existed
  // Field changes not yet saved are dropped, as the row is going anyway.
  if (edit_ == Edit::Change) CancelUpdate();
  int64_t rowid = 0;
  if (!CurrentRowid(rowid)) return false;
  if (!connection_->Execute("DELETE FROM " + AdoQuoteIdent(columns_.front().database) + "." +
                                AdoQuoteIdent(table_) + " WHERE _rowid_ = ?",
                            {AdoParam(rowid)}))
    return false;
  // The statement also succeeds when the row is already gone; only the change count tells.
  if (sqlite3_changes(connection_->Handle()) == 0) return false;
  // Flagged, not erased, so indexes stay aligned. Deleting the second of rows 10, 20, 30 leaves a
  // count of 2, and MoveNext goes on to 30.
  deleted_[pos_] = true;
  return true;
}

// Writes to the table immediately, inside the edit's savepoint, which the first call opens. If one
// field fails, the edit stays pending with the earlier fields in it, and the caller chooses
// between Update and CancelUpdate.
bool CAdoRecordSet::SetField(std::string_view field, const AdoParam& value) {
  const Column* c = FindColumn(field);
  if (c == nullptr || table_.empty() || !BeginEdit()) return false;
  int64_t rowid = 0;
  CurrentRowid(rowid);
  return connection_->Execute("UPDATE " + AdoQuoteIdent(c->database) + "." + AdoQuoteIdent(table_) +
                                  " SET " + AdoQuoteIdent(c->origin) + " = ? WHERE _rowid_ = ?",
                              {value, AdoParam(rowid)});
}

bool CAdoRecordSet::PutInt(std::string_view field, int32_t v) {
  return SetField(field, int64_t(v));
}
// Widening to 64 bits keeps large values positive: 4294967295 is stored as such and not as -1.
bool CAdoRecordSet::PutUint(std::string_view field, uint32_t v) {
  return SetField(field, int64_t(v));
}
// Empty text is stored as NULL, which GetText returns as an empty string again. A NOT NULL column
// therefore refuses it.
bool CAdoRecordSet::PutText(std::string_view field, std::string_view utf8) {
  return utf8.empty() ? SetField(field, std::monostate{}) : SetField(field, std::string(utf8));
}
