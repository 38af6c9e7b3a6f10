#pragma once
// The vote control window: the vote items, the seat map of an item's meeting, start by card or
// key, every unit's key as it arrives, the voting, result, tip and theme pages on the
// projection, the end by hand, on a countdown or when everybody expected has voted, and the
// choices stored in the item and exported as text or as a picture of the projection.
#include <memory>
#include <vector>

#include "app/IProjection.h"
#include "app/IWorkWindows.h"
#include "meeting/CAganderControlComm.h"
#include "signvote/CRunCountdown.h"
#include "signvote/VoteResults.h"

class CCheckBoxUI;
class CEditUI;
class CLabelUI;
class CListUI;

class CVoteControl : public CAganderControlComm, public IVoteEntries {
  Q_OBJECT
 public:
  static constexpr int kReceivedCapacity = 513;
  static constexpr int kCountdownTimerId = CRunCountdown::kTimerId;
  static constexpr int kMaxLimitMinutes = 99;

  // The projection buttons, in the order of their page kinds.
  enum class ProjectionButton { None = -1, Voting = 0, Voted = 1, Other = 2, Theme = 3 };

  CVoteControl();
  ~CVoteControl() override;
  QString GetWindowClassName() const override { return QStringLiteral("VOTECONTROL"); }
  ZEL_DECLARE_NOTIFY_MAP()

  // IVoteEntries: keys decoded by the vote type of the running vote's parameters.
  int VoteEntryCount() const override { return received_; }
  int AppendVoteEntries(const zelcmd::VoteEntry* entries, int count) override;
  int DroppedEntries() const { return dropped_; }

  void ReloadMeeting(int flag) override;
  void UpdateControls() override;
  void OnWorkModeChanged() override { UpdateControls(); }
  void OnTimer(TNotifyUI& msg) override;

  bool StartVote();           // VoteBtnStartVote
  bool EndVote(bool byHand);  // VoteBtnEndVote and the automatic ends
  void CountdownTick();
  // The projection buttons: remembers the button and hands its page to the projection.
  void Project(ProjectionButton button);
  bool SaveProjection();  // VoteBtnSaveSubscr
  bool ExportResult();    // VoteBtnExportResult
  void FillList();
  bool SelectItem(const QString& serial);

  // Expected voters of a start: the configured total or the signed count of the voters'
  // sign-in item, never more than the units present.
  int ExpectedVoters() const;
  // The result slots shown now (live, final or not started).
  voteresult::Slots CurrentSlots() const;

  const _tagVoteAgendar& Current() const { return *current_; }
  bool HasItem() const { return !current_->sn.Empty(); }
  int Expected() const { return expected_; }
  const std::vector<uint16_t>& ReceivedAddresses() const { return addresses_; }
  const std::vector<uint16_t>& ReceivedKeys() const { return keys_; }
  ProjectionButton LastButton() const { return lastButton_; }
  int RemainingSeconds() const { return countdown_.Remaining(); }
  bool Running() const;

  void Notify(TNotifyUI& msg) override;
  void OnClick(TNotifyUI& msg) override;
  void OnSelectChanged(TNotifyUI& msg);
  void OnTextChanged(TNotifyUI& msg);
  void OnItemSelect(TNotifyUI& msg);

 protected:
  bool HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

 private:
  void OnInit();
  void LoadSettings();
  void LiveUpdate();
  void SetRowState(const _tagVoteAgendar& item);
  QString StateTextOf(int state) const;
  void PostState(uint8_t oldMode, uint8_t newMode);
  void OtherItemState(const _tagVoteAgendar* item);
  void FillResultList();
  bool LoadVotersSignIn(_tagSignAgendar& out) const;

  std::unique_ptr<_tagVoteAgendar> current_;
  int expected_ = 0;
  int received_ = 0;
  int dropped_ = 0;
  std::vector<uint16_t> addresses_;
  std::vector<uint16_t> keys_;
  CRunCountdown countdown_;
  ProjectionButton lastButton_ = ProjectionButton::None;
  bool inited_ = false;
  bool initializing_ = false;

  CListUI* list_ = nullptr;
  CListUI* results_ = nullptr;
  CCheckBoxUI* chkCard_ = nullptr;
  CCheckBoxUI* chkAutoEnd_ = nullptr;
  CCheckBoxUI* chkLimit_ = nullptr;
  CEditUI* edtMinutes_ = nullptr;
  CLabelUI* lblExpected_ = nullptr;
  CLabelUI* lblVoted_ = nullptr;
  CLabelUI* lblNotVoted_ = nullptr;
  CLabelUI* lblState_ = nullptr;
  CLabelUI* lblType_ = nullptr;
};
