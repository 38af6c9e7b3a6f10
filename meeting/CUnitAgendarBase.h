#pragma once
// A seat of a meeting agenda: the seat record and the member bound to it (one unit slot).
#include "meeting/CUnitMeetComm.h"

class CUnitAgendarBase : public CUnitMeetComm {
  Q_OBJECT
 public:
  explicit CUnitAgendarBase(QWidget* parent = nullptr);
  QString GetClass() const override { return QStringLiteral("UnitAgendarBaseUI"); }
  void* GetInterface(const QString& name) override;

  void SetSeat(const _tagSeatProp& seat);
  // Copies the member record and puts the member's name into the seat's value text.
  void SetMember(const _tagUnitMemberProp& member);
  // Seat, member, caption flags and live state in one step, as a filled map shows them; a seat
  // that shows all of it already is left alone (no redraw, nothing announced).
  void SetSlot(const _tagUnitSlot& slot, int captionFlags, int state);
  const _tagUnitMemberProp& Member() const { return member_; }
  bool HasMemberName() const { return !member_.name.Empty(); }

 protected:
  // The member's name as the seat's value text.
  void CopyMemberName(_tagSeatProp& seat) const;

  _tagUnitMemberProp member_{};
};
