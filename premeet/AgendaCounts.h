#pragma once
// The counts the item previews show before an item has run, by the rules the sign-in and vote
// windows use when they start one: never more than the units present now.
#include "data/MeetRecords.h"

class CMeetDatabase;

namespace agendacounts {

// Both bytes of the unit's live-state entry are non-zero.
bool IsPresent(const _tagNpar& npar, int address);
int PresentUnits(const _tagNpar& npar);
// A seat of a sign-in item can be ticked: the availability bit is set in the unit's
// configuration byte and in its live flag byte.
bool IsAvailable(const _tagPar& par, const _tagNpar& npar, int address);
// Expected sign-ins of a fresh run: the fixed total, or the expected seats that have a hall seat
// and a present unit.
int ExpectedSignIns(const _tagSignAgendar& item, const _tagPar& par, const _tagNpar& npar);
// Expected voters: the signed count of the last run of the sign-in item (tick type 1; 0 when it
// cannot be read) or the voter total (tick type 0).
int ExpectedVoters(const _tagVoteAgendar& item, CMeetDatabase& db, const _tagNpar& npar);

constexpr uint8_t kAvailableBit = 0x02;

}  // namespace agendacounts
