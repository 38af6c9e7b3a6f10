#pragma once
// The sign-in control window: the sign-in items, the seat map of an item's meeting with absent
// marks, start (fresh or resumed) by card or key, live counts on the seat map and the
// projection, the end by hand, on a countdown or when everybody expected has signed, and the
// result stored in the item and exported as text or as a picture of the projection.
#include <memory>
#include <vector>

#include "app/IWorkWindows.h"
#include "meeting/CAganderControlComm.h"
#include "signvote/CRunCountdown.h"

class CButtonUI;
class CCheckBoxUI;
class CEditUI;
class CLabelUI;
class CListUI;

class CSigninControl : public CAganderControlComm, public ISignInEntries {
  Q_OBJECT
 public:
  static constexpr int kSignedCapacity = 513;
  static constexpr int kCountdownTimerId = CRunCountdown::kTimerId;
  static constexpr int kMaxLimitMinutes = 99;

  CSigninControl();
  ~CSigninControl() override;
  QString GetWindowClassName() const override { return QStringLiteral("SIGNCONTROL"); }
  ZEL_DECLARE_NOTIFY_MAP()

  // ISignInEntries: the event pump appends what the central unit reports.
  int SignEntryCount() const override { return signedCount_; }
  int AppendSignEntries(const uint16_t* addresses, int count) override;
  // Entries reported after the list was full (they count, but their addresses are not kept).
  int DroppedEntries() const { return dropped_; }

  void ReloadMeeting(int flag) override;
  void UpdateControls() override;
  void OnWorkModeChanged() override;
  void OnTimer(TNotifyUI& msg) override;

  // SignBtnStartSign (resume false) and SignBtnStartResign (true): true when started.
  bool StartSignIn(bool resume);
  // SignBtnEndSign (byHand) and the automatic ends: true when ended.
  bool EndSignIn(bool byHand);
  // One second of the countdown.
  void CountdownTick();
  // SignBtnOutProjection.
  void Project();
  bool SaveProjection();  // SignBtnSaveSubscr
  bool ExportResult();    // SignBtnExportResult
  void FillList();
  bool SelectItem(const QString& serial);

  const _tagSignAgendar& Current() const { return *current_; }
  bool HasItem() const { return !current_->sn.Empty(); }
  int Expected() const { return expected_; }
  const std::vector<uint16_t>& SignedList() const { return signed_; }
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
  void RedrawSeatMap(bool forceMarks);
  void ClearSignedMarks();
  void SetRowState(const _tagSignAgendar& item);
  QString StateTextOf(int state) const;
  bool ResumeRefused();
  void PostState(uint8_t oldMode, uint8_t newMode);
  void OtherItemState(const _tagSignAgendar* item);

  std::unique_ptr<_tagSignAgendar> current_;
  int expected_ = 0;
  std::vector<uint16_t> signed_;
  int signedCount_ = 0;
  int dropped_ = 0;
  CRunCountdown countdown_;
  bool inited_ = false;
  bool initializing_ = false;

  CListUI* list_ = nullptr;
  CCheckBoxUI* chkCard_ = nullptr;
  CCheckBoxUI* chkAutoEnd_ = nullptr;
  CCheckBoxUI* chkLimit_ = nullptr;
  CCheckBoxUI* chkShowNotSigned_ = nullptr;
  CEditUI* edtMinutes_ = nullptr;
  CLabelUI* lblExpected_ = nullptr;
  CLabelUI* lblSigned_ = nullptr;
  CLabelUI* lblNotSigned_ = nullptr;
  CLabelUI* lblState_ = nullptr;
};
