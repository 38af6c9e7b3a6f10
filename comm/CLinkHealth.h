#pragma once
// The link's health as one state, fed by what the engine sees: every valid reply, every attempt
// that timed out and every request that ended without a reply. Not thread-safe by itself (the
// engine guards it).
//
//   Connected --(two requests in a row without a reply, or two timed-out attempts in a row
//                after four seconds without any valid reply, or a command left unanswered for
//                two seconds after four seconds without any valid reply)--> Lost
// Only valid replies to the program's own commands count: event frames show that the unit is
// there, not that it answers, so a unit whose replies are all broken is lost whatever it sends.
//   Lost --(any valid reply)--> Reconnecting (the program logs in again) --> Connected
//   Connected --(status poll refused: the unit restarted and forgot the login)--> Reconnecting
//   Reconnecting --(failure)--> Lost
// Simulation has no link and never changes.
#include <cstdint>

enum class LinkState : int {
  Connected = 0,
  Lost = 1,
  Reconnecting = 2,
  Simulation = 3,
};

class CLinkHealth {
 public:
  static constexpr int kFailuresForLoss = 2;
  static constexpr int64_t kSilenceForLossMs = 4000;
  // A unit answers at once (its status poll waits a second per attempt); asked and silent this
  // long, it does not answer, however long a command's own time-out.
  static constexpr int64_t kUnansweredForLossMs = 2000;

  explicit CLinkHealth(LinkState initial = LinkState::Connected) : state_(initial) {}

  // Each returns true when the state changed.
  bool ValidReply(int64_t nowMs);
  bool AttemptTimedOut(int64_t nowMs);
  bool RequestFailed(int64_t nowMs);
  // An attempt was written: the unit has been asked since then (the first one since the last
  // valid reply counts).
  void Asked(int64_t nowMs);
  // Checked while an attempt waits for its answer.
  bool StillUnanswered(int64_t nowMs);
  // The status poll was refused: the unit answers but no longer knows this program's login
  // (it restarted). Log in again.
  bool PollRefused(int64_t nowMs);
  // The program finished (or gave up) logging in again after the link came back.
  bool ReconnectDone(bool ok);
  bool Reset(LinkState state, int64_t nowMs);

  LinkState State() const { return state_; }
  int64_t LostSinceMs() const { return lostSinceMs_; }

 private:
  bool Become(LinkState state, int64_t nowMs);

  LinkState state_;
  int failedRequests_ = 0;
  int failedAttempts_ = 0;
  int64_t lastValidMs_ = 0;
  int64_t lostSinceMs_ = 0;
  bool asked_ = false;
  int64_t askedSinceMs_ = 0;
};
