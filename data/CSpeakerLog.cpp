#include "data/CSpeakerLog.h"

#include <vector>

#include "Ado/CAdoBase.h"

const char* const CSpeakerLog::kCreateLog =
    "CREATE TABLE IF NOT EXISTS ZelSpeakerLog(SN INTEGER PRIMARY KEY AUTOINCREMENT, "
    "sMeetSn VARCHAR(64) COLLATE NOCASE, nAddress INT, sSeat VARCHAR(64), nMember INT, sName "
    "VARCHAR(64), "
    "nStartMs BIGINT, nEndMs BIGINT, nDurationMs BIGINT, nClosedBy INT, bSinceConnect INT)";
const char* const CSpeakerLog::kCreateRules =
    "CREATE TABLE IF NOT EXISTS ZelSpeakLimit(sMeetSn VARCHAR(64) COLLATE NOCASE PRIMARY KEY, "
    "nLimitMinutes INT, bAutoClose INT)";

namespace {

constexpr char kOpenRows[] = "nClosedBy = -1";

int64_t intOf(CAdoRecordSet& rs, const char* field) {
  AdoValue v;
  return rs.getValue(field, v) ? v.i : 0;
}

std::string textOf(CAdoRecordSet& rs, const char* field) {
  std::string s;
  rs.getText(field, s);
  return s;
}

// Reads through a recordset of its own, so a caller walking the shared one keeps its place.
struct OwnRows {
  explicit OwnRows(CAdoBase& base) { rs.setConnection(base.connection()); }
  CAdoRecordSet rs;
};

}  // namespace

bool CSpeakerLog::prepare(int64_t nowWallMs) {
  if (!m_base.execute(kCreateLog) || !m_base.execute(kCreateRules)) return false;
  m_base.execute("CREATE INDEX IF NOT EXISTS ZelSpeakerLogByMeeting ON ZelSpeakerLog(sMeetSn)");
  std::vector<int64_t> stale;
  {
    OwnRows own(m_base);
    if (own.rs.open(std::string("SELECT SN FROM ZelSpeakerLog WHERE ") + kOpenRows) &&
        own.rs.moveFirst())
      for (; !own.rs.isEnd(); own.rs.moveNext())
        if (const int64_t id = intOf(own.rs, "SN"); m_mine.count(id) == 0) stale.push_back(id);
  }
  // The wall clock is all that is left for rows whose monotonic start went with their process.
  for (int64_t id : stale)
    m_base.execute(
        "UPDATE ZelSpeakerLog SET nEndMs = max(?, nStartMs), nDurationMs = max(0, ? - nStartMs), "
        "nClosedBy = ? WHERE SN = ?",
        {AdoParam(nowWallMs), AdoParam(nowWallMs), AdoParam(int64_t(SpeechCloser::Interrupted)),
         AdoParam(id)});
  return true;
}

int64_t CSpeakerLog::open(const SpeechEntry& e) {
  const bool ok = m_base.execute(
      "INSERT INTO ZelSpeakerLog(sMeetSn, nAddress, sSeat, nMember, sName, nStartMs, nEndMs, "
      "nDurationMs, "
      "nClosedBy, bSinceConnect) VALUES(?, ?, ?, ?, ?, ?, 0, 0, -1, ?)",
      {AdoParam(e.meeting), AdoParam(int64_t(e.address)), AdoParam(e.seat),
       AdoParam(int64_t(e.member)), AdoParam(e.name), AdoParam(e.startMs),
       AdoParam(int64_t(e.sinceConnect ? 1 : 0))});
  if (!ok) return 0;
  OwnRows own(m_base);
  if (!own.rs.open("SELECT last_insert_rowid() AS id") || !own.rs.moveFirst() || own.rs.isEnd())
    return 0;
  const int64_t id = intOf(own.rs, "id");
  m_mine.insert(id);
  return id;
}

