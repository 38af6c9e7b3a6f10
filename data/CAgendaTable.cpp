/*
 * Finds, reads, writes and deletes whole agenda records, each kept as one blob in a table row. The
 * methods open a query on the shared CAdoBase and then work on its record set, so a walk begun
 * with MoveFirst must not be mixed with calls such as Count, Load or Save, which open another
 * query. Save and SaveRow both end in WriteCurrent, where the row hook runs together with the blob
 * write.
 */
#include "data/CAgendaTable.h"

#include <cstring>

#include "Ado/CAdoBase.h"
#include "text/Utf.h"

namespace {

// The serial at the start of every agenda record.
constexpr size_t kSerialBytes = sizeof(UText<64>);

std::string SelectAll(const char* table) { return std::string("SELECT * FROM ") + table; }

}  // namespace

// True means only that the query ran: with no matching row the record set stands at its end, so
// callers test IsEnd. Save depends on this to tell a new serial from a failed query.
template <class Record>
bool CAgendaTable<Record>::OpenSerial(std::u16string_view serial) {
  return base_.Open(SelectAll(table_) + " WHERE sSn = ?", {AdoParam(Utf16ToUtf8(serial))}) &&
         base_.MoveFirst();
}

template <class Record>
bool CAgendaTable<Record>::OpenRow(int64_t sn) {
  return base_.Open(SelectAll(table_) + " WHERE SN = ?", {AdoParam(sn)}) && base_.MoveFirst() &&
         !base_.Recordset()->IsEnd();
}

template <class Record>
int CAgendaTable<Record>::Count() {
  if (!base_.Open(SelectAll(table_))) return -1;
  return int(base_.RecordCount());
}

template <class Record>
bool CAgendaTable<Record>::MoveFirst() {
  return base_.Open(SelectAll(table_)) && base_.MoveFirst();
}

template <class Record>
bool CAgendaTable<Record>::MoveNext() {
  CAdoRecordSet* rs = base_.Recordset();
  return rs != nullptr && rs->IsOpen() && rs->MoveNext() && !rs->IsEnd();
}

template <class Record>
bool CAgendaTable<Record>::IsEnd() {
  CAdoRecordSet* rs = base_.Recordset();
  return rs == nullptr || !rs->IsOpen() || rs->IsEnd();
}

template <class Record>
bool CAgendaTable<Record>::ReadCurrent(Record& out) {
  CAdoRecordSet* rs = base_.Recordset();
  return rs != nullptr && !IsEnd() && rs->ReadBlob(blob_, &out, sizeof(Record));
}

template <class Record>
bool CAgendaTable<Record>::Exists(std::u16string_view serial) {
  return OpenSerial(serial) && !IsEnd();
}

template <class Record>
bool CAgendaTable<Record>::Exists(std::string_view serialUtf8) {
  return Exists(Utf8ToUtf16(serialUtf8));
}

template <class Record>
bool CAgendaTable<Record>::Load(std::u16string_view serial, Record& out) {
  if (!OpenSerial(serial)) return false;
  CAdoRecordSet* rs = base_.Recordset();
  // The key match ignores letter case; the stored serial must match exactly. Check it from the
  // blob's first bytes before the record is touched.
  for (; !rs->IsEnd(); rs->MoveNext()) {
    UText<64> stored;
    stored.Clear();
    size_t copied = 0;
    if (!rs->ReadBlob(blob_, &stored, kSerialBytes, &copied)) continue;
    // A blob shorter than the serial field is compared as if zeros followed its last byte.
    if (copied < kSerialBytes)
      std::memset(reinterpret_cast<char*>(&stored) + copied, 0, kSerialBytes - copied);
    // The query for "abc" may also return a row stored as "ABC"; it is passed over here and the
    // search goes on.
    if (!stored.Equals(serial)) continue;
    return rs->ReadBlob(blob_, &out, sizeof(Record));
  }
  return false;
}

template <class Record>
bool CAgendaTable<Record>::Load(std::string_view serialUtf8, Record& out) {
  return Load(Utf8ToUtf16(serialUtf8), out);
}

