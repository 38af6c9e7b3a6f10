#pragma once
// How long each speaker has been speaking and each request has waited, the speaking limit with
// its warning, the automatic close at the limit, and the speaker log behind it. Fed with the
// central unit's unit lists whenever they change and ticked once a second; no widgets, so tests
// drive it with their own clocks.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/CSpeakerLog.h"

class CSpeakingClock {
 public:
  using Clock = std::function<int64_t()>;  // milliseconds
  // What the log keeps of a seat when a speech opens.
  struct SeatFacts {
    std::string seat;
    int32_t member = 0;
    std::string name;
  };
  using SeatLookup = std::function<SeatFacts(int address)>;

  enum class Level { Normal, Warning, Over };
  static constexpr int64_t kWarningMs = 30'000;    // amber this long before the limit
  static constexpr int64_t kExtensionMs = 60'000;  // "+1 min"
  // A close the operator asked for counts as the operator's when the unit closes within this.
  static constexpr int64_t kOperatorCloseMs = 10'000;

  // Monotonic and wall clocks; the defaults are the system's.
  explicit CSpeakingClock(Clock monotonic = {}, Clock wall = {});
  ~CSpeakingClock();

  // Where speeches are written (null: nowhere) and the meeting they belong to. Open speeches
  // stay with the meeting they started in.
  void SetLog(CSpeakerLog* log, std::string meeting);
  void SetSeatLookup(SeatLookup lookup) { lookup_ = std::move(lookup); }
  void SetRule(const SpeakRule& rule) { rule_ = rule; }
  const SpeakRule& Rule() const { return rule_; }

  // The lists as the central unit reports them (speaking: open microphones that do not also
  // request). Speeches and requests that appear start now; the very first report after a
  // connect marks those already open as "since connect".
  void Update(const std::vector<int>& speaking, const std::vector<int>& requesting);
  // The link was lost or the program ends: every open speech is closed now and marked. The
  // next report starts afresh ("since connect").
  void CloseAll(SpeechCloser why);

  // The operator sent a close for one unit (0: every unit).
  void NoteOperatorClose(int address);
  // "+1 min" for one speaker; false when the unit is not speaking.
  bool Extend(int address);

  // The speakers due to be closed by the limit (automatic close on, limit reached, not asked
  // before): each address is handed out once per speech.
  std::vector<int> TakeDueForClose();

  bool IsSpeaking(int address) const { return speeches_.count(address) != 0; }
  bool IsWaiting(int address) const { return requests_.count(address) != 0; }
  int64_t ElapsedMs(int address) const;
  int64_t WaitedMs(int address) const;
  // When a speech or a wait began on the monotonic clock (Now()); 0 when there is none. A view
  // in another process counts on from these rather than from a figure that grows every tick.
  int64_t SpeechStartMs(int address) const;
  int64_t WaitStartMs(int address) const;
  bool SinceConnect(int address) const;
  // The limit of a speaker with its extensions; 0 without a limit.
  int64_t LimitMs(int address) const;
  // Time left to the limit (negative past it); only meaningful when LimitMs() > 0.
  int64_t RemainingMs(int address) const { return LimitMs(address) - ElapsedMs(address); }
  Level LevelOf(int address) const;
  // The speaker who opened last (0 when nobody speaks).
  int CurrentSpeaker() const;
  int64_t LogIdOf(int address) const;

  int64_t Now() const { return mono_(); }

  // The live session's clock (set by its discussion), which every seat and the unit popup tell
  // of the closes the operator asks for (null while there is no session).
  static CSpeakingClock* Process();
  static void SetProcess(CSpeakingClock* clock);

 private:
  struct Speech {
    int64_t startMono = 0;
    int64_t startWall = 0;
    int64_t extraMs = 0;
    int64_t logId = 0;
    bool sinceConnect = false;
    bool closeTaken = false;
    uint64_t order = 0;
  };
  void Close(int address, SpeechCloser by);

  Clock mono_, wall_;
  CSpeakerLog* log_ = nullptr;
  std::string meeting_;
  SeatLookup lookup_;
  SpeakRule rule_;
  std::map<int, Speech> speeches_;
  std::map<int, int64_t> requests_;       // address -> monotonic start of the wait
  std::map<int, int64_t> operatorClose_;  // address -> when the operator asked (0 = all)
  bool synced_ = false;
  uint64_t order_ = 0;
};
