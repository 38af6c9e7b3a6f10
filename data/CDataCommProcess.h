#pragma once
// Data processes: list-filling code walks a table (or the member table) through one interface.
//
//   for (bool more = process.MoveFirst(); more && process.ReadCurrent(&item); more =
//   process.MoveNext()) ...
//
// Stop on MoveNext()'s result: after the last member the member walk's index is -1, and
// ReadCurrent() from -1 starts over at the first member.
#include "data/CAgendaTable.h"
#include "data/MeetRecords.h"

class CDataCommProcess {
 public:
  virtual ~CDataCommProcess() = default;
  virtual bool MoveFirst() = 0;
  virtual bool MoveNext() = 0;
  // Reads the current row into the process's buffer and, when out is given, copies it there
  // (out must be a record of the process's type). False when there is no current row.
  virtual bool ReadCurrent(void* out = nullptr) = 0;
  virtual int Count() = 0;
};

template <class Record>
class CDataTableProcess : public CDataCommProcess {
 public:
  CDataTableProcess(CAgendaTable<Record>& table, Record& buffer) : table_(table), buffer_(buffer) {}
  bool MoveFirst() override { return table_.MoveFirst() && !table_.IsEnd(); }
  bool MoveNext() override { return table_.MoveNext(); }
  bool ReadCurrent(void* out = nullptr) override {
    if (!table_.ReadCurrent(buffer_)) return false;
    if (out != nullptr && out != &buffer_) *static_cast<Record*>(out) = buffer_;
    return true;
  }
  int Count() override { return table_.Count(); }

 private:
  CAgendaTable<Record>& table_;
  Record& buffer_;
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
  CDataMemberProcess(const _tagPar& par, _tagUnitMemberProp& buffer) : par_(par), buffer_(buffer) {}
  bool MoveFirst() override;  // index = 1
  bool MoveNext() override;   // next used entry above the index, or -1 (false)
  bool ReadCurrent(void* out = nullptr) override;
  int Count() override;
  int Index() const { return index_; }

 private:
  const _tagPar& par_;
  _tagUnitMemberProp& buffer_;
  int index_ = -1;
};
