#pragma once
// The seat of the control windows (meeting, sign-in, vote): live state picture, the unit flag
// frame and the absent mark, both blinking on one 1000 ms timer (id 1) that the window turns
// into ToggleBlink calls; a left click opens or closes the unit's microphone, a right click
// shows the unit popup.
#include "meeting/CUnitAgendarBase.h"
#include "meeting/SeatPopupInfo.h"

class CSkinWindow;

class CUnitAgendarMem : public CUnitAgendarBase {
  Q_OBJECT
 public:
  static constexpr int kBlinkTimerId = 1;
  static constexpr int kBlinkMs = 1000;

  explicit CUnitAgendarMem(QWidget* parent = nullptr);
  QString GetClass() const override { return QStringLiteral("UnitAgendarMemUI"); }
  void* GetInterface(const QString& name) override;

  // Setting a mark to the value it has does nothing; on starts the blink timer (once the seat
  // belongs to a window), off hides the mark at once and stops the timer when both are off.
  void SetUnitFlag(bool on);
  void SetAbsentMark(bool on);
  bool UnitFlag() const { return flag_; }
  bool AbsentMark() const { return absent_; }
  bool FlagPhase() const { return flagPhase_; }
  bool AbsentPhase() const { return absentPhase_; }
  bool BlinkTimerRunning() const { return timerRunning_; }
  // Flips the phase of each mark that is on (timer id 1 of the seat).
  void ToggleBlink();

  // Whether a left click toggles the microphone (on by default).
  void SetMicToggle(bool on) { micToggle_ = on; }
  bool MicToggle() const { return micToggle_; }
  // Mouse input off: presses go to the container.
  void SetMouseEnabled(bool on);

  // What the unit popup is shown with.
  SeatPopupInfo PopupInfo() const;
  // The microphone toggle of a left click: 0x45 close when the unit is present and in list A,
  // else open, as a job on the link (the click returns at once; the seat shows it pending
  // until the central unit answered). Returns the byte sent (0 when nothing was sent, a
  // command for the unit being on its way already).
  int ToggleMicrophone();
  // A command for this unit is on its way (drawn as a mark, told to screen readers).
  bool Pending() const;
  // Shows the unit popup for this seat at a point of the seat (minus 10 pixels each way).
  bool ShowPopupAt(const QPoint& seatPos);

  QString CurrentPicture() const override;
  bool ShowsFrame() const override { return flag_ && flagPhase_; }

  // Space and the accessible press action: the left click's microphone toggle.
  bool PressSeat() override;
  bool IsToggleSeat() const override { return true; }
  // The live state, and the absent mark and unit flag when they are on.
  QString AccessibleStateText() const override;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void MarksChanged();

  bool flag_ = false;
  bool absent_ = false;
  bool flagPhase_ = false;
  bool absentPhase_ = false;
  bool timerRunning_ = false;
  bool micToggle_ = true;
};
