#pragma once
// The meeting control window: the scheduled meetings, the chosen meeting's seat map with live
// microphone states, who speaks and who waits beside it, start and stop of the meeting mode,
// all microphones closed or allowed at once, the discussion settings and the system volumes.
// The second tab sets up the cameras (CCameraPage).
#include <memory>
#include <vector>

#include "meeting/CAganderControlComm.h"
#include "meeting/CProjectionSwitch.h"

class CButtonUI;
class CCameraPage;
class CDiscussion;
class CSpeakingClock;
class CCheckBoxUI;
class CComboUI;
class CLabelUI;
class CListUI;
class CSliderUI;
class CTabLayoutUI;

class CMeetControl : public CAganderControlComm {
  Q_OBJECT
 public:
  static constexpr int kChannelSliders = 6;
  static constexpr int kShownChannelSliders = 3;
  static constexpr int kSkinDiscussionModes = 5;  // the skin lists modes 0..4

  CMeetControl();
  ~CMeetControl() override;
  QString GetWindowClassName() const override { return QStringLiteral("MEETCONTROL"); }
  ZEL_DECLARE_NOTIFY_MAP()

  // Start of the meeting mode (MtBtnStartMeet): true when started.
  bool CanInterrupt() override;
  // Stop of the meeting mode (MtSotpMeet), after a question naming the meeting (Cancel the
  // default): true when ended.
  bool ConfirmAction() override;
  void ReloadMeeting(int flag) override;
  void UpdateControls() override {}
  // Only the mode line in the caption follows; the meeting's own state is kept by start/stop.
  void OnWorkModeChanged() override { FillUnitLists(); }

  // MtCloseAllMic: after the operator's OK to a question with the number of open microphones
  // (Cancel the default), 0x45 close to every unit.
  bool CloseAllMicrophones();
  // MtEnAllMic: 0x0D allow to every present seat's unit that does not allow speaking yet (the
  // session's rule); the number of units sent.
  int AllowAllMicrophones();

  // The discussion settings of the combos, through the live session's own operations (the
  // remote-control API uses the same): the stored value, the combo and the central unit follow.
  // False for a value the central unit does not offer.
  bool SetDiscussionMode(int mode);
  bool SetMaxOpenMicrophones(int count);
  bool SetQueueType(int type);
  const std::vector<int>& OfferedModes() const { return entryModes_; }
  int MaxOpenChoices() const;    // entries of the speaker-count combo
  int QueueTypeChoices() const;  // entries of the queue-type combo

  void FillMeetingList();
  void FillSignCombo();
  // The meeting selected in the list (all zero when none).
  const _tagMeetAgendar& CurrentMeeting() const { return *meeting_; }
  bool HasMeeting() const { return !meeting_->sn.Empty(); }
  CCameraPage* CameraPage() const { return camera_.get(); }

  // The live session's speaking clock, which this window shows (an idle one without a
  // session). Tests put in a clock of their own (it goes to the session's discussion).
  CSpeakingClock& Speaking() const;
  void SetSpeakingClock(std::unique_ptr<CSpeakingClock> clock);
  // Ticks the session's discussion at once (its timer does so once a second): the limit's
  // automatic close, then the times in the lists and the projected speaker.
  void TickSpeaking();
  // The link to the central unit is gone: the lists show nobody speaking (the session ends the
  // open speeches).
  void OnLinkLost();
  void LinkLostChanged(bool lost) override;
  // The speaking limit of the current meeting (the session stores it with the meeting) and the
  // automatic close.
  void SetSpeakRule(int limitMinutes, bool autoClose);
  // Keeps the projection's "Speaker" page on the current speaker while on.
  void SetProjectSpeaker(bool on);
  // "m:ss" with the marks of the warning, the limit and a speech open before the connect.
  static QString SpeechTimeText(int64_t ms, int level, bool sinceConnect);

  // Discussion modes: the combo entry of a stored mode once the modes that are not enabled
  // were removed (-1: none), and the modes the remaining entries stand for.
  static int ModeEntry(int storedMode, bool mode1, bool mode2);
  static std::vector<int> EntryModes(int skinEntries, bool mode1, bool mode2);
  // Start type entry → work mode and parameter byte 0.
  static void StartMode(int entry, uint8_t& mode, uint8_t& param0);

  void Notify(TNotifyUI& msg) override;
  void OnClick(TNotifyUI& msg) override;
  void OnValueChanged(TNotifyUI& msg);
  void OnSelectChanged(TNotifyUI& msg);
  void OnItemSelect(TNotifyUI& msg);

 protected:
  bool HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  void SeatStatesChanged() override;
  QStringList LinkControlNames() const override;

 private:
  // A question whose OK button says the action (the text of buttonKey); true on OK.
  bool AskDestructive(const QString& text, const char* buttonKey);
  void OnInit();
  void SetUpCombos();
  void SetUpVolumes();
  bool SendParam(uint8_t mask, uint8_t value);
  void SelectQuietly(CComboUI* combo, int entry);
  void ShowDiscussionSettings();
  using Done = std::function<void(bool ok)>;
  // 0x5A as a job; done runs with its outcome.
  bool SendWorkMode(uint8_t mode, const uint8_t params[8], Done done);
  void SetMeetingState(int state);
  void FillUnitLists();
  CDiscussion* Discussion() const;
  void OnDiscussionChanged();
  void RefreshTimes();
  void ProjectSpeaker();
  void LoadSpeakRule();
  void SetUpSpeakRule();
  QString SeatLabelOf(int address) const;
  QString MemberNameOf(int address) const;

  std::unique_ptr<_tagMeetAgendar> meeting_;
  std::unique_ptr<CCameraPage> camera_;  // gone before the controls it watches
  CProjectionSwitch projection_;         // MtBtnProjection, MtCobScreen
  bool projectSpeaker_ = false;
  int projectedSpeaker_ = -1;
  std::vector<int> entryModes_;
  bool initializing_ = false;
  bool inited_ = false;

  CListUI* meetList_ = nullptr;
  CComboUI* cobType_ = nullptr;
  CComboUI* cobSign_ = nullptr;
  CComboUI* cobMeetMode_ = nullptr;
  CComboUI* cobSpeakNum_ = nullptr;
  CComboUI* cobQueueType_ = nullptr;
  CComboUI* cobPrio_ = nullptr;
  CComboUI* cobNotifyChannel_ = nullptr;
  CCheckBoxUI* chkVoc_ = nullptr;
  CCheckBoxUI* chkAutoTrack_ = nullptr;
  CCheckBoxUI* chkQueueNotify_ = nullptr;
  CTabLayoutUI* tabs_ = nullptr;
  CListUI* speakingList_ = nullptr;
  CListUI* requestList_ = nullptr;
  CLabelUI* speakCount_ = nullptr;
  CLabelUI* requestCount_ = nullptr;
  CLabelUI* presentCount_ = nullptr;
  CLabelUI* speakMax_ = nullptr;
  CLabelUI* meetingTitle_ = nullptr;
  CLabelUI* modeState_ = nullptr;
  CComboUI* cobSpeakLimit_ = nullptr;
  CCheckBoxUI* chkAutoClose_ = nullptr;
  CCheckBoxUI* chkProjectSpeaker_ = nullptr;
};
