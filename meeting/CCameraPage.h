#pragma once
// The camera tab of the meeting control window: camera type, address and video output, manual
// movement while a button is held, the preset of every unit (save, call, clear, clear all), the
// preset-saving mode in which only the unit being set up is active, and the per-type settings.
// The page lives on the window's controls; the window hands it its notifications first.
// What it sends goes as jobs on the link's worker: the pauses between frames are the worker's,
// and what the central unit took reaches the settings blocks on this thread once it answered.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/TNotifyUI.h"

class CAganderControlComm;
class CButtonUI;
class CCheckBoxUI;
class CComboUI;
class CControlUI;
class CEditUI;
class CLabelUI;
class CTabLayoutUI;
class IMainFrame;

class CCameraPage : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMoveTimerId = 12;
  static constexpr int kMoveTimerMs = 500;
  static constexpr int kStopRepeatMs = 100;     // the stop frame goes twice, this far apart
  static constexpr int kReadBackDelayMs = 100;  // after a save, before the record is read back
  static constexpr int kSavingPauseMs = 50;     // between the saving-mode commands
  static constexpr int kMaxSetting = 255;

  explicit CCameraPage(CAganderControlComm& window);
  ~CCameraPage() override;

  // Finds the controls and fills them from the stored settings (the window's "windowinit").
  void Init();
  // A notification of the window: true when it was the page's.
  bool Notify(TNotifyUI& msg);

  // Unit list entries: "(D005)", "(C002)" for chairman 502, "Name(D005)" with a name, and
  // the address an entry stands for (0 for the overview entry and anything unreadable).
  static QString UnitEntryText(int address, const QString& name = {});
  static int UnitEntryAddress(const QString& text);

  // Current selection.
  int CurrentType() const;
  int CurrentAddress() const;
  int SelectedUnit() const;  // unit address of the MtCobDomePreset entry

  // Manual movement: start with the button's action bits, one ramp step, stop (twice, 100 ms
  // apart). Stop does nothing while nothing moves.
  void StartMove(CControlUI* button, uint8_t action);
  void MoveTick();
  void StopMove();
  bool IsMoving() const { return action_ != 0; }
  int MoveSpeed() const { return speed_; }

  // Presets of the selected unit. Each returns false when the command was not sent or its
  // failure is known already (at once without a worker), else true; a save still on its way
  // takes no second one.
  bool SavePreset();
  bool SavePending() const { return savePending_; }
  bool CallPreset();
  bool ClearPreset();
  // All presets, after the operator's OK, on a worker thread behind the wait window: 0 ok, -1
  // not run, else the failure code.
  int ClearAllPresets();
  void RefreshPresetText();

  bool InSavingMode() const;
  bool SwitchPending() const { return switchPending_; }

 private:
  struct Frame;
  struct MoveState;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Runs work as a job on the link's worker and done here with its outcome; without a session
  // both at once. done runs also when the page is gone by then: it checks for itself.
  bool Post(const char* textKey, std::function<bool()> work, std::function<void(bool)> done);
  // One frame as a job; a failure is shown.
  bool PostFrame(const char* textKey, const Frame& frame);
  std::function<void(bool)> FailUnless();
  void Fail();
  void ShowBusy(CControlUI* control, bool busy);
  void ClearMove();
  void FillTypeCombos();
  void FillAddressList();
  void FillUnitList();
  void FillAdvanced();
  Frame SelectionFrame() const;  // 0x5C with the current camera and video output
  bool SendSelection();
  void OnTypeChosen(CComboUI* combo);
  void OnAdvancedTypeChosen();
  void OnCommunication();
  void OnBaud();
  void OnHighest(CEditUI* edit, bool address);
  void OnUnitChosen();
  // All units off, then only this one on (none for the overview entry): a job's work.
  static std::function<bool()> ActivateOnly(IMainFrame* link, int address);
  void OnSavingModeChanged();
  void SwitchSavingMode(bool on);
  int TypeOfEntry(CComboUI* combo) const;
  uint8_t* Settings(int type);
  uint8_t MoveActionOf(const QString& name) const;

  CAganderControlComm& window_;
  std::vector<int> offered_;  // types offered, in type order
  int advType_ = 0;
  bool filling_ = false;

  // The held button and its move.
  CControlUI* holdButton_ = nullptr;
  int moveType_ = 0;
  int moveCamera_ = 0;
  uint8_t action_ = 0;
  int speed_ = 0;
  std::shared_ptr<MoveState> move_;  // shared with the move's jobs
  bool clearing_ = false;
  bool savePending_ = false;    // a save and its read-back are on their way
  bool switchPending_ = false;  // the preset-saving mode is being switched

  CComboUI* type_ = nullptr;
  CComboUI* address_ = nullptr;
  CComboUI* vidout_ = nullptr;
  CLabelUI* vidoutLabel_ = nullptr;
  CComboUI* units_ = nullptr;
  CEditUI* presetInfo_ = nullptr;
  CButtonUI* save_ = nullptr;
  CButtonUI* load_ = nullptr;
  CButtonUI* clear_ = nullptr;
  CCheckBoxUI* savingMode_ = nullptr;
  CComboUI* advTypeCombo_ = nullptr;
  CComboUI* commu_ = nullptr;
  CComboUI* baud_ = nullptr;
  CEditUI* maxAddr_ = nullptr;
  CEditUI* maxPreset_ = nullptr;
  std::vector<CButtonUI*> moveButtons_;
};
