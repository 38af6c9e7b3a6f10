#include "data/HallSnapshot.h"

#include <cstring>
#include <vector>

#include "data/CMeetDatabase.h"

namespace {

// The member number a slot names, 1..512; 0 when it names none (or nothing valid).
int memberNumber(const _tagUnitMemberProp& m) {
  const std::size_t n = m.number.length();
  if (n == 0 || n > 3) return 0;
  int v = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = m.number.units[i];
    if (c < u'0' || c > u'9') return 0;
    v = v * 10 + (c - u'0');
  }
  return v >= 1 && v <= kMaxUnitAddress ? v : 0;
}

bool sameBytes(const void* a, const void* b, std::size_t n) { return std::memcmp(a, b, n) == 0; }

bool isZero(const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (std::size_t i = 0; i < n; ++i)
    if (b[i] != 0) return false;
  return true;
}

// The snapshot, reporting whether anything changed.
bool snapshotHall(const _tagPar& par, _tagMeetAgendar& agenda) {
  bool changed = false;
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    _tagUnitSlot& slot = agenda.slots[a];
    if (slot.seat.address == 0 && !isZero(&slot.member, sizeof slot.member)) {
      ClearRecord(slot.member);
      changed = true;
    }
    if (!sameBytes(&slot.seat, &par.seats[a], sizeof(_tagSeatProp))) {
      slot.seat = par.seats[a];
      changed = true;
    }
  }
  return changed;
}

}  // namespace

void SnapshotHall(const _tagPar& par, _tagMeetAgendar& agenda) { snapshotHall(par, agenda); }

void RebuildDefaultAgenda(_tagPar& par) {
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    ClearRecord(par.defaultAgenda.slots[a].member);
    par.defaultAgenda.slots[a].seat = par.seats[a];
  }
}

void ClearDefaultAgendaMembers(_tagPar& par) {
  for (int a = 1; a <= kMaxUnitAddress; ++a) ClearRecord(par.defaultAgenda.slots[a].member);
}

bool RefreshMembers(const _tagPar& par, _tagMeetAgendar& agenda) {
  bool changed = false;
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    _tagUnitMemberProp& m = agenda.slots[a].member;
    const int n = memberNumber(m);
    if (n == 0 || sameBytes(&m, &par.members[n], sizeof m)) continue;
    m = par.members[n];
    changed = true;
  }
  return changed;
}

namespace {
// Loads every stored meeting in turn into one scratch record and hands it to visit(sn, agenda),
// which says whether its part went well. False when the row list, a row or a visit failed; the
// other rows are still visited.
template <class Visit>
bool forEachStoredMeeting(CMeetDatabase& db, Visit visit) {
  std::vector<int64_t> rows;
  if (!db.meetings().rowIds(rows)) return false;
  auto agenda = NewRecord<_tagMeetAgendar>();
  bool ok = true;
  for (int64_t sn : rows) {
    ClearRecord(*agenda);
    if (!db.meetings().loadRow(sn, *agenda)) {
      ok = false;
      continue;
    }
    if (!visit(sn, *agenda)) ok = false;
  }
  return ok;
}
}  // namespace

bool RefreshHallSnapshots(CMeetDatabase& db) {
  RebuildDefaultAgenda(db.par());
  return forEachStoredMeeting(db, [&](int64_t sn, _tagMeetAgendar& agenda) {
    return !snapshotHall(db.par(), agenda) || db.meetings().saveRow(sn, agenda);
  });
}

int RefreshMemberSnapshots(CMeetDatabase& db) {
  ClearDefaultAgendaMembers(db.par());
  int written = 0;
  const bool ok = forEachStoredMeeting(db, [&](int64_t sn, _tagMeetAgendar& agenda) {
    if (!RefreshMembers(db.par(), agenda)) return true;
    if (!db.meetings().saveRow(sn, agenda)) return false;
    ++written;
    return true;
  });
  return ok ? written : -1;
}