bool CSpeakerLog::close(int64_t id, int64_t endWallMs, int64_t durationMs, SpeechCloser by) {
  OwnRows own(m_base);
  if (!own.rs.open(std::string("SELECT SN FROM ZelSpeakerLog WHERE SN = ? AND ") + kOpenRows,
                   {AdoParam(id)}) ||
      !own.rs.moveFirst() || own.rs.isEnd())
    return false;
  own.rs.close();
  m_mine.erase(id);
  return m_base.execute(
      "UPDATE ZelSpeakerLog SET nEndMs = ?, nDurationMs = ?, nClosedBy = ? WHERE SN = ?",
      {AdoParam(endWallMs), AdoParam(durationMs < 0 ? int64_t(0) : durationMs),
       AdoParam(int64_t(by)), AdoParam(id)});
}

int CSpeakerLog::closeAllOpen(int64_t endWallMs, SpeechCloser by) {
  OwnRows own(m_base);
  if (!own.rs.open(std::string("SELECT SN FROM ZelSpeakerLog WHERE ") + kOpenRows)) return 0;
  const int open = int(own.rs.recordCount());
  own.rs.close();
  if (open <= 0) return 0;
  m_mine.clear();
  const bool ok = m_base.execute(
      std::string(
          "UPDATE ZelSpeakerLog SET nEndMs = max(?, nStartMs), nDurationMs = max(0, ? - nStartMs), "
          "nClosedBy = ? WHERE ") +
          kOpenRows,
      {AdoParam(endWallMs), AdoParam(endWallMs), AdoParam(int64_t(by))});
  return ok ? open : 0;
}

std::vector<SpeechEntry> CSpeakerLog::list(const std::string* meeting) {
  std::vector<SpeechEntry> out;
  OwnRows own(m_base);
  const bool opened = meeting
                          ? own.rs.open("SELECT * FROM ZelSpeakerLog WHERE sMeetSn = ? ORDER BY SN",
                                        {AdoParam(*meeting)})
                          : own.rs.open("SELECT * FROM ZelSpeakerLog ORDER BY SN");
  if (!opened || !own.rs.moveFirst()) return out;
  for (; !own.rs.isEnd(); own.rs.moveNext()) {
    SpeechEntry e;
    e.id = intOf(own.rs, "SN");
    e.meeting = textOf(own.rs, "sMeetSn");
    e.address = int32_t(intOf(own.rs, "nAddress"));
    e.seat = textOf(own.rs, "sSeat");
    e.member = int32_t(intOf(own.rs, "nMember"));
    e.name = textOf(own.rs, "sName");
    e.startMs = intOf(own.rs, "nStartMs");
    e.endMs = intOf(own.rs, "nEndMs");
    e.durationMs = intOf(own.rs, "nDurationMs");
    e.closedBy = SpeechCloser(intOf(own.rs, "nClosedBy"));
    e.sinceConnect = intOf(own.rs, "bSinceConnect") != 0;
    out.push_back(std::move(e));
  }
  return out;
}

SpeakRule CSpeakerLog::rule(std::string_view meeting) {
  SpeakRule r;
  OwnRows own(m_base);
  if (!own.rs.open("SELECT * FROM ZelSpeakLimit WHERE sMeetSn = ?",
                   {AdoParam(std::string(meeting))}) ||
      !own.rs.moveFirst() || own.rs.isEnd())
    return r;
  const int64_t minutes = intOf(own.rs, "nLimitMinutes");
  // A value out of range (written by hand) means no limit rather than a surprise close.
  r.limitMinutes = minutes >= 0 && minutes <= SpeakRule::kMaxMinutes ? int32_t(minutes) : 0;
  r.autoClose = intOf(own.rs, "bAutoClose") != 0;
  return r;
}

bool CSpeakerLog::setRule(std::string_view meeting, const SpeakRule& r) {
  if (r.limitMinutes < 0 || r.limitMinutes > SpeakRule::kMaxMinutes) return false;
  return m_base.execute(
      "INSERT OR REPLACE INTO ZelSpeakLimit(sMeetSn, nLimitMinutes, bAutoClose) VALUES(?, ?, ?)",
      {AdoParam(std::string(meeting)), AdoParam(int64_t(r.limitMinutes)),
       AdoParam(int64_t(r.autoClose ? 1 : 0))});
}
