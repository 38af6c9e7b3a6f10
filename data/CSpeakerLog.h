#pragma once
// The speaker log (ZelSpeakerLog): one row per microphone opening the program learned of, kept
// per meeting agenda with the seat, member number and name as they were at the opening, the
// wall-clock start and end and the monotonic duration, and who closed it when that is known.
// The writes leave the caller at once: a worker with its own connection to the same file commits
// them in order, in small batches, each within kCommitMs of the first of its writes. A normal
// stop (Suspend, the database's Close) commits everything first; a power cut loses at most the
// last second. Rows found still open the next time the database opens are closed as
// "interrupted". Without a second connection the rows are written through the main one.
//
// The speaking limits of each meeting (ZelSpeakLimit) sit beside it: the parameter block's
// layout stays as it is.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Ado/AdoValue.h"

class CAdoBase;

// Who or what ended a speech.
enum class SpeechCloser : int32_t {
  Open = -1,  // still speaking
  Unknown = 0,
  Operator = 1,     // this program sent the close command
  Limit = 2,        // closed by the program at the speaking limit
  Unit = 3,         // the delegate's key or the central unit
  Shutdown = 4,     // still open when the program ended
  LinkLost = 5,     // still open when the link to the central unit was lost
  Interrupted = 6,  // found open at the next start (the program did not end normally)
};

struct SpeechEntry {
  int64_t id = 0;
  std::string meeting;     // serial of the meeting agenda (UTF-8); empty: the default hall
  int32_t address = 0;     // unit address
  std::string seat;        // seat label as it was
  int32_t member = 0;      // member number, 0 when none
  std::string name;        // member name as it was
  int64_t startMs = 0;     // wall clock, milliseconds since 1970 (UTC)
  int64_t endMs = 0;       // 0 while open
  int64_t durationMs = 0;  // monotonic, filled at the close
  SpeechCloser closedBy = SpeechCloser::Open;
  bool sinceConnect = false;  // already open when the program learned of it
};

// The speaking limit of one meeting: 0 minutes = no limit.
struct SpeakRule {
  int32_t limitMinutes = 0;
  bool autoClose = false;
  static constexpr int32_t kMaxMinutes = 30;
};

class CSpeakerLogWriter;

class CSpeakerLog {
 public:
  // A batch is committed at the latest this long after its first write.
  static constexpr int kCommitMs = 250;

  explicit CSpeakerLog(CAdoBase& base);
  ~CSpeakerLog();
  CSpeakerLog(const CSpeakerLog&) = delete;
  CSpeakerLog& operator=(const CSpeakerLog&) = delete;

  // Closes rows a previous run left open; rows this run still has open stay open (the database
  // is reopened after a password change). The two tables are made by the schema steps; false
  // when they are missing.
  bool Prepare(int64_t nowWallMs);

  // A new open row; its id, or 0 when it could not be written.
  int64_t Open(const SpeechEntry& entry);
  // Closes an open row; false when there is none with that id (or it is closed already).
  bool Close(int64_t id, int64_t endWallMs, int64_t durationMs, SpeechCloser by);
  // Closes every row still open, with a duration from the wall clock; the rows closed.
  int CloseAllOpen(int64_t endWallMs, SpeechCloser by);

  // The rows of one meeting in the order they were opened; every row when meeting is null.
  // What the worker still holds is committed first.
  std::vector<SpeechEntry> List(const std::string* meeting = nullptr);

  // Commits what the worker holds; returns once it is in the file.
  void Flush();
  // Before the main connection closes, leaves its log or copies the file: everything is
  // committed and the worker's connection closed; writes go through the main connection until
  // Resume (which Prepare calls).
  void Suspend();
  void Resume();

  SpeakRule Rule(std::string_view meeting);
  bool SetRule(std::string_view meeting, const SpeakRule& rule);

  static const char* const kCreateLog;
  static const char* const kCreateRules;

 private:
  // Through the worker when there is one, else at once through the main connection.
  bool Write(std::string sql, AdoParams params);

  CAdoBase& base_;
  std::set<int64_t> mine_;  // rows this run opened and has not closed yet
  int64_t nextId_ = 1;      // the rows' ids are given here, so an open needs no round trip
  std::unique_ptr<CSpeakerLogWriter> writer_;
};
