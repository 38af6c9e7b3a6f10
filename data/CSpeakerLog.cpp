/*
 * Keeps a log of speeches in one table and per-meeting speaking limits in another. Prepare runs
 * first: it closes rows left open by an earlier process, picks the next row id and starts the
 * background writer. Open and Close then change the log through Write, which queues to that writer
 * or, when there is none, executes on the main connection. Reads use the main connection, so List
 * flushes the queue before it selects. The set of open ids and the id counter have no lock here,
 * so calls must not overlap between threads.
 */
#include "data/CSpeakerLog.h"

#include <algorithm>
#include <vector>

#include "Ado/CAdoBase.h"
#include "data/CSpeakerLogWriter.h"

// AUTOINCREMENT makes SQLite keep the highest id ever used in sqlite_sequence, which Prepare reads
// so that the ids of deleted rows are not given out again.
const char* const CSpeakerLog::kCreateLog =
    "CREATE TABLE IF NOT EXISTS ZelSpeakerLog(SN INTEGER PRIMARY KEY AUTOINCREMENT, "
    "sMeetSn VARCHAR(64) COLLATE NOCASE, nAddress INT, sSeat VARCHAR(64), nMember INT, sName "
    "VARCHAR(64), "
    "nStartMs BIGINT, nEndMs BIGINT, nDurationMs BIGINT, nClosedBy INT, bSinceConnect INT)";
// The NOCASE key lets serials that differ only in ASCII case share one row, which SetRule's INSERT
// OR REPLACE overwrites.
const char* const CSpeakerLog::kCreateRules =
    "CREATE TABLE IF NOT EXISTS ZelSpeakLimit(sMeetSn VARCHAR(64) COLLATE NOCASE PRIMARY KEY, "
    "nLimitMinutes INT, bAutoClose INT)";

