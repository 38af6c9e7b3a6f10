#pragma once
// Page 2 of agenda management: the schedule, one meeting agenda per meeting with its own meeting
// information; a new agenda takes a snapshot of the hall's seats when it is first saved.
#include "premeet/CPreMtFrmTablePage.h"

class CPreMtFrmPage2 : public CPreMtFrmTablePage<_tagMeetAgendar> {
 public:
  explicit CPreMtFrmPage2(CSkinWindow& window);

  bool Notify(TNotifyUI& msg) override;
  void Add() override;
  void EnableFields(bool on, bool serialToo) override;
  QString ColumnText(int column) const override;

 protected:
  CAgendaTable<_tagMeetAgendar>* Table() override { return Db() ? &Db()->Meetings() : nullptr; }
  void CollectControls() override;
  void ShowRecord() override;
  bool BeforeSave() override;
  uint32_t StateMessage() const override;
  uint32_t ListChangedMessage() const override;
};
