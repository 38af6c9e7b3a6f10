#pragma once
// The common seat control: it holds the seat record and draws the seat: the picture of the
// current state, caption line 1 (title and value) at the bottom, caption line 2 (seat label
// and unit address) at the top, and the red selection/flag frame of the derived seats.
#include <QContextMenuEvent>
#include <QFont>

#include "data/MeetRecords.h"
#include "toolkit/CLabelUI.h"

class CUnitMeetComm : public CLabelUI {
  Q_OBJECT
 public:
  explicit CUnitMeetComm(QWidget* parent = nullptr);
  QString GetClass() const override { return QStringLiteral("UnitMeetCommUI"); }
  void* GetInterface(const QString& name) override;

  const _tagSeatProp& Seat() const { return seat_; }
  int GetAddress() const { return seat_.address; }
  int GetState() const { return seat_.state; }
  int GetKind() const { return seat_.kind; }
  int GetCaptionFlags() const { return seat_.captionFlags; }

  // 0..4 only; redraws on change. False when refused.
  bool SetState(int state);
  // The link is lost: what the seat shows is not known (screen readers are told so).
  void SetStateKnown(bool known);
  bool StateKnown() const { return stateKnown_; }
  // Bits 0-3 are kept, the rest dropped; redraws.
  void SetCaptionFlags(int flags);

  // The two caption lines as drawn (empty when the flags leave a line out).
  QString Line1Text() const;
  QString Line2Text() const;
  // Their rectangles in seat coordinates.
  QRect Line1Rect() const;
  QRect Line2Rect() const;
  QFont SeatFont() const { return font_; }
  // The picture drawn now (empty for none).
  virtual QString CurrentPicture() const;
  // The frame 2 pixels wide in red is drawn now.
  virtual bool ShowsFrame() const { return false; }
  bool IsHot() const { return hot_; }

  // The kind's built-in picture of a state ("Pic_Mem_Speak.bmp", ...).
  static QString DefaultPicture(int kind, int state);

  // Zoom of a live seat map (1 = the record's pixels). The seat is placed and sized by the
  // scaled record and draws its record-sized picture scaled, so nothing of the record changes.
  void SetViewScale(double scale);
  double ViewScale() const { return viewScale_; }
  // The captions' size on screen; below kMinCaptionPixels they are drawn at that size, the
  // name replaced by the seat number where it would not fit.
  int CaptionPixelSize() const;
  static constexpr int kMinCaptionPixels = 9;
  // The seat's label, else its unit address.
  QString SeatNumberText() const;

  // --- Assistive technology and keyboard.
  // "Seat 13, Zhang Min": the seat's label (else its unit address) and the member (else the
  // seat's title), in the window's language.
  virtual QString AccessibleSeatName() const;
  // What the seat shows: "speaking", "requesting", "idle", "not present", with "VIP" and the
  // unit kind added.
  virtual QString AccessibleStateText() const;
  // What a click does (true when something was done); the live seat toggles the microphone,
  // the editor seat selects itself.
  virtual bool PressSeat() { return false; }
  // What a right click does: a keyboard context-menu event to the seat.
  bool OpenSeatMenu();
  // The live seat is a toggle (checked while speaking); the editor seat is selectable.
  virtual bool IsToggleSeat() const { return false; }
  virtual bool IsSelectableSeat() const { return false; }
  virtual bool IsSeatSelected() const { return false; }
  // Focus to the nearest seat of the same map in a direction (dx, dy one of -1, 0, 1); false
  // when there is none that way.
  bool FocusNeighbour(int dx, int dy);
  // One seat of a map is in the Tab chain (the last one focused, at first the one top left);
  // the arrow keys walk the others.
  static void EnsureTabStop(QWidget* map);
  bool IsTabStop() const { return tabStop_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  // A tooltip with the seat and its member, unless the seat has one of its own.
  bool event(QEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  // Arrows walk the map, Space presses, the menu key (or Shift+F10) opens the seat's menu.
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void showEvent(QShowEvent* e) override;
  // Focus policy of a seat in and out of the Tab chain.
  virtual Qt::FocusPolicy SeatFocusPolicy(bool tabStop) const {
    return tabStop ? Qt::TabFocus : Qt::NoFocus;
  }
  void MakeTabStop();
  // Tells a listening screen reader that the name or the description changed.
  void AnnounceName();
  void AnnounceState();
  // Whether a context-menu event should open the menu: the menu key and the keyboard
  // context-menu event X11 sends with it (before or after the key, by Qt version) open it once.
  bool KeyboardMenuWanted(const QContextMenuEvent* e);

  // Copies the record and applies its font, kind and rectangle.
  void TakeSeat(const _tagSeatProp& seat);
  // Places the control at the record's rectangle (a floating child of the seat map).
  void ApplyRect();
  void ApplyFont();
  // The size the seat is drawn at before the view scale: the control's own size at scale 1.
  QSize LogicalSize() const;

  _tagSeatProp seat_{};
  bool stateKnown_ = true;
  QFont font_;
  bool hot_ = false;
  double viewScale_ = 1.0;

 private:
  bool tabStop_ = false;
  bool seatTaken_ = false;         // a record was taken: later ones change only what differs
  bool keyboardMenuOpen_ = false;  // opened for the menu key held down now
  bool sendingMenu_ = false;       // OpenSeatMenu's own event
};
