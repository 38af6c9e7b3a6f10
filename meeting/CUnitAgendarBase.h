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
  const _tagUnitMemberProp& Member() const { return member_; }
  bool HasMemberName() const { return !member_.name.empty(); }

protected:
  _tagUnitMemberProp member_{};
};