namespace {

// Must match SpeechCloser::Open and the -1 that Open inserts.
constexpr char kOpenRows[] = "nClosedBy = -1";

// Gives 0 when the field cannot be read, so callers cannot tell that from a stored 0.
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

CSpeakerLog::CSpeakerLog(CAdoBase& base) : base_(base) {}

CSpeakerLog::~CSpeakerLog() = default;

bool CSpeakerLog::Prepare(int64_t nowWallMs) {
  Suspend();  // a log of the file opened before is committed and closed
  // The tables come with the file's schema steps (data/SchemaSteps.cpp).
  if (!base_.TableExists("ZelSpeakerLog") || !base_.TableExists("ZelSpeakLimit")) return false;
  // The ids are gathered first and updated after the recordset is gone, so no row changes under
  // the running select. Ids in mine_ are skipped because this process will still close them.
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
  // The next id after every one the table has given, deleted rows included.
  int64_t last = 0;
  {
    OwnRows own(base_);
    if (own.rs.Open("SELECT max(SN) AS id FROM ZelSpeakerLog") && own.rs.MoveFirst() &&
        !own.rs.IsEnd())
      last = IntOf(own.rs, "id");
    if (own.rs.Open("SELECT seq FROM sqlite_sequence WHERE name = 'ZelSpeakerLog'") &&
        own.rs.MoveFirst() && !own.rs.IsEnd())
      last = std::max(last, IntOf(own.rs, "seq"));
  }
  // With a highest row of 7 but a sequence of 9, the next id is 10. The counter never goes back,
  // even when the file is reopened.
  nextId_ = std::max(nextId_, last + 1);
  Resume();
  return true;
}

// Does nothing when a writer already runs. If the second connection fails to open, writer_ stays
// empty and Write uses the main connection.
void CSpeakerLog::Resume() {
  if (writer_ || !base_.IsConnected() || base_.Connection() == nullptr) return;
  std::string path, password;
  if (!CAdoConnection::ParseConnectionString(base_.Connection()->ConnectionString(), path,
                                             password))
    return;
  auto writer = std::make_unique<CSpeakerLogWriter>(path, password, kCommitMs);
  if (writer->Connected()) writer_ = std::move(writer);
}

// Destroying the writer joins its thread, which ends only once its queue is empty.
void CSpeakerLog::Suspend() { writer_.reset(); }

void CSpeakerLog::Flush() {
  if (writer_) writer_->Flush();
}

// With a writer, true means queued, not yet committed; without one it is the result of the
// statement itself.
bool CSpeakerLog::Write(std::string sql, AdoParams params) {
  if (!writer_) return base_.Execute(sql, params);
  writer_->Post(std::move(sql), std::move(params));
  return true;
}

// The id is chosen here rather than by the database, so it can be returned before the row is in
// the file. It is used up only when Write accepts the row.
int64_t CSpeakerLog::Open(const SpeechEntry& e) {
  if (!base_.IsConnected()) return 0;
  const int64_t id = nextId_;
  const bool ok = Write(
      "INSERT INTO ZelSpeakerLog(SN, sMeetSn, nAddress, sSeat, nMember, sName, nStartMs, nEndMs, "
      "nDurationMs, nClosedBy, bSinceConnect) VALUES(?, ?, ?, ?, ?, ?, ?, 0, 0, -1, ?)",
      {AdoParam(id), AdoParam(e.meeting), AdoParam(int64_t(e.address)), AdoParam(e.seat),
       AdoParam(int64_t(e.member)), AdoParam(e.name), AdoParam(e.startMs),
       AdoParam(int64_t(e.sinceConnect ? 1 : 0))});
  if (!ok) return 0;
  ++nextId_;
  mine_.insert(id);
  return id;
}

// Erasing the id first makes a second close of the same row return false without writing. A
// negative duration is stored as 0.
bool CSpeakerLog::Close(int64_t id, int64_t endWallMs, int64_t durationMs, SpeechCloser by) {
  // Rows of earlier runs were closed when the database opened: only this run's can be open.
  if (mine_.erase(id) == 0) return false;
  return Write("UPDATE ZelSpeakerLog SET nEndMs = ?, nDurationMs = ?, nClosedBy = ? WHERE SN = ?",
               {AdoParam(endWallMs), AdoParam(durationMs < 0 ? int64_t(0) : durationMs),
                AdoParam(int64_t(by)), AdoParam(id)});
}

// One statement covers the rows, and being queued after their inserts it also reaches those not
// yet committed. If the clock went back, say start 5000 and end 4000, the row gets end 5000 and
// duration 0.
int CSpeakerLog::CloseAllOpen(int64_t endWallMs, SpeechCloser by) {
  const int open = int(mine_.size());
  if (open == 0) return 0;
  mine_.clear();
  const bool ok = Write(
      std::string(
          "UPDATE ZelSpeakerLog SET nEndMs = max(?, nStartMs), nDurationMs = max(0, ? - nStartMs), "
          "nClosedBy = ? WHERE ") +
          kOpenRows,
      {AdoParam(endWallMs), AdoParam(endWallMs), AdoParam(int64_t(by))});
  return ok ? open : 0;
}

std::vector<SpeechEntry> CSpeakerLog::List(const std::string* meeting) {
  Flush();
  std::vector<SpeechEntry> out;
  OwnRows own(base_);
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

// A missing row or a failed read gives the default: no limit and no automatic close. A stored 45
// is above the maximum of 30 and reads as 0, while bAutoClose is still taken as stored.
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

// Values outside 0 to 30 are refused and leave the stored rule as it was. The write skips the
// queue, so Rule needs no Flush to see it.
bool CSpeakerLog::SetRule(std::string_view meeting, const SpeakRule& r) {
  if (r.limitMinutes < 0 || r.limitMinutes > SpeakRule::kMaxMinutes) return false;
  return base_.Execute(
      "INSERT OR REPLACE INTO ZelSpeakLimit(sMeetSn, nLimitMinutes, bAutoClose) VALUES(?, ?, ?)",
      {AdoParam(std::string(meeting)), AdoParam(int64_t(r.limitMinutes)),
       AdoParam(int64_t(r.autoClose ? 1 : 0))});
}
