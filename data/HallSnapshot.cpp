#include "data/HallSnapshot.h"

#include <cstddef>
#include <cstring>
#include <map>
#include <vector>

#include "Ado/SqlCipher.h"
#include "data/CMeetDatabase.h"

namespace {

bool SameBytes(const void* a, const void* b, std::size_t n) { return std::memcmp(a, b, n) == 0; }

bool IsZero(const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (std::size_t i = 0; i < n; ++i)
    if (b[i] != 0) return false;
  return true;
}

// The snapshot, reporting whether anything changed.
bool SnapshotHallChanged(const _tagPar& par, _tagMeetAgendar& agenda) {
  bool changed = false;
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    _tagUnitSlot& slot = agenda.slots[a];
    if (slot.seat.address == 0 && !IsZero(&slot.member, sizeof slot.member)) {
      ClearRecord(slot.member);
      changed = true;
    }
    if (!SameBytes(&slot.seat, &par.seats[a], sizeof(_tagSeatProp))) {
      slot.seat = par.seats[a];
      changed = true;
    }
  }
  return changed;
}

}  // namespace

void SnapshotHall(const _tagPar& par, _tagMeetAgendar& agenda) { SnapshotHallChanged(par, agenda); }

void RebuildDefaultAgenda(_tagPar& par) {
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    ClearRecord(par.defaultAgenda.slots[a].member);
    par.defaultAgenda.slots[a].seat = par.seats[a];
  }
}

bool RefreshMembers(const _tagPar& par, _tagMeetAgendar& agenda) {
  bool changed = false;
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    _tagUnitMemberProp& m = agenda.slots[a].member;
    const int n = SlotMemberNumber(m);
    if (n == 0 || SameBytes(&m, &par.members[n], sizeof m)) continue;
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
bool ForEachStoredMeeting(CMeetDatabase& db, Visit visit) {
  std::vector<int64_t> rows;
  if (!db.Meetings().RowIds(rows)) return false;
  auto agenda = NewRecord<_tagMeetAgendar>();
  bool ok = true;
  for (int64_t sn : rows) {
    ClearRecord(*agenda);
    if (!db.Meetings().LoadRow(sn, *agenda)) {
      ok = false;
      continue;
    }
    if (!visit(sn, *agenda)) ok = false;
  }
  return ok;
}
}  // namespace

bool RefreshHallSnapshots(CMeetDatabase& db) {
  RebuildDefaultAgenda(db.Par());
  return ForEachStoredMeeting(db, [&](int64_t sn, _tagMeetAgendar& agenda) {
    return !SnapshotHallChanged(db.Par(), agenda) || db.Meetings().SaveRow(sn, agenda);
  });
}

namespace {
std::size_t MemberOffset(int slot) {
  return offsetof(_tagMeetAgendar, slots) + std::size_t(slot) * sizeof(_tagUnitSlot) +
         offsetof(_tagUnitSlot, member);
}

// The member parts of the listed slots of one stored agenda := the member table's entries,
// read and written in place (the rest of the record is not read). Returns the number of parts
// written, or -1 when the stored slots are not what the member slot table says or the new
// entry names another member number (the caller then rewrites the whole record).
int RefreshMemberParts(CMeetDatabase& db, int64_t sn, const std::vector<int>& slots) {
  // Every slot is checked before the first write, so a record that falls back is untouched.
  std::vector<std::pair<int, int>> writes;  // slot, member number
  for (int slot : slots) {
    if (slot < 1 || slot > kMaxUnitAddress) return -1;
    _tagUnitMemberProp stored;
    if (!db.Meetings().ReadRowAt(sn, MemberOffset(slot), &stored, sizeof stored)) return -1;
    const int n = SlotMemberNumber(stored);
    if (n == 0) return -1;
    const _tagUnitMemberProp& entry = db.Par().members[n];
    if (SameBytes(&stored, &entry, sizeof stored)) continue;
    if (SlotMemberNumber(entry) != n) return -1;
    writes.emplace_back(slot, n);
  }
  for (const auto& [slot, n] : writes)
    if (!db.Meetings().WriteRowAt(sn, MemberOffset(slot), &db.Par().members[n],
                                  sizeof(_tagUnitMemberProp)))
      return -1;
  return int(writes.size());
}

// The stored agendas that show one of the members (every member when null), found through the
// member slot table; every stored agenda when the table cannot be read. One savepoint around
// all writes: a single commit, and an agenda that fails is rolled back alone.
int RefreshMemberSnapshotsOf(CMeetDatabase& db, const std::vector<int>* members) {
  // The live seat map shows the default agenda: its members follow the table like any stored
  // agenda's. Clearing them took every name off the map after an import or an edit.
  RefreshMembers(db.Par(), db.Par().defaultAgenda);
  std::map<int64_t, std::vector<int>> shown;
  const bool indexed = db.MemberSlots().Find(members ? *members : std::vector<int>{}, shown);
  // Reads come before the writes here: begun as a plain savepoint the transaction would take
  // the write lock only at its first write, and fail at once (no busy wait) when the speaker
  // log's connection committed since its reads began. Outside a transaction it takes the lock
  // at the start.
  CAdoConnection* connection = db.Base().Connection();
  const bool own = connection && sqlite3_get_autocommit(connection->Handle()) != 0;
  if (!(own ? db.Base().BeginTrans() : db.Base().Execute("SAVEPOINT member_refresh"))) return -1;
  int written = 0;
  const auto refresh = [&](int64_t sn, _tagMeetAgendar& agenda) {
    if (!RefreshMembers(db.Par(), agenda)) return true;
    if (!db.Meetings().SaveRow(sn, agenda)) return false;
    ++written;
    return true;
  };
  bool ok = true;
  if (indexed) {
    std::unique_ptr<_tagMeetAgendar> agenda;
    for (const auto& [sn, slots] : shown) {
      const int parts = RefreshMemberParts(db, sn, slots);
      if (parts > 0) ++written;
      if (parts >= 0) continue;
      // Not what the table says (a short or changed record): the whole record, as without it.
      if (!agenda) agenda = NewRecord<_tagMeetAgendar>();
      ClearRecord(*agenda);
      if (!db.Meetings().LoadRow(sn, *agenda) || !refresh(sn, *agenda)) ok = false;
    }
  } else {
    ok = ForEachStoredMeeting(db, refresh);
  }
  if (!(own ? db.Base().CommitTrans() : db.Base().Execute("RELEASE member_refresh"))) {
    if (own) db.Base().RollbackTrans();
    return -1;
  }
  return ok ? written : -1;
}
}  // namespace

int RefreshMemberSnapshots(CMeetDatabase& db) { return RefreshMemberSnapshotsOf(db, nullptr); }

int RefreshMemberSnapshots(CMeetDatabase& db, const std::vector<int>& changedMembers) {
  if (changedMembers.empty()) return 0;
  return RefreshMemberSnapshotsOf(db, &changedMembers);
}
