#pragma once
// Unit lists A (open microphones) and B (speak requests) live in _tagPar; the event pump and the
// connection procedure store what the central unit reports through these helpers.
#include "comm/CmdDecoder.h"
#include "data/MeetRecords.h"

namespace unitlists {
// The decoder never keeps more than 10; the clamp keeps the record sound whatever it gets.
inline int Clamp(int count) {
  return count < 0 ? 0 : (count > kUnitListCapacity ? kUnitListCapacity : count);
}
}  // namespace unitlists

inline void StoreListA(_tagPar& par, const zelcmd::UnitList& list) {
  const int n = unitlists::Clamp(list.count);
  par.unitListACount = n;
  for (int i = 0; i < kUnitListCapacity; ++i) par.unitListA[i] = i < n ? list.address[i] : 0;
}
inline void StoreListB(_tagPar& par, const zelcmd::UnitList& list) {
  const int n = unitlists::Clamp(list.count);
  par.unitListBCount = n;
  for (int i = 0; i < kUnitListCapacity; ++i) par.unitListB[i] = i < n ? list.address[i] : 0;
}
