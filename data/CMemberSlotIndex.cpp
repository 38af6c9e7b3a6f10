/*
 * Keeps a table of which member stands in which slot of which stored agenda, derived from the
 * agenda records. Ensure builds it by passing each readable record to Write, which gets the rows
 * through SlotMemberNumber and replaces the agenda's old rows only when they differ. Find goes the
 * other way, from member numbers to agendas and slots. When the table is absent, Write and Erase
 * report success and do nothing, while Find reports failure.
 */
#include "data/CMemberSlotIndex.h"

#include <algorithm>
#include <string>

#include "Ado/CAdoBase.h"
#include "data/CAgendaTable.h"

namespace {

// Rows per INSERT: three parameters each, well inside the engine's parameter limit.
constexpr std::size_t kRowsPerInsert = 128;
// Member numbers per look-up.
constexpr std::size_t kMembersPerQuery = 256;

struct SlotRow {
  int member;
  int slot;
  bool operator==(const SlotRow&) const = default;
};

// Slots are visited from 1 upward, so the rows come out in ascending slot order. Write compares
// them with rows read ORDER BY Slot, so both orders must stay the same.
std::vector<SlotRow> MemberSlots(const _tagMeetAgendar& record) {
  std::vector<SlotRow> rows;
  for (int a = 1; a <= kMaxUnitAddress; ++a)
    if (const int m = SlotMemberNumber(record.slots[a].member)) rows.push_back({m, a});
  return rows;
}

}  // namespace

// Takes one to three decimal digits and nothing else: "512" grows as 5, 51, 512, "007" gives 7,
// and "12a" or "1000" gives 0. The length limit also keeps v at 999 or less before the range
// check.
int SlotMemberNumber(const _tagUnitMemberProp& m) {
  const std::size_t n = m.number.Length();
  if (n == 0 || n > 3) return 0;
  int v = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = m.number.units[i];
    if (c < u'0' || c > u'9') return 0;
    v = v * 10 + (c - u'0');
  }
  return v >= 1 && v <= kMaxUnitAddress ? v : 0;
}

bool CMemberSlotIndex::Ensure(CAgendaTable<_tagMeetAgendar>& meetings) {
  // Creating and filling share one transaction, so a table that exists is taken as complete and is
  // not filled again.
  if (base_.TableExists(kTable)) return true;
  std::vector<int64_t> rows;
  if (!base_.BeginTrans()) return false;
  bool ok =
      base_.Execute(
          std::string("CREATE TABLE ") + kTable +
          "(MemberNo INTEGER NOT NULL, Agenda INTEGER NOT NULL, Slot INTEGER NOT NULL)") &&
      base_.Execute(std::string("CREATE INDEX ZelMemberSlotByMember ON ") + kTable +
                    "(MemberNo)") &&
      base_.Execute(std::string("CREATE INDEX ZelMemberSlotByAgenda ON ") + kTable + "(Agenda)") &&
      meetings.RowIds(rows);
  auto agenda = NewRecord<_tagMeetAgendar>();
  for (int64_t row : rows) {
    if (!ok) break;
    // One record serves every turn, so it is cleared to keep slots of the previous agenda out of
    // this one.
    ClearRecord(*agenda);
    // A row that cannot be read shows no member to refresh either.
    if (meetings.LoadRow(row, *agenda)) ok = Write(row, *agenda);
  }
  // The rollback takes back the CREATE TABLE too, so the next call finds no table and builds it
  // from the start.
  if (!ok || !base_.CommitTrans()) {
    base_.RollbackTrans();
    return false;
  }
  return true;
}

bool CMemberSlotIndex::Write(int64_t agendaRow, const _tagMeetAgendar& record) {
  // Without the table (it could not be made) saves go on; the next start builds it.
  if (!base_.TableExists(kTable)) return true;
  const std::vector<SlotRow> wanted = MemberSlots(record);
  // Most saves leave the members as they were: the stored rows are compared first.
  {
    CAdoRecordSet rs;
    rs.SetConnection(base_.Connection());
    std::vector<SlotRow> stored;
    if (rs.Open(std::string("SELECT MemberNo + 0 AS m, Slot + 0 AS s FROM ") + kTable +
                    " WHERE Agenda = ? ORDER BY Slot",
                {AdoParam(agendaRow)}) &&
        rs.MoveFirst()) {
      for (; !rs.IsEnd(); rs.MoveNext()) {
        int32_t m = 0, s = 0;
        if (!rs.GetInt("m", m) || !rs.GetInt("s", s)) break;
        stored.push_back({m, s});
      }
      if (stored == wanted) return true;
    }
  }
  // Old rows go first, or a slot that was emptied or given to another member would keep its former
  // entry. When wanted is empty, the work ends here.
  if (!Erase(agendaRow)) return false;
  // 300 rows go out as 128, 128 and 44, the last statement with 132 parameters.
  for (std::size_t at = 0; at < wanted.size(); at += kRowsPerInsert) {
    const std::size_t n = std::min(kRowsPerInsert, wanted.size() - at);
    std::string sql = std::string("INSERT INTO ") + kTable + "(MemberNo, Agenda, Slot) VALUES ";
    AdoParams params;
    params.reserve(n * 3);
    for (std::size_t i = 0; i < n; ++i) {
      sql += i == 0 ? "(?,?,?)" : ",(?,?,?)";
      params.emplace_back(int64_t(wanted[at + i].member));
      params.emplace_back(agendaRow);
      params.emplace_back(int64_t(wanted[at + i].slot));
    }
    if (!base_.Execute(sql, params)) return false;
  }
  return true;
}

bool CMemberSlotIndex::Erase(int64_t agendaRow) {
  if (!base_.TableExists(kTable)) return true;
  return base_.Execute(std::string("DELETE FROM ") + kTable + " WHERE Agenda = ?",
                       {AdoParam(agendaRow)});
}

bool CMemberSlotIndex::Find(const std::vector<int>& members,
                            std::map<int64_t, std::vector<int>>& slotsByAgenda) {
  slotsByAgenda.clear();
  if (!base_.TableExists(kTable)) return false;
  const auto read = [&](const std::string& where, const AdoParams& params) {
    CAdoRecordSet rs;
    rs.SetConnection(base_.Connection());
    if (!rs.Open(std::string("SELECT Agenda + 0 AS a, Slot + 0 AS s FROM ") + kTable + where,
                 params))
      return false;
    if (!rs.MoveFirst()) return true;  // no rows
    for (; !rs.IsEnd(); rs.MoveNext()) {
      int32_t a = 0, s = 0;
      if (!rs.GetInt("a", a) || !rs.GetInt("s", s)) return false;
      slotsByAgenda[a].push_back(s);
    }
    return true;
  };
  if (members.empty()) return read("", {});
  // 600 members are asked for in groups of 256, 256 and 88 that add to one map. A failing later
  // group returns false with the earlier results still in it.
  for (std::size_t at = 0; at < members.size(); at += kMembersPerQuery) {
    const std::size_t n = std::min(kMembersPerQuery, members.size() - at);
    std::string where = " WHERE MemberNo IN (";
    AdoParams params;
    for (std::size_t i = 0; i < n; ++i) {
      where += i == 0 ? "?" : ",?";
      params.emplace_back(int64_t(members[at + i]));
    }
    if (!read(where + ")", params)) return false;
  }
  return true;
}
