#pragma once
// An agenda page whose items live in one agenda table (meeting agendas, vote items, sign-in
// items): the table operations, the working record on the heap.
#include <cstring>
#include <memory>

#include "app/IMainFrame.h"
#include "data/CMeetDatabase.h"
#include "premeet/CPreMtFrmPageComm.h"
#include "premeet/CPreMtMemberTable.h"

template <class Record>
class CPreMtFrmTablePage : public CPreMtFrmPageComm {
 public:
  using CPreMtFrmPageComm::CPreMtFrmPageComm;

  Record& Rec() { return *record_; }
  const Record& Rec() const { return *record_; }
  int RecordSize() const override { return int(sizeof(Record)); }
  // The page keeps ownership: the pointer leads into the live record, so a later Load changes what
  // the caller sees.
  void* RecordBytes(bool collect) override {
    if (collect) CollectControls();
    return record_.get();
  }

  bool Exists(const QString& serial) override { return Table() && Table()->Exists(U16(serial)); }
  bool DeleteItem(const QString& serial) override {
    return Table() && Table()->Remove(U16(serial));
  }
  bool StoreRecord() override { return Table() && Table()->Save(*record_); }
  bool ReadCurrent() override { return Table() && Table()->ReadCurrent(*record_); }
  bool Load(const QString& serial) override {
    return Table() && Table()->Load(U16(serial), *record_);
  }
  bool MoveFirst() override { return Table() && Table()->MoveFirst(); }
  // Landing on the end also counts as false, so a loop of MoveFirst, ReadCurrent and MoveNext
  // stops before reading past the last item.
  bool MoveNext() override { return Table() && Table()->MoveNext() && !Table()->IsEnd(); }
  int Count() override { return Table() ? Table()->Count() : 0; }

 protected:
  virtual CAgendaTable<Record>* Table() = 0;
  QString Serial() const override { return MemberText(record_->sn); }
  void SetSerial(const QString& s) override { SetMemberText(record_->sn, s); }
  int StateByte() const override { return int(record_->state); }
  void SetStateByte(int s) override { record_->state = decltype(record_->state)(s); }
  CMeetDatabase* Db() const { return Frame() ? &Frame()->Database() : nullptr; }
  static std::u16string U16(const QString& s) { return s.toStdU16String(); }

  std::unique_ptr<Record> record_ = NewRecord<Record>();
};
