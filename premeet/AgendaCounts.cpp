/*
 * Predicts how many units will sign in or vote in an item. A base number comes from the item, its
 * expected seats or an earlier sign-in, and is then capped by the units present now.
 */
#include "premeet/AgendaCounts.h"

#include <algorithm>

#include "data/CMeetDatabase.h"

namespace agendacounts {

// The same test as unitstate::IsPresent; the two must stay in step.
bool IsPresent(const _tagNpar& npar, int address) {
  if (address < 1 || address > kMaxUnitAddress) return false;
  const std::size_t off = NparOffsets::kUnitState + 2 * std::size_t(address);
  return npar.bytes[off] != 0 && npar.bytes[off + 1] != 0;
}

int PresentUnits(const _tagNpar& npar) {
  int n = 0;
  for (int a = 1; a <= kMaxUnitAddress; ++a) n += IsPresent(npar, a) ? 1 : 0;
  return n;
}

bool IsAvailable(const _tagPar& par, const _tagNpar& npar, int address) {
  if (address < 1 || address > kMaxUnitAddress) return false;
  return (par.center.UnitFlag(address) & kAvailableBit) != 0 &&
         (npar.UnitFlag(address) & kAvailableBit) != 0;
}

int ExpectedSignIns(const _tagSignAgendar& item, const _tagPar& par, const _tagNpar& npar) {
  int n = 0;
  if (item.fixedExpected != 0) {
    n = item.expectedTotal;
  } else {
    for (int a = 1; a <= kMaxUnitAddress; ++a)
      if (item.expected[a] != 0 && par.seats[a].address != 0 && IsPresent(npar, a)) ++n;
  }
  // The cap covers the fixed total too: 50 expected with 30 units present gives 30.
  return std::min(n, PresentUnits(npar));
}

int ExpectedVoters(const _tagVoteAgendar& item, CMeetDatabase& db, const _tagNpar& npar) {
  int n = item.voterTotal;
  if (item.tickType != 0) {
    auto sign = NewRecord<_tagSignAgendar>();
    n = db.Signs().Load(item.signSource.Str(), *sign) ? int(sign->lastSigned) : 0;
  }
  // The lower bound keeps a negative stored total from reaching the preview.
  return std::max(0, std::min(n, PresentUnits(npar)));
}

}  // namespace agendacounts
