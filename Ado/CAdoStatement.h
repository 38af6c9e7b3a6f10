#pragma once
// A prepared statement that finalizes itself; false when the text did not prepare.
#include <string>

#include "Ado/SqlCipher.h"

class CAdoStatement {
 public:
  CAdoStatement(sqlite3* db, const std::string& sql) {
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK) {
      sqlite3_finalize(stmt_);
      stmt_ = nullptr;
    }
  }
  ~CAdoStatement() { sqlite3_finalize(stmt_); }
  CAdoStatement(const CAdoStatement&) = delete;
  CAdoStatement& operator=(const CAdoStatement&) = delete;
  sqlite3_stmt* Get() const { return stmt_; }
  explicit operator bool() const { return stmt_ != nullptr; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};
