#pragma once
// Page 4 of agenda management: the vote items (resolution, election, rating), who votes, the
// pass rule, the result labels and colours of the vote type, and the look of the voting, result
// and theme pages, each of which can be previewed on the projection window.
#include "app/IProjection.h"
#include "premeet/CPreMtFrmTablePage.h"

class CComboUI;

class CPreMtFrmPage4 : public CPreMtFrmTablePage<_tagVoteAgendar> {
 public:
  explicit CPreMtFrmPage4(CSkinWindow& window);

  void Initialize() override;
  bool Notify(TNotifyUI& msg) override;
  void Add() override;
  void EnableFields(bool on, bool serialToo) override;
  QString ColumnText(int column) const override;
  // While an item is edited without the seats that vote: that, before anything else.
  QString SaveBlockedReason() const override;
  // Messages of the main window.
  void MeetingsChanged();
  void SignInsChanged();
  // Projects one page of this item with the counts of a vote that has not started.
  void Preview(VotePageKind kind);
  // The vote type the options say (1 resolution, 0 election, 3 rating).
  int CheckedType() const;

 protected:
  CAgendaTable<_tagVoteAgendar>* Table() override { return Db() ? &Db()->Votes() : nullptr; }
  void CollectControls() override;
  void ShowRecord() override;
  void ClearResult() override;
  bool BeforeSave() override;
  uint32_t StateMessage() const override;
  uint32_t ListChangedMessage() const override;

 private:
  void ShowType(int type);
  void ApplyElectionChoice();
  void ApplyTickType();
  void ShowResultSlots(int type);
  void CollectResultSlots(int type);
  void PickColour(const QString& button);

  CComboUI* seatSource_ = nullptr;
  CComboUI* signSource_ = nullptr;
  CComboUI* election_ = nullptr;
};
