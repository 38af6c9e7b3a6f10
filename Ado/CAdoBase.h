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

  // Creates the file when missing, connects with password(). On failure reports
  // "ConnectAccess error" / "access data error" and returns false.
  bool connect(const std::string& path, long options = kAdoDefaultOptions);
  void close();
  bool isConnected() const { return m_recordset != nullptr; }

  bool execute(std::string_view commandText, const AdoParams& params = {});
  bool open(std::string_view query, const AdoParams& params = {});
  bool addNew();
  bool moveFirst();
  bool moveNext();
  long recordCount();
  bool update();
  CAdoRecordSet* recordset() { return m_recordset.get(); }
  CAdoConnection* connection() { return m_connection.get(); }
  // Opens the rows of table whose field equals value and reads that field; true when found.
  bool findText(std::string_view table, std::string_view field, std::string_view value,
                std::string* found = nullptr);
  bool tableExists(std::string_view table);

  bool beginTrans();
  bool commitTrans();
  bool rollbackTrans();

  // A consistent copy of the open database at path, same format and password. The copy is
  // built beside the target and renamed over it, so a failure leaves the target as it was.
  bool backupTo(const std::string& path);
  // The same, keyed with another password (an empty one gives a plain copy).
  bool backupTo(const std::string& path, const std::string& password);

  // The password used by connect; starts as DefaultPassword().
  void setPassword(std::string password) { m_password = std::move(password); }
  const std::string& password() const { return m_password; }

  // The program's database password setting (default "rbtpW3$!%"), used by every new CAdoBase.
  static std::string DefaultPassword();
  static void SetDefaultPassword(std::string password);
  // "<tmp>/Zel123/" with a trailing '/', created (mode 0700) when missing.
  static std::string TempFolder();

 private:
  std::unique_ptr<CAdoConnection> m_connection;
  std::unique_ptr<CAdoRecordSet> m_recordset;
  std::string m_password;
};

constexpr char kDefaultDatabasePassword[] = "rbtpW3$!%";
