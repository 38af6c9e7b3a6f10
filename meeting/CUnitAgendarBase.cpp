/*
 * Binds a member record to a seat by copying the member's name into the seat's value text, which
 * the base class shows and announces.
 */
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
  CopyMemberName(seat_);
  update();
  AnnounceName();
}

void CUnitAgendarBase::SetSlot(const _tagUnitSlot& slot, int captionFlags, int state) {
  if (std::memcmp(&member_, &slot.member, sizeof member_) != 0) member_ = slot.member;
  // The record is completed before TakeSeat sees it, because TakeSeat compares it with the shown
  // one to decide whether anything changed.
  _tagSeatProp next = slot.seat;
  CopyMemberName(next);
  next.captionFlags = uint8_t(captionFlags & 0x0F);
  next.state = uint8_t(state >= 0 && state < kSeatStates ? state : kSeatNormal);
  TakeSeat(next);
}

void CUnitAgendarBase::CopyMemberName(_tagSeatProp& seat) const {
  std::memcpy(seat.value.units, member_.name.units, sizeof seat.value.units);
  // A name that fills the field loses its last unit to the terminator.
  seat.value.units[decltype(seat.value)::kUnits - 1] = 0;
}
