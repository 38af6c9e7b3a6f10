/*
 * Turns successive reports of open microphones and waiting requests into timed speeches and waits.
 * Update compares each report with the stored maps: a missing address ends its speech, a new one
 * opens it, and the speaker log is told of both when one is set. Durations come from the monotonic
 * clock, log timestamps from the wall clock. The limit works through closeTaken: TakeDueForClose
 * sets it, Extend clears it, and Update reads it to decide who ended the speech. CloseAll empties
 * the maps so that the next report counts as the first.
 */
#include "session/CSpeakingClock.h"

#include <algorithm>
#include <chrono>
#include <set>

namespace {

int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int64_t WallMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

CSpeakingClock* processClock = nullptr;

}  // namespace

// The pointer is not owned and the destructor leaves it alone, so it has to be set to null before
// the clock it names is destroyed.
CSpeakingClock* CSpeakingClock::Process() { return processClock; }
void CSpeakingClock::SetProcess(CSpeakingClock* clock) { processClock = clock; }

CSpeakingClock::CSpeakingClock(Clock monotonic, Clock wall)
    : mono_(monotonic ? std::move(monotonic) : Clock(SteadyMs)),
      wall_(wall ? std::move(wall) : Clock(WallMs)) {}

CSpeakingClock::~CSpeakingClock() = default;

void CSpeakingClock::SetLog(CSpeakerLog* log, std::string meeting) {
  log_ = log;
  meeting_ = std::move(meeting);
}

void CSpeakingClock::Update(const std::vector<int>& speaking, const std::vector<int>& requesting) {
  const int64_t now = mono_();
  const std::set<int> open(speaking.begin(), speaking.end());
  for (auto it = speeches_.begin(); it != speeches_.end();) {
    const int a = it->first;
    ++it;  // Close erases the entry
    if (open.count(a) == 0) {
      SpeechCloser by = SpeechCloser::Unit;
      // A note for this unit or for all units (key 0) will do. A note exactly 10,000 ms old still
      // counts; at 10,001 ms the close is the unit's own.
      for (int key : {a, 0}) {
        auto asked = operatorClose_.find(key);
        if (asked != operatorClose_.end() && now - asked->second <= kOperatorCloseMs)
          by = SpeechCloser::Operator;
      }
      // The limit's own close is the limit's even when the operator also asked.
      if (speeches_[a].closeTaken) by = SpeechCloser::Limit;
      Close(a, by);
      // Only the unit's own note is used up. The one under 0 stays until it ages out, since other
      // units may close in later reports.
      operatorClose_.erase(a);
    }
  }
  for (int a : speaking) {
    if (a <= 0 || speeches_.count(a)) continue;
    Speech s;
    s.startMono = now;
    s.startWall = wall_();
    s.sinceConnect = !synced_;
    // Counting starts at 1, above the 0 from which CurrentSpeaker searches.
    s.order = ++order_;
    if (log_) {
      SpeechEntry e;
      e.meeting = meeting_;
      e.address = a;
      if (lookup_) {
        const SeatFacts f = lookup_(a);
        e.seat = f.seat;
        e.member = f.member;
        e.name = f.name;
      }
      e.startMs = s.startWall;
      e.sinceConnect = s.sinceConnect;
      s.logId = log_->Open(e);
    }
    speeches_.emplace(a, s);
  }
  const std::set<int> waiting(requesting.begin(), requesting.end());
  for (auto it = requests_.begin(); it != requests_.end();)
    it = waiting.count(it->first) ? std::next(it) : requests_.erase(it);
  for (int a : requesting)
    if (a > 0) requests_.emplace(a, now);  // kept when already waiting
  // Notes too old to explain a close are forgotten.
  for (auto it = operatorClose_.begin(); it != operatorClose_.end();)
    it = now - it->second > kOperatorCloseMs ? operatorClose_.erase(it) : std::next(it);
  // Set last, so that every speech opened by the first report still sees it false.
  synced_ = true;
}

void CSpeakingClock::Close(int address, SpeechCloser by) {
  auto it = speeches_.find(address);
  if (it == speeches_.end()) return;
  // Without a positive id there is no log entry to complete. The length is taken from the
  // monotonic clock, so a changed system time does not distort it.
  if (log_ && it->second.logId > 0)
    log_->Close(it->second.logId, wall_(), mono_() - it->second.startMono, by);
  speeches_.erase(it);
}

void CSpeakingClock::CloseAll(SpeechCloser why) {
  while (!speeches_.empty()) Close(speeches_.begin()->first, why);
  requests_.clear();
  operatorClose_.clear();
  synced_ = false;
}

void CSpeakingClock::NoteOperatorClose(int address) { operatorClose_[address] = mono_(); }

bool CSpeakingClock::Extend(int address) {
  auto it = speeches_.find(address);
  if (it == speeches_.end()) return false;
  // Extensions add up: a 5-minute limit extended twice gives 300,000 + 120,000 = 420,000 ms.
  it->second.extraMs += kExtensionMs;
  // A speaker given more time may be closed again when that runs out.
  it->second.closeTaken = false;
  return true;
}

std::vector<int> CSpeakingClock::TakeDueForClose() {
  std::vector<int> due;
  if (!rule_.autoClose || rule_.limitMinutes <= 0) return due;
  for (auto& [a, s] : speeches_) {
    if (s.closeTaken || RemainingMs(a) > 0) continue;
    s.closeTaken = true;
    due.push_back(a);
  }
  return due;
}

int64_t CSpeakingClock::ElapsedMs(int address) const {
  auto it = speeches_.find(address);
  return it == speeches_.end() ? 0 : std::max<int64_t>(0, mono_() - it->second.startMono);
}

int64_t CSpeakingClock::WaitedMs(int address) const {
  auto it = requests_.find(address);
  return it == requests_.end() ? 0 : std::max<int64_t>(0, mono_() - it->second);
}

int64_t CSpeakingClock::SpeechStartMs(int address) const {
  auto it = speeches_.find(address);
  return it == speeches_.end() ? 0 : it->second.startMono;
}

int64_t CSpeakingClock::WaitStartMs(int address) const {
  auto it = requests_.find(address);
  return it == requests_.end() ? 0 : it->second;
}

bool CSpeakingClock::SinceConnect(int address) const {
  auto it = speeches_.find(address);
  return it != speeches_.end() && it->second.sinceConnect;
}

int64_t CSpeakingClock::LimitMs(int address) const {
  // Extra time alone makes no limit: with limitMinutes at 0 the result stays 0 even after Extend.
  if (rule_.limitMinutes <= 0) return 0;
  auto it = speeches_.find(address);
  return int64_t(rule_.limitMinutes) * 60'000 + (it == speeches_.end() ? 0 : it->second.extraMs);
}

CSpeakingClock::Level CSpeakingClock::LevelOf(int address) const {
  if (!IsSpeaking(address) || LimitMs(address) <= 0) return Level::Normal;
  const int64_t left = RemainingMs(address);
  if (left <= 0) return Level::Over;
  // With exactly 30,000 ms left the level is already Warning, with 30,001 still Normal, and at 0
  // it is Over.
  return left <= kWarningMs ? Level::Warning : Level::Normal;
}

int CSpeakingClock::CurrentSpeaker() const {
  int best = 0;
  uint64_t order = 0;
  for (const auto& [a, s] : speeches_)
    if (s.order > order) {
      order = s.order;
      best = a;
    }
  return best;
}

int64_t CSpeakingClock::LogIdOf(int address) const {
  auto it = speeches_.find(address);
  return it == speeches_.end() ? 0 : it->second.logId;
}
