#pragma once
// The unit popup: who sits at a seat (photo, name, post, delegation, member number, unit
// address) and what the operator may do with that one unit: open or close its microphone,
// allow or forbid speaking, point the camera at it or at the overview, and set its three audio
// levels. One instance per run, shown by every control window's seats.
#include <functional>

#include "app/CWinImpComm.h"
#include "meeting/SeatPopupInfo.h"

class CButtonUI;
class CLabelUI;
class CSliderUI;
class CControlUI;

class CAgendarUnitCont : public CWinImpComm {
  Q_OBJECT
 public:
  static constexpr int kLevels = 3;  // microphone, earphone, delegate loudspeaker

  CAgendarUnitCont();
  ~CAgendarUnitCont() override;
  QString GetWindowClassName() const override { return QStringLiteral("AGENDARUNITCONT"); }
  ZEL_DECLARE_NOTIFY_MAP()

  // The popup as the main window makes it with the first control window: the main window's
  // skin resources, created hidden, owned by that window.
  static CAgendarUnitCont* CreateFor(CSkinWindow* controlWindow);

  // Shows the popup for a seat with its top-left corner at (x, y) of the control window's client
  // area, opening up and/or to the left where it would pass the bottom or right edge.
  void ShowForSeat(int x, int y, const SeatPopupInfo& info);
  // Its buttons' actions, also used by the control API. Open or close one unit's microphone
  // (0x0F); allow or forbid a present unit to speak (0x0D), keeping both copies of the bit.
  // True when the central unit accepted the command.
  // As jobs on the link (done runs with the outcome); false only when refused or failed at
  // once (a command for the unit is still on its way, the unit is not present).
  bool SetMicrophone(int address, bool open, std::function<void(bool)> done = {});
  bool SetSpeakingAllowed(int address, bool allow, std::function<void(bool)> done = {});
  // Where a popup of a size goes for point `at` inside a client area.
  static QPoint Placement(const QSize& client, const QPoint& at, const QSize& size);
  const SeatPopupInfo& Info() const { return info_; }
  // Every control from the seat information and the live state.
  void Refresh();
  void RefreshMicCaption();
  // The picture shown as the member's photo.
  QString PhotoName() const;

  void Notify(TNotifyUI& msg) override;
  void OnClick(TNotifyUI& msg) override;
  void OnValueChanged(TNotifyUI& msg);

 protected:
  bool HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  bool ResponseDefaultKeyEvent(int key) override;
  void OnSysCommand(SysCommand cmd) override;
  void leaveEvent(QEvent* e) override;

 private:
  // One frame as an operator action, named by a text key in a failure.
  bool SendFrame(const char* textKey, const uint8_t* cmd, int len,
                 std::function<void(bool)> done = {});
  void FindControls();
  void HidePopup();
  void OnFocusChanged(QWidget* old, QWidget* now);
  QString Text(const char* key) const;

  SeatPopupInfo info_;
  bool shownOnce_ = false;
  bool found_ = false;
  CControlUI* back_ = nullptr;
  CControlUI* photo_ = nullptr;
  CLabelUI* name_ = nullptr;
  CLabelUI* post_ = nullptr;
  CLabelUI* delegation_ = nullptr;
  CLabelUI* meetName_ = nullptr;
  CLabelUI* micState_ = nullptr;
  CButtonUI* openClose_ = nullptr;
  CButtonUI* micEnDis_ = nullptr;
  CButtonUI* plusMinute_ = nullptr;
  CButtonUI* track_ = nullptr;
  CButtonUI* foreground_ = nullptr;
  CButtonUI* resign_ = nullptr;
  CSliderUI* sliders_[kLevels] = {};
  CLabelUI* levelLabels_[kLevels] = {};
};
