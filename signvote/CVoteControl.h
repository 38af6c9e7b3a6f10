#pragma once
// The vote control window: a view of the live session's vote run. The vote items, the seat map
// of an item's meeting, start by card or key, every unit's key as it arrives, the voting,
// result, tip and theme pages on the projection, the end by hand (the run ends by itself on a
// countdown or when everybody expected has voted), and the choices exported as text or as a
// picture of the projection. Closing the window stops nothing; a reopened one shows the vote as
// it is.
#include <vector>

#include "session/CVoteRun.h"
#include "signvote/CRunControlBase.h"
#include "signvote/VoteResults.h"

class CLabelUI;
class CListUI;

class CVoteControl : public CRunControlBase {
  Q_OBJECT
 public:
  static constexpr int kReceivedCapacity = CVoteRun::kReceivedCapacity;
  using ProjectionButton = CVoteRun::Page;

  CVoteControl();
  ~CVoteControl() override;
  QString GetWindowClassName() const override { return QStringLiteral("VOTECONTROL"); }
  ZEL_DECLARE_NOTIFY_MAP()

  int VoteEntryCount() const;
  int AppendVoteEntries(const zelcmd::VoteEntry* entries, int count);
  int DroppedEntries() const;

  void ReloadMeeting(int flag) override;
  void UpdateControls() override;
  void OnWorkModeChanged() override { UpdateControls(); }

  bool StartVote();           // VoteBtnStartVote
  bool EndVote(bool byHand);  // VoteBtnEndVote
  void CountdownTick();
  // The projection buttons: the run remembers the page and hands it to the projection.
  void Project(ProjectionButton button);
  bool SaveProjection();  // VoteBtnSaveSubscr
  bool ExportResult();    // VoteBtnExportResult
  void FillList();

  int ExpectedVoters() const;
  voteresult::Slots CurrentSlots() const;

  const _tagVoteAgendar& Current() const;
  bool HasItem() const;
  int Expected() const;
  const std::vector<uint16_t>& ReceivedAddresses() const;
  const std::vector<uint16_t>& ReceivedKeys() const;
  ProjectionButton LastButton() const;
  int RemainingSeconds() const;
  bool Running() const;

  void Notify(TNotifyUI& msg) override;
  void OnClick(TNotifyUI& msg) override;
  void OnSelectChanged(TNotifyUI& msg);
  void OnTextChanged(TNotifyUI& msg);
  void OnItemSelect(TNotifyUI& msg);

 protected:
  bool HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  uint8_t& CardSetting() override;
  uint8_t& AutoEndSetting() override;
  uint8_t& LimitSetting() override;
  int LimitMinutes() const override;
  int SealKind() const override { return 2; }  // a vote item
  void SetLimitMinutes(int minutes) override;
  void RunItemChanged() override;

 private:
  CVoteRun* Run() const;
  void OnInit();
  void FillResultList();
  // The pass or fail of a resolution with its rule, or a rating's average, under the list.
  void ShowVerdict(bool hidden, const voteresult::Slots& counts, int expected);
  static QString ShareText(percent::Hundredths share);

  std::u16string drawnMeeting_;  // the meeting whose seats the map shows
  bool mapDrawn_ = false;
  CListUI* results_ = nullptr;
  CLabelUI* lblExpected_ = nullptr;
  CLabelUI* lblVoted_ = nullptr;
  CLabelUI* lblNotVoted_ = nullptr;
  CLabelUI* lblState_ = nullptr;
  CLabelUI* lblType_ = nullptr;
  CLabelUI* lblVerdict_ = nullptr;
};
