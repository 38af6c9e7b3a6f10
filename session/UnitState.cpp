/*
 * Derives a unit's presence, its speaking or requesting state and its permission to speak afresh
 * from the two records passed in, keeping nothing between calls.
 */
#include "session/UnitState.h"

#include <algorithm>

namespace unitstate {
namespace {

// Bounds the reported count before a loop uses it: -1 gives 0, and a count above kUnitListCapacity
// gives the capacity.
int Count(int32_t count) { return std::clamp<int32_t>(count, 0, kUnitListCapacity); }

bool Contains(const LeU16* list, int32_t count, int address) {
  const int n = Count(count);
  for (int i = 0; i < n; ++i)
    if (list[i] == address) return true;
  return false;
}

// The caller's buffer needs room for kUnitListCapacity entries; the result says how many were
// written.
int Copy(const LeU16* list, int32_t count, uint16_t* out) {
  const int n = Count(count);
  for (int i = 0; i < n; ++i) out[i] = list[i];
  return n;
}

}  // namespace

bool IsPresent(const _tagNpar& npar, int address) {
  if (address < 1 || address > kMaxUnitAddress) return false;
  // Entries are two bytes wide and indexed by the address itself, so address 3 uses bytes 6 and 7
  // after kUnitState.
  const std::size_t off = NparOffsets::kUnitState + 2 * std::size_t(address);
  return npar.bytes[off] != 0 && npar.bytes[off + 1] != 0;
}

bool InListA(const _tagPar& par, int address) {
  return address > 0 && Contains(par.unitListA, par.unitListACount, address);
}

bool InListB(const _tagPar& par, int address) {
  return address > 0 && Contains(par.unitListB, par.unitListBCount, address);
}

int LiveState(const _tagPar& par, const _tagNpar& npar, int address) {
  // Presence comes first, so an absent unit is disabled even while it is still listed; for a unit
  // in both lists, B wins.
  if (!IsPresent(npar, address)) return kSeatDisabled;
  if (InListB(par, address)) return kSeatRequest;
  if (InListA(par, address)) return kSeatSpeak;
  return kSeatNormal;
}

bool AllowsSpeaking(const _tagPar& par, const _tagNpar& npar, int address) {
  if (address < 1 || address > kMaxUnitAddress) return false;
  return (par.center.UnitFlag(address) & kSpeakAllowedBit) != 0 &&
         (npar.UnitFlag(address) & kSpeakAllowedBit) != 0;
}

int ListA(const _tagPar& par, uint16_t* out) {
  return Copy(par.unitListA, par.unitListACount, out);
}
int ListB(const _tagPar& par, uint16_t* out) {
  return Copy(par.unitListB, par.unitListBCount, out);
}

}  // namespace unitstate
