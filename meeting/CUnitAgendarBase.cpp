#include "meeting/CUnitAgendarBase.h"

#include <cstring>

CUnitAgendarBase::CUnitAgendarBase(QWidget* parent) : CUnitMeetComm(parent) {}

void* CUnitAgendarBase::GetInterface(const QString& name) {
  if (name == QLatin1String("UnitAgendarBase")) return this;
  return CUnitMeetComm::GetInterface(name);
}

void CUnitAgendarBase::SetSeat(const _tagSeatProp& seat) { TakeSeat(seat); }

void CUnitAgendarBase::SetMember(const _tagUnitMemberProp& member) {
  member_ = member;
  std::memcpy(seat_.value.units, member_.name.units, sizeof seat_.value.units);
  seat_.value.units[decltype(seat_.value)::kUnits - 1] = 0;
  update();
  AnnounceName();
}
