#pragma once
// One connection to a database file (SQLCipher). The connection string names the file and the
// password: "Provider=SQLCipher;Data Source=<path>;" followed, for a non-empty password, by
// "User ID=Admin;Database Password=<password>;". A value holding ';' or '"' is written in
// double quotes with '"' doubled.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Ado/AdoValue.h"

struct sqlite3;

// Open options (bit set); -1 means the default: read and write an existing file.
constexpr long kAdoDefaultOptions = -1;
constexpr long kAdoReadOnly = 0x1;
constexpr long kAdoQuiet = 0x2;   // report nothing (probing a file the operator chose)
constexpr long kAdoCreate = 0x4;  // create a missing file (keyed with the password)

class CAdoConnection {
 public:
  CAdoConnection() = default;
  ~CAdoConnection();
  CAdoConnection(const CAdoConnection&) = delete;
  CAdoConnection& operator=(const CAdoConnection&) = delete;

  // An empty string re-opens with the stored one; an empty stored string fails. Reports a
  // failure through the error reporter.
  bool Open(std::string_view connectionString = {}, long options = kAdoDefaultOptions);
  bool IsOpen() const { return db_ != nullptr; }
  void Close();
  // Runs the text (one or more statements); parameters bind to the first statement only.
  bool Execute(std::string_view commandText, const AdoParams& params = {});
  bool ConnectAccess(const std::string& path, const std::string& password,
                     long options = kAdoDefaultOptions);

  // One entry per error: "Description: %s\r\nState: %s, Native: %d, Source: %s\r\n".
  std::string ErrorList() const;
  // The engine's result code of the last error (0: none).
  int LastErrorCode() const { return errors_.empty() ? 0 : errors_.back().native; }
  const std::string& ConnectionString() const { return connectionString_; }
  sqlite3* Handle() const { return db_; }

  static std::string BuildConnectionString(const std::string& path, const std::string& password);
  // Splits a connection string into its path and password; false when it names no file.
  static bool ParseConnectionString(std::string_view text, std::string& path,
                                    std::string& password);

  // Records the handle's current error in the error list (used by the recordset as well).
  void NoteError(int code, const std::string& description);

 private:
  struct Error {
    std::string description;
    std::string state;
    int native = 0;
  };
  sqlite3* db_ = nullptr;
  std::string connectionString_;
  std::vector<Error> errors_;
};
