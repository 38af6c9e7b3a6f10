#pragma once
// The sign-in control window: a view of the live session's sign-in run. The sign-in items, the
// seat map of an item's meeting with absent marks, start (fresh or resumed) by card or key, live
// counts on the seat map, the end by hand (the run ends by itself on a countdown or when
// everybody expected has signed), and the result exported as text or as a picture of the
// projection. Closing the window stops nothing; a reopened one shows the run as it is.
#include <vector>

#include "session/CSignInRun.h"
#include "signvote/CRunControlBase.h"

class CCheckBoxUI;
class CLabelUI;

class CSigninControl : public CRunControlBase {
  Q_OBJECT
 public:
  static constexpr int kSignedCapacity = CSignInRun::kSignedCapacity;

  CSigninControl();
  ~CSigninControl() override;
  QString GetWindowClassName() const override { return QStringLiteral("SIGNCONTROL"); }
  ZEL_DECLARE_NOTIFY_MAP()

  // The run's entries (the event pump feeds the run; suites may append by hand).
  int SignEntryCount() const;
  int AppendSignEntries(const uint16_t* addresses, int count);
  int DroppedEntries() const;

  void ReloadMeeting(int flag) override;
  void UpdateControls() override;
  void OnWorkModeChanged() override;

  // SignBtnStartSign (resume false) and SignBtnStartResign (true): false when refused or when
  // it failed already; true when started or on its way.
  bool StartSignIn(bool resume);
  // SignBtnEndSign (byHand) and the automatic ends.
  bool EndSignIn(bool byHand);
  // One second of the countdown.
  void CountdownTick();
  // SignBtnOutProjection.
  void Project();
  bool SaveProjection();  // SignBtnSaveSubscr
  bool ExportResult();    // SignBtnExportResult
  void FillList();

  const _tagSignAgendar& Current() const;
  bool HasItem() const;
  int Expected() const;
  const std::vector<uint16_t>& SignedList() const;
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
  int SealKind() const override { return 1; }  // a sign-in item
  void SetLimitMinutes(int minutes) override;
  void RunChanged() override;
  void RunItemChanged() override;

 private:
  CSignInRun* Run() const;
  void OnInit();
  void RedrawSeatMap(bool forceMarks);
  void ClearSignedMarks();
  // Shows the refusal of a start (a tip, or the question box of a card/key mismatch).
  void ShowRefusal(const QString& key);

  CLabelUI* lblExpected_ = nullptr;
  CLabelUI* lblSigned_ = nullptr;
  CLabelUI* lblNotSigned_ = nullptr;
  CLabelUI* lblState_ = nullptr;
};
