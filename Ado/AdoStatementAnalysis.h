#pragma once
// What the recordset reads from a statement before it runs it: the shape of the query, the
// value type of a stored value, column names and declared types. Internal to Ado/.
#include <cstdint>
#include <string>
#include <string_view>

#include "Ado/AdoValue.h"
#include "Ado/SqlCipher.h"

std::string AdoUpper(std::string_view s);
// Column names compare without regard to ASCII case.
bool AdoSameName(std::string_view a, std::string_view b);
// Whether a declared type (upper case) holds binary data.
bool AdoIsBlobDecl(const std::string& declUpper);
// The value type a stored value has, judged by its storage class and its column's declared type.
AdoValue::Type AdoValueType(int storage, const std::string& declUpper, int64_t i);

// Where the select list ends and the row source begins, and whether the query is a plain
// selection of rows of one table (so its rows can be addressed by row id).
struct AdoQueryShape {
  size_t fromPos = std::string::npos;
  bool plainRows = false;
};

AdoQueryShape AdoAnalyseQuery(const std::string& q);

// A prepared statement, finalized when it goes; false when the SQL did not prepare.
class AdoStatement {
public:
  AdoStatement(sqlite3* db, const std::string& sql) {
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &m_stmt, nullptr) != SQLITE_OK) {
      sqlite3_finalize(m_stmt);
      m_stmt = nullptr;
    }
  }
  ~AdoStatement() { sqlite3_finalize(m_stmt); }
  AdoStatement(const AdoStatement&) = delete;
  AdoStatement& operator=(const AdoStatement&) = delete;
  sqlite3_stmt* get() const { return m_stmt; }
  explicit operator bool() const { return m_stmt != nullptr; }

private:
  sqlite3_stmt* m_stmt = nullptr;
};