template <class Record>
bool CAgendaTable<Record>::Save(const Record& record) {
  const std::u16string serial = record.sn.Str();
  if (serial.empty()) return false;  // a row nobody could find again
  if (!OpenSerial(serial)) return false;
  CAdoRecordSet* rs = base_.Recordset();
  if (rs->IsEnd()) {
    // The new row needs its key column before WriteCurrent fills the blob; if either step fails,
    // the pending insert is cancelled.
    if (!rs->AddNew() || !rs->PutText("sSn", Utf16ToUtf8(serial))) {
      rs->CancelUpdate();
      return false;
    }
  }
  return WriteCurrent(record);
}

template <class Record>
bool CAgendaTable<Record>::WriteCurrent(const Record& record) {
  CAdoRecordSet* rs = base_.Recordset();
  int32_t sn = 0;
  // The hook runs after the blob write and before Update, so when it returns false the blob, and a
  // row just added by Save, are cancelled with it.
  if (!rs->WriteBlob(blob_, &record, sizeof(Record)) ||
      (hook_ && !(rs->GetInt("SN", sn) && hook_(sn, &record)))) {
    rs->CancelUpdate();
    return false;
  }
  return rs->Update();
}

template <class Record>
bool CAgendaTable<Record>::Remove(std::u16string_view serial) {
  if (!OpenSerial(serial) || IsEnd()) return false;
  CAdoRecordSet* rs = base_.Recordset();
  if (!hook_) return rs->DeleteCurrent();
  // The row and what the hook keeps for it go together.
  int32_t sn = 0;
  if (!rs->GetInt("SN", sn) || !base_.Execute("SAVEPOINT agenda_remove")) return false;
  // The hook goes first, with a null record to announce the deletion, and the row is deleted only
  // if it agrees.
  if (hook_(sn, nullptr) && rs->DeleteCurrent()) return base_.Execute("RELEASE agenda_remove");
  // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE must follow to close
  // it.
  base_.Execute("ROLLBACK TO agenda_remove");
  base_.Execute("RELEASE agenda_remove");
  return false;
}

template <class Record>
bool CAgendaTable<Record>::Remove(std::string_view serialUtf8) {
  return Remove(Utf8ToUtf16(serialUtf8));
}

template <class Record>
bool CAgendaTable<Record>::RowIds(std::vector<int64_t>& out) {
  out.clear();
  if (!base_.Open(std::string("SELECT SN FROM ") + table_) || !base_.MoveFirst()) return false;
  CAdoRecordSet* rs = base_.Recordset();
  for (; !rs->IsEnd(); rs->MoveNext()) {
    int32_t sn = 0;
    if (!rs->GetInt("SN", sn)) return false;
    out.push_back(sn);
  }
  return true;
}

template <class Record>
bool CAgendaTable<Record>::LoadRow(int64_t sn, Record& out) {
  return OpenRow(sn) && base_.Recordset()->ReadBlob(blob_, &out, sizeof(Record));
}

template <class Record>
bool CAgendaTable<Record>::SaveRow(int64_t sn, const Record& record) {
  return OpenRow(sn) && WriteCurrent(record);
}

// Subtracting from the record size, instead of adding offset and length, cannot overflow. For a
// record of 1000 bytes, offset 990 with length 20 is refused because 20 exceeds 10.
template <class Record>
bool CAgendaTable<Record>::ReadRowAt(int64_t sn, size_t offset, void* out, size_t length) {
  return offset <= sizeof(Record) && length <= sizeof(Record) - offset && OpenRow(sn) &&
         base_.Recordset()->ReadBlobAt(blob_, offset, out, length);
}

template <class Record>
bool CAgendaTable<Record>::WriteRowAt(int64_t sn, size_t offset, const void* bytes, size_t length) {
  if (offset > sizeof(Record) || length > sizeof(Record) - offset || !OpenRow(sn)) return false;
  CAdoRecordSet* rs = base_.Recordset();
  if (!rs->WriteBlobAt(blob_, offset, bytes, length)) {
    rs->CancelUpdate();
    return false;
  }
  return rs->Update();
}

// The method bodies are visible only in this source, so a new record type needs its own line here,
// matching an extern one in the header; without it, its users fail to link.
template class CAgendaTable<_tagMeetAgendar>;
template class CAgendaTable<_tagSignAgendar>;
template class CAgendaTable<_tagVoteAgendar>;
