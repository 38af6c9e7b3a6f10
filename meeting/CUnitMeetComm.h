#pragma once
// The common seat control: it holds the seat record and draws the seat: the picture of the
// current state, caption line 1 (title and value) at the bottom, caption line 2 (seat label
// and unit address) at the top, and the red selection/flag frame of the derived seats.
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

protected:
  void paintEvent(QPaintEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;

  // Copies the record and applies its font, kind and rectangle.
  void TakeSeat(const _tagSeatProp& seat);
  // Places the control at the record's rectangle (a floating child of the seat map).
  void ApplyRect();
  void ApplyFont();
  // The size the seat is drawn at before the view scale: the control's own size at scale 1.
  QSize LogicalSize() const;

  _tagSeatProp seat_{};
  QFont font_;
  bool hot_ = false;
  double viewScale_ = 1.0;
};
