#pragma once
// The recordset's column and copied-row records, shared by its cursor and its blob I/O.
#include <cstdint>
#include <string>
#include <vector>

#include "Ado/CAdoRecordSet.h"
#include "Ado/SqlCipher.h"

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
