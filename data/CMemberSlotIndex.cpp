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

std::vector<SlotRow> memberSlots(const _tagMeetAgendar& record) {
  std::vector<SlotRow> rows;
  for (int a = 1; a <= kMaxUnitAddress; ++a)
    if (const int m = SlotMemberNumber(record.slots[a].member)) rows.push_back({m, a});
  return rows;
}

}  // namespace

int SlotMemberNumber(const _tagUnitMemberProp& m) {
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

bool CMemberSlotIndex::ensure(CAgendaTable<_tagMeetAgendar>& meetings) {
  if (m_base.tableExists(kTable)) return true;
  std::vector<int64_t> rows;
  if (!m_base.beginTrans()) return false;
  bool ok =
      m_base.execute(
          std::string("CREATE TABLE ") + kTable +
          "(MemberNo INTEGER NOT NULL, Agenda INTEGER NOT NULL, Slot INTEGER NOT NULL)") &&
      m_base.execute(std::string("CREATE INDEX ZelMemberSlotByMember ON ") + kTable +
                     "(MemberNo)") &&
      m_base.execute(std::string("CREATE INDEX ZelMemberSlotByAgenda ON ") + kTable + "(Agenda)") &&
      meetings.rowIds(rows);
  auto agenda = NewRecord<_tagMeetAgendar>();
  for (int64_t row : rows) {
    if (!ok) break;
    ClearRecord(*agenda);
    // A row that cannot be read shows no member to refresh either.
    if (meetings.loadRow(row, *agenda)) ok = write(row, *agenda);
  }
  if (!ok || !m_base.commitTrans()) {
    m_base.rollbackTrans();
    return false;
  }
  return true;
}

bool CMemberSlotIndex::write(int64_t agendaRow, const _tagMeetAgendar& record) {
  // Without the table (it could not be made) saves go on; the next start builds it.
  if (!m_base.tableExists(kTable)) return true;
  const std::vector<SlotRow> wanted = memberSlots(record);
  // Most saves leave the members as they were: the stored rows are compared first.
  {
    CAdoRecordSet rs;
    rs.setConnection(m_base.connection());
    std::vector<SlotRow> stored;
    if (rs.open(std::string("SELECT MemberNo + 0 AS m, Slot + 0 AS s FROM ") + kTable +
                    " WHERE Agenda = ? ORDER BY Slot",
                {AdoParam(agendaRow)}) &&
        rs.moveFirst()) {
      for (; !rs.isEnd(); rs.moveNext()) {
        int32_t m = 0, s = 0;
        if (!rs.getInt("m", m) || !rs.getInt("s", s)) break;
        stored.push_back({m, s});
      }
      if (stored == wanted) return true;
    }
  }
  if (!erase(agendaRow)) return false;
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
    if (!m_base.execute(sql, params)) return false;
  }
  return true;
}

bool CMemberSlotIndex::erase(int64_t agendaRow) {
  if (!m_base.tableExists(kTable)) return true;
  return m_base.execute(std::string("DELETE FROM ") + kTable + " WHERE Agenda = ?",
                        {AdoParam(agendaRow)});
}

bool CMemberSlotIndex::find(const std::vector<int>& members,
                            std::map<int64_t, std::vector<int>>& slotsByAgenda) {
  slotsByAgenda.clear();
  if (!m_base.tableExists(kTable)) return false;
  const auto read = [&](const std::string& where, const AdoParams& params) {
    CAdoRecordSet rs;
    rs.setConnection(m_base.connection());
    if (!rs.open(std::string("SELECT Agenda + 0 AS a, Slot + 0 AS s FROM ") + kTable + where,
                 params))
      return false;
    if (!rs.moveFirst()) return true;  // no rows
    for (; !rs.isEnd(); rs.moveNext()) {
      int32_t a = 0, s = 0;
      if (!rs.getInt("a", a) || !rs.getInt("s", s)) return false;
      slotsByAgenda[a].push_back(s);
    }
    return true;
  };
  if (members.empty()) return read("", {});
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
