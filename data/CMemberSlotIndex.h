#pragma once
// Which stored meeting agenda shows which member, and in which slot: the table "ZelMemberSlot"
// (member number, agenda row, slot), rewritten with every agenda save in the same savepoint, so
// a member refresh reads only the agendas that show a changed member. The agenda records stay
// as they are; the table is derived from them and rebuilt when missing (an older file).
#include <cstdint>
#include <map>
#include <vector>

#include "data/MeetRecords.h"

class CAdoBase;
template <class Record>
class CAgendaTable;

// The member number a slot names, 1..512; 0 when it names none (or nothing valid).
int SlotMemberNumber(const _tagUnitMemberProp& member);

class CMemberSlotIndex {
 public:
  explicit CMemberSlotIndex(CAdoBase& base) : base_(base) {}

  static constexpr const char* kTable = "ZelMemberSlot";

  // Creates the table when missing and fills it from every stored agenda, in one transaction.
  bool Ensure(CAgendaTable<_tagMeetAgendar>& meetings);
  // The rows of one agenda row := the member slots of record, unless they are so already.
  bool Write(int64_t agendaRow, const _tagMeetAgendar& record);
  bool Erase(int64_t agendaRow);
  // Agenda rows (with their slots) that show one of the members; every member slot when
  // members is empty. False when the table cannot be read.
  bool Find(const std::vector<int>& members, std::map<int64_t, std::vector<int>>& slotsByAgenda);

 private:
  CAdoBase& base_;
};
