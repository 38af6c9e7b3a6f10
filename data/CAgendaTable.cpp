#include "data/CAgendaTable.h"

#include <cstring>

#include "Ado/CAdoBase.h"
#include "data/Utf.h"

namespace {

// The serial at the start of every agenda record.
constexpr size_t kSerialBytes = sizeof(UText<64>);

std::string selectAll(const char* table) { return std::string("SELECT * FROM ") + table; }

}  // namespace

template <class Record>
bool CAgendaTable<Record>::openSerial(std::u16string_view serial) {
  return m_base.open(selectAll(m_table) + " WHERE sSn = ?", {AdoParam(Utf16ToUtf8(serial))}) &&
         m_base.moveFirst();
}

template <class Record>
bool CAgendaTable<Record>::openRow(int64_t sn) {
  return m_base.open(selectAll(m_table) + " WHERE SN = ?", {AdoParam(sn)}) && m_base.moveFirst() &&
         !m_base.recordset()->isEnd();
}

template <class Record>
int CAgendaTable<Record>::count() {
  if (!m_base.open(selectAll(m_table))) return -1;
  return int(m_base.recordCount());
}

template <class Record>
bool CAgendaTable<Record>::moveFirst() {
  return m_base.open(selectAll(m_table)) && m_base.moveFirst();
}

template <class Record>
bool CAgendaTable<Record>::moveNext() {
  CAdoRecordSet* rs = m_base.recordset();
  return rs != nullptr && rs->isOpen() && rs->moveNext() && !rs->isEnd();
}

template <class Record>
bool CAgendaTable<Record>::isEnd() {
  CAdoRecordSet* rs = m_base.recordset();
  return rs == nullptr || !rs->isOpen() || rs->isEnd();
}

template <class Record>
bool CAgendaTable<Record>::readCurrent(Record& out) {
  CAdoRecordSet* rs = m_base.recordset();
  return rs != nullptr && !isEnd() && rs->readBlob(m_blob, &out, sizeof(Record));
}

template <class Record>
bool CAgendaTable<Record>::exists(std::u16string_view serial) {
  return openSerial(serial) && !isEnd();
}

template <class Record>
bool CAgendaTable<Record>::exists(std::string_view serialUtf8) {
  return exists(Utf8ToUtf16(serialUtf8));
}

template <class Record>
bool CAgendaTable<Record>::load(std::u16string_view serial, Record& out) {
  if (!openSerial(serial)) return false;
  CAdoRecordSet* rs = m_base.recordset();
  // The key match ignores letter case; the stored serial must match exactly. Check it from the
  // blob's first bytes before the record is touched.
  for (; !rs->isEnd(); rs->moveNext()) {
    UText<64> stored;
    stored.clear();
    size_t copied = 0;
    if (!rs->readBlob(m_blob, &stored, kSerialBytes, &copied)) continue;
    if (copied < kSerialBytes)
      std::memset(reinterpret_cast<char*>(&stored) + copied, 0, kSerialBytes - copied);
    if (!stored.equals(serial)) continue;
    return rs->readBlob(m_blob, &out, sizeof(Record));
  }
  return false;
}

template <class Record>
bool CAgendaTable<Record>::load(std::string_view serialUtf8, Record& out) {
  return load(Utf8ToUtf16(serialUtf8), out);
}

template <class Record>
bool CAgendaTable<Record>::save(const Record& record) {
  const std::u16string serial = record.sn.str();
  if (serial.empty()) return false;  // a row nobody could find again
  if (!openSerial(serial)) return false;
  CAdoRecordSet* rs = m_base.recordset();
  if (rs->isEnd()) {
    if (!rs->addNew() || !rs->putText("sSn", Utf16ToUtf8(serial))) {
      rs->cancelUpdate();
      return false;
    }
  }
  return writeCurrent(record);
}

template <class Record>
bool CAgendaTable<Record>::writeCurrent(const Record& record) {
  CAdoRecordSet* rs = m_base.recordset();
  int32_t sn = 0;
  if (!rs->writeBlob(m_blob, &record, sizeof(Record)) ||
      (m_hook && !(rs->getInt("SN", sn) && m_hook(sn, &record)))) {
    rs->cancelUpdate();
    return false;
  }
  return rs->update();
}

template <class Record>
bool CAgendaTable<Record>::remove(std::u16string_view serial) {
  if (!openSerial(serial) || isEnd()) return false;
  CAdoRecordSet* rs = m_base.recordset();
  if (!m_hook) return rs->deleteCurrent();
  // The row and what the hook keeps for it go together.
  int32_t sn = 0;
  if (!rs->getInt("SN", sn) || !m_base.execute("SAVEPOINT agenda_remove")) return false;
  if (m_hook(sn, nullptr) && rs->deleteCurrent()) return m_base.execute("RELEASE agenda_remove");
  m_base.execute("ROLLBACK TO agenda_remove");
  m_base.execute("RELEASE agenda_remove");
  return false;
}

template <class Record>
bool CAgendaTable<Record>::remove(std::string_view serialUtf8) {
  return remove(Utf8ToUtf16(serialUtf8));
}

template <class Record>
bool CAgendaTable<Record>::rowIds(std::vector<int64_t>& out) {
  out.clear();
  if (!m_base.open(std::string("SELECT SN FROM ") + m_table) || !m_base.moveFirst()) return false;
  CAdoRecordSet* rs = m_base.recordset();
  for (; !rs->isEnd(); rs->moveNext()) {
    int32_t sn = 0;
    if (!rs->getInt("SN", sn)) return false;
    out.push_back(sn);
  }
  return true;
}

template <class Record>
bool CAgendaTable<Record>::loadRow(int64_t sn, Record& out) {
  return openRow(sn) && m_base.recordset()->readBlob(m_blob, &out, sizeof(Record));
}

template <class Record>
bool CAgendaTable<Record>::saveRow(int64_t sn, const Record& record) {
  return openRow(sn) && writeCurrent(record);
}

template <class Record>
bool CAgendaTable<Record>::readRowAt(int64_t sn, size_t offset, void* out, size_t length) {
  return offset <= sizeof(Record) && length <= sizeof(Record) - offset && openRow(sn) &&
         m_base.recordset()->readBlobAt(m_blob, offset, out, length);
}

template <class Record>
bool CAgendaTable<Record>::writeRowAt(int64_t sn, size_t offset, const void* bytes, size_t length) {
  if (offset > sizeof(Record) || length > sizeof(Record) - offset || !openRow(sn)) return false;
  CAdoRecordSet* rs = m_base.recordset();
  if (!rs->writeBlobAt(m_blob, offset, bytes, length)) {
    rs->cancelUpdate();
    return false;
  }
  return rs->update();
}

template class CAgendaTable<_tagMeetAgendar>;
template class CAgendaTable<_tagSignAgendar>;
template class CAgendaTable<_tagVoteAgendar>;
