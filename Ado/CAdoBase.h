#pragma once
// A database object: one connection and one recordset that every operation shares. It creates
// a missing database file (encrypted with the configured password; an empty password gives a
// plain file), connects with that password and reports connect failures to the operator.
#include <string>
#include <string_view>
#include <memory>

#include "Ado/AdoValue.h"
#include "Ado/CAdoConnection.h"
#include "Ado/CAdoRecordSet.h"

class CAdoBase {
 public:
  // Prepares the temporary folder; with a path, connects.
  explicit CAdoBase(const std::string& path = {});
  ~CAdoBase();
  CAdoBase(const CAdoBase&) = delete;
  CAdoBase& operator=(const CAdoBase&) = delete;

  // Creates the file when missing, connects with Password(). On failure reports
  // "ConnectAccess error" / "access data error" and returns false.
  bool Connect(const std::string& path, long options = kAdoDefaultOptions);
  // The engine's result code of the last failed Connect (0 after a good one): a damaged file
  // (SQLITE_CORRUPT) tells itself from one that is no database or has another key.
  int ConnectError() const { return connectError_; }
  void Close();
  bool IsConnected() const { return recordset_ != nullptr; }

  bool Execute(std::string_view commandText, const AdoParams& params = {});
  bool Open(std::string_view query, const AdoParams& params = {});
  bool AddNew();
  bool MoveFirst();
  bool MoveNext();
  long RecordCount();
  bool Update();
  CAdoRecordSet* Recordset() { return recordset_.get(); }
  CAdoConnection* Connection() { return connection_.get(); }
  // Opens the rows of table whose field equals value and reads that field; true when found.
  bool FindText(std::string_view table, std::string_view field, std::string_view value,
                std::string* found = nullptr);
  bool TableExists(std::string_view table);

  bool BeginTrans();
  bool CommitTrans();
  bool RollbackTrans();

  // A consistent copy of the open database at path, same format and password. The copy is
  // built beside the target and renamed over it, so a failure leaves the target as it was.
  bool BackupTo(const std::string& path);
  // The same, keyed with another password (an empty one gives a plain copy).
  bool BackupTo(const std::string& path, const std::string& password);

  // The password used by connect; starts as DefaultPassword().
  void SetPassword(std::string password) { password_ = std::move(password); }
  const std::string& Password() const { return password_; }

  // The program's database password setting (default "rbtpW3$!%"), used by every new CAdoBase.
  static std::string DefaultPassword();
  static void SetDefaultPassword(std::string password);
  // "<tmp>/Zel123/" with a trailing '/', created (mode 0700) when missing.
  static std::string TempFolder();

 private:
  std::unique_ptr<CAdoConnection> connection_;
  int connectError_ = 0;
  std::unique_ptr<CAdoRecordSet> recordset_;
  std::string password_;
};

constexpr char kDefaultDatabasePassword[] = "rbtpW3$!%";
