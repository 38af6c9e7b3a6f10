#pragma once
// A seat of the hall layout: a copy of the seat record with its pictures, colours, captions and
// font, and the editor's setters for every field.
#include "meeting/CUnitMeetComm.h"

class CUnitMeetLayoutNoDrag : public CUnitMeetComm {
  Q_OBJECT
 public:
  explicit CUnitMeetLayoutNoDrag(QWidget* parent = nullptr);
  QString GetClass() const override { return QStringLiteral("UnitMeetLayoutNoDragUI"); }
  void* GetInterface(const QString& name) override;

  // Copies the record and applies its font, kind, rectangle and floating offset.
  void SetSeat(const _tagSeatProp& seat);

  // A name equal to the kind's default changes nothing; an empty or unloadable name means the
  // default picture. The previous picture leaves the picture cache, the new one is registered.
  void SetStatePicture(int state, const QString& picture);
  // colour is a Windows colour value 0x00BBGGRR (as the colour chooser gives it).
  void SetStateColour(int state, uint32_t windowsColour);
  bool SetAlignment(int alignment);  // 0..2
  void SetSeatNumber(int n);
  void SetRowNumber(int n);
  void SetLineNumber(int n);
  void SetAreaNumber(int n);
  void SetVip(bool vip);
  void SetTitle(const QString& title);
  void SetValueText(const QString& value);
  void SetLabel(const QString& label);
  // Stores the address (the editor seat keeps addresses unique within its group).
  virtual void SetAddress(int address);
  // Moves the seat to a rectangle in hall coordinates (record and control).
  void SetSeatRect(const QRect& rect);
  QRect SeatRect() const;

  QString CurrentPicture() const override;

 protected:
  void StoreAddress(int address);
};
