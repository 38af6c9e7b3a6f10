#pragma once
#include <QStringList>
// The common base of the meeting, sign-in and vote control windows: the seat map (filled from a
// meeting agenda, kept in step with the hall's size and background and with the live unit
// states, blinking driven from here), the work-mode check before an activity starts, the
// operator's confirmation and a save-file dialog.
#include <functional>
#include <optional>
#include <vector>

#include "app/CWinImpComm.h"
#include "data/MeetRecords.h"
#include "data/WorkMode.h"

class CContainerUI;
class CUnitAgendarMem;

class CAganderControlComm : public CWorkWindow {
  Q_OBJECT
 public:
  explicit CAganderControlComm(const QString& skinFile);
  ZEL_DECLARE_NOTIFY_MAP()

  // Reloads the window's meeting data and rebuilds its seat map (0 on UM_RELOAD_MEETING).
  virtual void ReloadMeeting(int flag) = 0;
  // The skin's seat-map container, handed over once the skin is loaded.
  virtual void SetSeatMapContainer(CContainerUI* container) { seatMap_ = container; }
  // True when a new activity may start (work-mode check).
  virtual bool CanInterrupt();
  // True when the operator agrees ("main_txt_SureExecQu", OK/Cancel).
  virtual bool ConfirmAction();
  virtual void UpdateControls() = 0;
  virtual void OnWorkModeChanged() = 0;
  // "timer" notifications: timer 1 of a seat flips its blink phases.
  virtual void OnTimer(TNotifyUI& msg);

  // Rebuilds the seat map from the meeting agenda of a serial (none or not found: the default
  // agenda), optionally marking absent units of a sign-in record.
  void FillSeatMap(const std::optional<std::u16string>& agendaSerial, const _tagSignAgendar* sign,
                   bool force);
  // Loads the sign-in record of a serial into SignBuffer() (when given), then FillSeatMap with
  // the agenda serial and no sign-in record.
  void LoadSignAndFill(const std::optional<std::u16string>& agendaSerial,
                       const std::optional<std::u16string>& signSerial);
  // Unit flag of every present seat in the named container from the per-unit flags.
  void RefreshUnitFlags(const QString& containerName);
  // State of every seat from presence and unit lists A and B.
  void RefreshUnitStates();
  // Hall background and size from _tagPar on the seat-map container.
  void ApplyHallLook();
  // Save-file dialog "main_txt_save"; the chosen path goes into buffer (cleared first). False
  // when cancelled or when the path does not fit the buffer with its terminating zero.
  bool ChooseSaveFile(const QString& filter, char16_t* buffer, int bufferChars);

  // Fit the hall into the visible part of the seat map (on by default): the map and its seats
  // shrink with the window down to kMinViewScale; below that, and when off, the map scrolls.
  void SetFitHall(bool fit);
  bool FitHall() const { return fitHall_; }
  double ViewScale() const { return viewScale_; }
  static constexpr double kMinViewScale = 0.5;
  // The fitted map fills its room: a small hall grows up to this.
  static constexpr double kMaxViewScale = 4.0;
  // The operator's zoom over the fitted (or actual) size: Ctrl+wheel, Ctrl+plus/minus, Ctrl+0.
  // Past the room the map scrolls.
  void SetZoom(double zoom);
  double Zoom() const { return zoom_; }
  void ZoomIn() { SetZoom(zoom_ * kZoomStep); }
  void ZoomOut() { SetZoom(zoom_ / kZoomStep); }
  static constexpr double kZoomStep = 1.25, kMinZoom = 0.5, kMaxZoom = 4.0;
  // A side panel of the window folded away (its button shows it again): the map takes the room.
  void SetSidePanelShown(const QString& panelName, bool shown);

  CContainerUI* SeatMap() const { return seatMap_; }
  // The seats of the map, in map order.
  std::vector<CUnitAgendarMem*> Seats() const;
  CUnitAgendarMem* SeatOf(int address) const;

  // Sends one frame as an operator action: a job on the link where there is a live session
  // (the window goes on at once; a failure is said in the status line, named by the text
  // key), else at once. done runs with the outcome. False only when a failure is known at once.
  bool SendAction(const char* textKey, const uint8_t* cmd, int len,
                  std::function<void(bool)> done = {});

  // The current work mode byte of the live-state block.
  static uint8_t WorkMode();
  static void SetWorkMode(uint8_t mode);

 protected:
  bool HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  // Where LoadSignAndFill puts a loaded sign-in record (none in the base).
  virtual _tagSignAgendar* SignBuffer() { return nullptr; }
  // An OK box with caption "main_txt_msg_tips"; a key without text shows nothing.
  void ShowTip(const QString& key);
  // Called after every FillSeatMap and RefreshUnitStates (lists beside the map).
  virtual void SeatStatesChanged() {}
  // Controls that send to the central unit: off while the link is lost.
  virtual QStringList LinkControlNames() const { return {}; }
  // Called when the link is lost or answers again (after the seats and controls followed).
  virtual void LinkLostChanged(bool /*lost*/) {}
  // While lost the seat map shows the hall as not known (dimmed, a warning, no live states).
  void SetLinkLost(bool lost);
  bool LinkLost() const { return linkLost_; }

  CContainerUI* seatMap_ = nullptr;
  bool linkLost_ = false;
  QWidget* lostNotice_ = nullptr;

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The scroll area around the seat map (none when the skin gives it no scroll bars).
  QWidget* SeatMapViewport() const;
  // Recomputes the zoom from the viewport and the hall size; applies it to map and seats.
  void UpdateViewScale();
  void SetHallSize(int width, int height);
  // Once per window: the zoom keys and the fold buttons of the side panels the skin has.
  void BindViewControls();

  bool fitHall_ = true;
  bool viewControlsBound_ = false;
  double viewScale_ = 1.0;
  double zoom_ = 1.0;
  int hallWidth_ = 0, hallHeight_ = 0;
  QWidget* watchedViewport_ = nullptr;
  QWidget* watchedWheel_ = nullptr;

  void OnTimerNotify(TNotifyUI& msg) { OnTimer(msg); }
};
