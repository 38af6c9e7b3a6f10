#pragma once
// Operations on one agenda table (meeting agendas, sign-in items, vote items): rows keyed by
// the record's serial (column sSn), the whole record in one blob column.
//
// Serials are matched with the table's key collation (letter case ignored for ASCII, as the
// stored format has always done); load() then insists that the stored serial is exactly the
// one asked for. Serials are always bound as parameters, so any text is a plain key.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/MeetRecords.h"

class CAdoBase;

template <class Record>
class CAgendaTable {
 public:
  CAgendaTable(CAdoBase& base, const char* table, const char* blobColumn)
      : m_base(base), m_table(table), m_blob(blobColumn) {}

  int count();       // -1 on error
  bool moveFirst();  // false when the table cannot be opened
  bool moveNext();   // false at the end
  bool isEnd();
  bool readCurrent(Record& out);

  bool exists(std::u16string_view serial);
  bool exists(std::string_view serialUtf8);
  // True only when the row exists, its blob was read and its stored serial is exactly serial;
  // otherwise out is left untouched.
  bool load(std::u16string_view serial, Record& out);
  bool load(std::string_view serialUtf8, Record& out);
  // Writes the record into the row of its serial, adding the row when there is none. A record
  // without a serial is refused.
  bool save(const Record& record);
  // Deletes the first row with this serial; false when there is none.
  bool remove(std::u16string_view serial);
  bool remove(std::string_view serialUtf8);

  // Rows by their SN, for walks that write while they go (each write opens its own query).
  bool rowIds(std::vector<int64_t>& out);
  bool loadRow(int64_t sn, Record& out);  // a shorter blob fills only its prefix
  bool saveRow(int64_t sn, const Record& record);
  // A part of a row's record in place (offset and length inside the record), for updates of a
  // few fields of a large record. The hook does not run: the caller keeps what it tracks.
  bool readRowAt(int64_t sn, size_t offset, void* out, size_t length);
  bool writeRowAt(int64_t sn, size_t offset, const void* bytes, size_t length);

  // Called with the row's SN inside the savepoint of every write of a record, and with no
  // record before a row is deleted: what it writes elsewhere commits or rolls back with the row.
  using RowHook = std::function<bool(int64_t sn, const Record* record)>;
  void setRowHook(RowHook hook) { m_hook = std::move(hook); }

  const char* table() const { return m_table; }
  const char* blobColumn() const { return m_blob; }

 private:
  bool openSerial(std::u16string_view serial);
  bool openRow(int64_t sn);
  // The blob of the current row := record, with the hook, then committed.
  bool writeCurrent(const Record& record);

  CAdoBase& m_base;
  const char* m_table;
  const char* m_blob;
  RowHook m_hook;
};

using CMeetTable = CAgendaTable<_tagMeetAgendar>;
using CSignTable = CAgendaTable<_tagSignAgendar>;
using CVoteTable = CAgendaTable<_tagVoteAgendar>;

extern template class CAgendaTable<_tagMeetAgendar>;
extern template class CAgendaTable<_tagSignAgendar>;
extern template class CAgendaTable<_tagVoteAgendar>;
