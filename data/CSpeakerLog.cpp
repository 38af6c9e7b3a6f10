/*
 * Records speeches as rows that are inserted open and later updated with their end, duration and
 * closer, and keeps a speaking limit per meeting. Prepare has to run first, since it creates both
 * tables; Open then returns the id that Close needs. The ids in mine_ let a repeated Prepare tell
 * this object's open rows from those left by an earlier run. Reads go through recordsets of their
 * own, writes through base_.
 */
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

// The -1 equals SpeechCloser::Open and is also what Open inserts, so the three must change
// together.
constexpr char kOpenRows[] = "nClosedBy = -1";

// Returns 64 bits because millisecond times since 1970 do not fit 32. A failed read gives 0.
int64_t IntOf(CAdoRecordSet& rs, const char* field) {
  AdoValue v;
  return rs.GetValue(field, v) ? v.i : 0;
}

std::string TextOf(CAdoRecordSet& rs, const char* field) {
  std::string s;
  rs.GetText(field, s);
  return s;
}

// Reads through a recordset of its own, so a caller walking the shared one keeps its place.
struct OwnRows {
  explicit OwnRows(CAdoBase& base) { rs.SetConnection(base.Connection()); }
  CAdoRecordSet rs;
};

}  // namespace

bool CSpeakerLog::Prepare(int64_t nowWallMs) {
  if (!base_.Execute(kCreateLog) || !base_.Execute(kCreateRules)) return false;
  // The result is not checked: the index only speeds up look-ups by meeting, and the log works
  // without it.
  base_.Execute("CREATE INDEX IF NOT EXISTS ZelSpeakerLogByMeeting ON ZelSpeakerLog(sMeetSn)");
  // The ids are collected first and the rows updated after the recordset is gone, so the updates
  // do not change rows that the SELECT is still walking.
  std::vector<int64_t> stale;
  {
    OwnRows own(base_);
    if (own.rs.Open(std::string("SELECT SN FROM ZelSpeakerLog WHERE ") + kOpenRows) &&
        own.rs.MoveFirst())
      for (; !own.rs.IsEnd(); own.rs.MoveNext())
        if (const int64_t id = IntOf(own.rs, "SN"); mine_.count(id) == 0) stale.push_back(id);
  }
  // The wall clock is all that is left for rows whose monotonic start went with their process.
  for (int64_t id : stale)
    base_.Execute(
        "UPDATE ZelSpeakerLog SET nEndMs = max(?, nStartMs), nDurationMs = max(0, ? - nStartMs), "
        "nClosedBy = ? WHERE SN = ?",
        {AdoParam(nowWallMs), AdoParam(nowWallMs), AdoParam(int64_t(SpeechCloser::Interrupted)),
         AdoParam(id)});
  return true;
}

// Only the opening side of e is written; its id, endMs, durationMs and closedBy are ignored, and
// the row starts with 0, 0 and -1.
int64_t CSpeakerLog::Open(const SpeechEntry& e) {
  const bool ok = base_.Execute(
      "INSERT INTO ZelSpeakerLog(sMeetSn, nAddress, sSeat, nMember, sName, nStartMs, nEndMs, "
      "nDurationMs, "
      "nClosedBy, bSinceConnect) VALUES(?, ?, ?, ?, ?, ?, 0, 0, -1, ?)",
      {AdoParam(e.meeting), AdoParam(int64_t(e.address)), AdoParam(e.seat),
       AdoParam(int64_t(e.member)), AdoParam(e.name), AdoParam(e.startMs),
       AdoParam(int64_t(e.sinceConnect ? 1 : 0))});
  if (!ok) return 0;
  // last_insert_rowid belongs to the connection, so this recordset must use the same one, and
  // nothing else may be inserted on it in between.
  OwnRows own(base_);
  if (!own.rs.Open("SELECT last_insert_rowid() AS id") || !own.rs.MoveFirst() || own.rs.IsEnd())
    return 0;
  const int64_t id = IntOf(own.rs, "id");
  mine_.insert(id);
  return id;
}

