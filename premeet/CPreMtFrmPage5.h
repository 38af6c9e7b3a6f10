#pragma once
// Page 5 of agenda management: the sign-in items. The seats of a chosen meeting agenda are
// ticked when they must sign in; the expected total follows the ticks unless it is fixed.
#include "premeet/CPreMtFrmTablePage.h"

class CComboUI;

class CPreMtFrmPage5 : public CPreMtFrmTablePage<_tagSignAgendar> {
 public:
  explicit CPreMtFrmPage5(CSkinWindow& window);

  void Initialize() override;
  bool Notify(TNotifyUI& msg) override;
  void Add() override;
  void EnableFields(bool on, bool serialToo) override;
  QString ColumnText(int column) const override;
  // Messages of the main window: the seats or the meeting agendas changed.
  void SeatsChanged();
  void MeetingsChanged();

  CListExUI* Seats() const { return seats_; }
  CListTextElementExUI* SeatRow(int index) const;
  int TickedSeats() const;
  // Rows whose unit cannot sign in lose their tick; then the expected total follows the ticks.
  void TicksChanged();
  // The operator typed an expected total.
  void TotalTyped();
  // Projects this item's sign-in page with nobody signed in yet.
  void Preview();

 protected:
  CAgendaTable<_tagSignAgendar>* Table() override { return Db() ? &Db()->Signs() : nullptr; }
  void CollectControls() override;
  void ShowRecord() override;
  void ClearResult() override;
  bool BeforeSave() override;
  uint32_t StateMessage() const override;
  uint32_t ListChangedMessage() const override;

 private:
  void FillSeats();
  void UpdateTotal();
  void PickColour(const char* label, LeU32& field);

  CListExUI* seats_ = nullptr;
  CComboUI* source_ = nullptr;
};
