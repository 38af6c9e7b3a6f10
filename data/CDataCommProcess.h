#pragma once
// Data processes: list-filling code walks a table (or the member table) through one interface.
//
//   for (bool more = process.moveFirst(); more && process.readCurrent(&item); more =
//   process.moveNext()) ...
//
// Stop on moveNext()'s result: after the last member the member walk's index is -1, and
// readCurrent() from -1 starts over at the first member.
#include "data/CAgendaTable.h"
#include "data/MeetRecords.h"

class CDataCommProcess {
 public:
  virtual ~CDataCommProcess() = default;
  virtual bool moveFirst() = 0;
  virtual bool moveNext() = 0;
  // Reads the current row into the process's buffer and, when out is given, copies it there
  // (out must be a record of the process's type). False when there is no current row.
  virtual bool readCurrent(void* out = nullptr) = 0;
  virtual int count() = 0;
};

template <class Record>
class CDataTableProcess : public CDataCommProcess {
 public:
  CDataTableProcess(CAgendaTable<Record>& table, Record& buffer)
      : m_table(table), m_buffer(buffer) {}
  bool moveFirst() override { return m_table.moveFirst() && !m_table.isEnd(); }
  bool moveNext() override { return m_table.moveNext(); }
  bool readCurrent(void* out = nullptr) override {
    if (!m_table.readCurrent(m_buffer)) return false;
    if (out != nullptr && out != &m_buffer) *static_cast<Record*>(out) = m_buffer;
    return true;
  }
  int count() override { return m_table.count(); }

 private:
  CAgendaTable<Record>& m_table;
  Record& m_buffer;
};

class CDataMeetProcess : public CDataTableProcess<_tagMeetAgendar> {
  using CDataTableProcess::CDataTableProcess;
};
class CDataSignProcess : public CDataTableProcess<_tagSignAgendar> {
  using CDataTableProcess::CDataTableProcess;
};
class CDataVoteProcess : public CDataTableProcess<_tagVoteAgendar> {
  using CDataTableProcess::CDataTableProcess;
};

// Walks the member table of _tagPar (entries 1..512 with a member number).
class CDataMemberProcess : public CDataCommProcess {
 public:
  CDataMemberProcess(const _tagPar& par, _tagUnitMemberProp& buffer)
      : m_par(par), m_buffer(buffer) {}
  bool moveFirst() override;  // index = 1
  bool moveNext() override;   // next used entry above the index, or -1 (false)
  bool readCurrent(void* out = nullptr) override;
  int count() override;
  int index() const { return m_index; }

 private:
  const _tagPar& m_par;
  _tagUnitMemberProp& m_buffer;
  int m_index = -1;
};
