#pragma once
// The system settings window: the central unit's version, the settings of one unit or of all
// units, the central unit's display, clock, language and network identity, its passwords,
// microphone on/off for one unit, stored parameter groups, and the parameter block exported to
// and imported from "*.mtdat" files. Every change goes to the central unit at once and is kept
// in the program's copy of the parameter block; a list, box or field the central unit refuses
// goes back to what it has (a slider, sent at every step of a drag, stays silent). The frames go
// as jobs on the link's worker: a field's outcome comes back here once the central unit answered.
#include <array>
#include <functional>

#include "app/CWinImpComm.h"
#include "app/RangeInput.h"

class CComboUI;
class CEditUI;
class CLabelUI;
class CSliderUI;
class CCheckBoxUI;

class CSystemSetting : public CWorkWindow {
  Q_OBJECT
 public:
  CSystemSetting();
  ~CSystemSetting() override;
  QString GetWindowClassName() const override { return QStringLiteral("TXSystemSetting"); }
  ZEL_DECLARE_NOTIFY_MAP()

  // Fills every control from the blocks (also each time the window is shown again).
  void Fill();
  // The unit every unit setting goes to (0: all units).
  int SelectedUnit() const;

  // The actions behind the buttons, for the buttons and for tests: false when the outcome is a
  // failure known already (at once without a worker), else true.
  bool ChangePassword(int kind);  // 0 system, 1 use, 2 network
  bool SyncClock();
  bool SwitchMicrophone(bool open);
  bool SaveGroup();
  bool LoadGroup();
  bool ExportParameters();
  // See devcfg/ParameterFiles.h (0 written, 1 the transfer failed, 2 nothing sent).
  int ImportParameters();

  void Notify(TNotifyUI& msg) override;
  void OnClick(TNotifyUI& msg) override;
  void OnValueChanged(TNotifyUI& msg);
  void OnItemSelect(TNotifyUI& msg);
  void OnSelectChanged(TNotifyUI& msg);
  void OnTextChanged(TNotifyUI& msg);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // An edit group: address bytes (4), MAC bytes (6), or one 16-bit number.
  struct EditGroup {
    const char* prefix;  // edits prefix0..prefixN-1, or the one edit's name
    int count;           // edits in the group; 1 for a number
    std::size_t offset;  // in the parameter block
    rangeinput::Range range;
  };
  static const EditGroup* GroupOf(const QString& name, int* index);
  void ConnectEdits();
  void EditFinished(CEditUI* edit);
  bool CommitGroup(const EditGroup& group, std::function<void(bool)> done);
  // Runs a change of a control without it counting as the operator's.
  void Refill(const std::function<void()>& change);
  static int StoredValue(const EditGroup& group, int index);
  static void Store(const EditGroup& group, int index, int value);

  void FillUnitList();
  void FillCombos();
  void FillSliders();
  void FillEdits();
  void UpdateMicButtons();
  // A frame as a job (the text names it to the operator on a failure); done runs here with the
  // outcome, also when the window is gone by then.
  bool SendUnitSetting(uint8_t item, uint8_t value, std::function<void(bool)> done = {});
  bool Send(const uint8_t* frame, int len, std::function<void(bool)> done = {},
            const char* textKey = "session_txt_settings");
  void PasswordTyped(CEditUI* edit);

  bool filling_ = false;
};
