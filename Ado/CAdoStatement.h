#pragma once
// A prepared statement that finalizes itself; false when the text did not prepare.
#include <string>

#include "Ado/SqlCipher.h"

class CAdoStatement {
 public:
  CAdoStatement(sqlite3* db, const std::string& sql) {
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &m_stmt, nullptr) !=
        SQLITE_OK) {
      sqlite3_finalize(m_stmt);
      m_stmt = nullptr;
    }
  }
  ~CAdoStatement() { sqlite3_finalize(m_stmt); }
  CAdoStatement(const CAdoStatement&) = delete;
  CAdoStatement& operator=(const CAdoStatement&) = delete;
  sqlite3_stmt* get() const { return m_stmt; }
  explicit operator bool() const { return m_stmt != nullptr; }

 private:
  sqlite3_stmt* m_stmt = nullptr;
};