bool CSpeakerLog::Close(int64_t id, int64_t endWallMs, int64_t durationMs, SpeechCloser by) {
  OwnRows own(base_);
  // The test for an open row keeps the first closing: a second Close for the same id finds nothing
  // and leaves the stored end and closer alone.
  if (!own.rs.Open(std::string("SELECT SN FROM ZelSpeakerLog WHERE SN = ? AND ") + kOpenRows,
                   {AdoParam(id)}) ||
      !own.rs.MoveFirst() || own.rs.IsEnd())
    return false;
  own.rs.Close();
  mine_.erase(id);
  return base_.Execute(
      "UPDATE ZelSpeakerLog SET nEndMs = ?, nDurationMs = ?, nClosedBy = ? WHERE SN = ?",
      {AdoParam(endWallMs), AdoParam(durationMs < 0 ? int64_t(0) : durationMs),
       AdoParam(int64_t(by)), AdoParam(id)});
}

int CSpeakerLog::CloseAllOpen(int64_t endWallMs, SpeechCloser by) {
  OwnRows own(base_);
  if (!own.rs.Open(std::string("SELECT SN FROM ZelSpeakerLog WHERE ") + kOpenRows)) return 0;
  const int open = int(own.rs.RecordCount());
  own.rs.Close();
  if (open <= 0) return 0;
  mine_.clear();
  // With a start of 5000, an end of 9000 gives a duration of 4000. If the clock was set back and
  // the end is 4000, max stores the end as 5000 and the duration as 0.
  const bool ok = base_.Execute(
      std::string(
          "UPDATE ZelSpeakerLog SET nEndMs = max(?, nStartMs), nDurationMs = max(0, ? - nStartMs), "
          "nClosedBy = ? WHERE ") +
          kOpenRows,
      {AdoParam(endWallMs), AdoParam(endWallMs), AdoParam(int64_t(by))});
  return ok ? open : 0;
}

std::vector<SpeechEntry> CSpeakerLog::List(const std::string* meeting) {
  std::vector<SpeechEntry> out;
  OwnRows own(base_);
  // Null and empty differ: null lists every meeting, while an empty string selects the rows stored
  // with an empty sMeetSn.
  const bool opened = meeting
                          ? own.rs.Open("SELECT * FROM ZelSpeakerLog WHERE sMeetSn = ? ORDER BY SN",
                                        {AdoParam(*meeting)})
                          : own.rs.Open("SELECT * FROM ZelSpeakerLog ORDER BY SN");
  if (!opened || !own.rs.MoveFirst()) return out;
  for (; !own.rs.IsEnd(); own.rs.MoveNext()) {
    SpeechEntry e;
    e.id = IntOf(own.rs, "SN");
    e.meeting = TextOf(own.rs, "sMeetSn");
    e.address = int32_t(IntOf(own.rs, "nAddress"));
    e.seat = TextOf(own.rs, "sSeat");
    e.member = int32_t(IntOf(own.rs, "nMember"));
    e.name = TextOf(own.rs, "sName");
    e.startMs = IntOf(own.rs, "nStartMs");
    e.endMs = IntOf(own.rs, "nEndMs");
    e.durationMs = IntOf(own.rs, "nDurationMs");
    e.closedBy = SpeechCloser(IntOf(own.rs, "nClosedBy"));
    e.sinceConnect = IntOf(own.rs, "bSinceConnect") != 0;
    out.push_back(std::move(e));
  }
  return out;
}

SpeakRule CSpeakerLog::Rule(std::string_view meeting) {
  SpeakRule r;
  OwnRows own(base_);
  if (!own.rs.Open("SELECT * FROM ZelSpeakLimit WHERE sMeetSn = ?",
                   {AdoParam(std::string(meeting))}) ||
      !own.rs.MoveFirst() || own.rs.IsEnd())
    return r;
  const int64_t minutes = IntOf(own.rs, "nLimitMinutes");
  // A value out of range (written by hand) means no limit rather than a surprise close.
  r.limitMinutes = minutes >= 0 && minutes <= SpeakRule::kMaxMinutes ? int32_t(minutes) : 0;
  r.autoClose = IntOf(own.rs, "bAutoClose") != 0;
  return r;
}

bool CSpeakerLog::SetRule(std::string_view meeting, const SpeakRule& r) {
  if (r.limitMinutes < 0 || r.limitMinutes > SpeakRule::kMaxMinutes) return false;
  // sMeetSn is the primary key and ignores ASCII letter case, so REPLACE leaves one row per
  // meeting, and a rule for "a1" takes the place of one for "A1".
  return base_.Execute(
      "INSERT OR REPLACE INTO ZelSpeakLimit(sMeetSn, nLimitMinutes, bAutoClose) VALUES(?, ?, ?)",
      {AdoParam(std::string(meeting)), AdoParam(int64_t(r.limitMinutes)),
       AdoParam(int64_t(r.autoClose ? 1 : 0))});
}
