#pragma once
// Operations on one agenda table (meeting agendas, sign-in items, vote items): rows keyed by
// the record's serial (column sSn), the whole record in one blob column.
//
// Serials are matched with the table's key collation (letter case ignored for ASCII, as the
// stored format has always done); Load() then insists that the stored serial is exactly the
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
      : base_(base), table_(table), blob_(blobColumn) {}

  int Count();       // -1 on error
  bool MoveFirst();  // false when the table cannot be opened
  bool MoveNext();   // false at the end
  bool IsEnd();
  bool ReadCurrent(Record& out);

  bool Exists(std::u16string_view serial);
  bool Exists(std::string_view serialUtf8);
  // True only when the row exists, its blob was read and its stored serial is exactly serial;
  // otherwise out is left untouched.
  bool Load(std::u16string_view serial, Record& out);
  bool Load(std::string_view serialUtf8, Record& out);
  // Writes the record into the row of its serial, adding the row when there is none. A record
  // without a serial is refused.
  bool Save(const Record& record);
  // Deletes the first row with this serial; false when there is none.
  bool Remove(std::u16string_view serial);
  bool Remove(std::string_view serialUtf8);

  // Rows by their SN, for walks that write while they go (each write opens its own query).
  bool RowIds(std::vector<int64_t>& out);
  bool LoadRow(int64_t sn, Record& out);  // a shorter blob fills only its prefix
  bool SaveRow(int64_t sn, const Record& record);
  // A part of a row's record in place (offset and length inside the record), for updates of a
  // few fields of a large record. The hook does not run: the caller keeps what it tracks.
  bool ReadRowAt(int64_t sn, size_t offset, void* out, size_t length);
  bool WriteRowAt(int64_t sn, size_t offset, const void* bytes, size_t length);

  // Called with the row's SN inside the savepoint of every write of a record, and with no
  // record before a row is deleted: what it writes elsewhere commits or rolls back with the row.
  using RowHook = std::function<bool(int64_t sn, const Record* record)>;
  void SetRowHook(RowHook hook) { hook_ = std::move(hook); }

  const char* Table() const { return table_; }
  const char* BlobColumn() const { return blob_; }

 private:
  bool OpenSerial(std::u16string_view serial);
  bool OpenRow(int64_t sn);
  // The blob of the current row := record, with the hook, then committed.
  bool WriteCurrent(const Record& record);

  CAdoBase& base_;
  const char* table_;
  const char* blob_;
  RowHook hook_;
};

using CMeetTable = CAgendaTable<_tagMeetAgendar>;
using CSignTable = CAgendaTable<_tagSignAgendar>;
using CVoteTable = CAgendaTable<_tagVoteAgendar>;

extern template class CAgendaTable<_tagMeetAgendar>;
extern template class CAgendaTable<_tagSignAgendar>;
extern template class CAgendaTable<_tagVoteAgendar>;
