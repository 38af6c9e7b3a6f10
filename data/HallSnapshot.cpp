#include "data/HallSnapshot.h"

#include <cstring>
#include <map>
#include <vector>

#include "data/CMeetDatabase.h"

namespace {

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
    const int n = SlotMemberNumber(m);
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

namespace {
// The stored agendas that show one of the members (every member when null), found through the
// member slot table; every stored agenda when the table cannot be read. One savepoint around
// all writes: a single commit, and an agenda that fails is rolled back alone.
int refreshMemberSnapshots(CMeetDatabase& db, const std::vector<int>* members) {
  ClearDefaultAgendaMembers(db.par());
  std::map<int64_t, std::vector<int>> shown;
  const bool indexed = db.memberSlots().find(members ? *members : std::vector<int>{}, shown);
  if (!db.base().execute("SAVEPOINT member_refresh")) return -1;
  int written = 0;
  const auto refresh = [&](int64_t sn, _tagMeetAgendar& agenda) {
    if (!RefreshMembers(db.par(), agenda)) return true;
    if (!db.meetings().saveRow(sn, agenda)) return false;
    ++written;
    return true;
  };
  bool ok = true;
  if (indexed) {
    auto agenda = NewRecord<_tagMeetAgendar>();
    for (const auto& [sn, slots] : shown) {
      ClearRecord(*agenda);
      if (!db.meetings().loadRow(sn, *agenda) || !refresh(sn, *agenda)) ok = false;
    }
  } else {
    ok = forEachStoredMeeting(db, refresh);
  }
  if (!db.base().execute("RELEASE member_refresh")) return -1;
  return ok ? written : -1;
}
}  // namespace

int RefreshMemberSnapshots(CMeetDatabase& db) { return refreshMemberSnapshots(db, nullptr); }

int RefreshMemberSnapshots(CMeetDatabase& db, const std::vector<int>& changedMembers) {
  if (changedMembers.empty()) {
    ClearDefaultAgendaMembers(db.par());
    return 0;
  }
  return refreshMemberSnapshots(db, &changedMembers);
}
