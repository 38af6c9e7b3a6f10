#pragma once
// Keeping the hall and member snapshots of meeting agendas in step with _tagPar.
#include <vector>

#include "data/MeetRecords.h"

class CMeetDatabase;

// Seat part of every slot 1..512 := the hall's seat of that address; the member part is kept,
// except that a slot whose stored seat had address 0 has its member part cleared first.
void SnapshotHall(const _tagPar& par, _tagMeetAgendar& agenda);
// The default agenda inside par: seat parts from the hall, every member part cleared.
void RebuildDefaultAgenda(_tagPar& par);
// After the hall layout was saved or imported: every stored meeting agenda and the default
// agenda. Agendas that do not change are not written. False when a read or write failed.
bool RefreshHallSnapshots(CMeetDatabase& db);

// Member part of every slot naming a member number 1..512 := that member table entry, where
// they differ. Returns whether the agenda changed.
bool RefreshMembers(const _tagPar& par, _tagMeetAgendar& agenda);
// After the member table changed: every stored meeting agenda (written back only when changed)
// and the default agenda's member parts refreshed the same way. Returns the number of agendas
// written, or -1 when a read or write failed (the others are still refreshed).
int RefreshMemberSnapshots(CMeetDatabase& db);
// The same for the agendas that show one of the changed member numbers; the others are not
// read (the member slot table says which).
int RefreshMemberSnapshots(CMeetDatabase& db, const std::vector<int>& changedMembers);
