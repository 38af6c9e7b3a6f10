// The link's state machine: sequences of what the engine sees, and the state they lead to.
#include <gtest/gtest.h>

#include <string>

#include "comm/CLinkHealth.h"

namespace {

// v: valid reply, a: attempt timed out, f: request failed, R: reconnect done, X: reconnect failed,
// w: an attempt written, u: an attempt still waits for its answer.
// Each step is one second after the previous, so silence builds up with time.
LinkState Steps(const std::string& steps, LinkState initial = LinkState::Connected,
                int msPerStep = 1000) {
  CLinkHealth health(initial);
  health.Reset(initial, 0);
  int64_t now = 0;
  for (char c : steps) {
    now += msPerStep;
    switch (c) {
      case 'v':
        health.ValidReply(now);
        break;
      case 'a':
        health.AttemptTimedOut(now);
        break;
      case 'f':
        health.RequestFailed(now);
        break;
      case 'w':
        health.Asked(now);
        break;
      case 'u':
        health.StillUnanswered(now);
        break;
      case 'R':
        health.ReconnectDone(true);
        break;
      case 'X':
        health.ReconnectDone(false);
        break;
      default:
        ADD_FAILURE() << "unknown step " << c;
    }
  }
  return health.State();
}

TEST(LinkHealth, SequencesOfOutcomesGiveTheState) {
  const struct {
    const char* steps;
    LinkState expected;
  } cases[] = {
      {"", LinkState::Connected},
      {"f", LinkState::Connected},    // one request lost is no lost link
      {"ff", LinkState::Lost},        // two in a row are
      {"fvf", LinkState::Connected},  // a valid reply in between counts them anew
      {"aa", LinkState::Connected},   // two timed-out attempts, two seconds of silence
      {"aaaa", LinkState::Lost},      // ... four seconds: the silent unit is seen
      {"vaav", LinkState::Connected},
      {"ffv", LinkState::Reconnecting},  // the unit answers again: log in again
      {"ffvR", LinkState::Connected},
      {"ffvX", LinkState::Lost},  // the login did not go through
      {"ffvf", LinkState::Lost},  // a failure while logging in again
      {"ffvRf", LinkState::Connected},
      {"ffvRff", LinkState::Lost},
      {"R", LinkState::Connected},  // nothing to finish
      // Asked and unanswered: lost after four seconds of silence, whatever else arrives (event
      // frames are no step at all), without waiting for a long time-out to run out.
      {"vwuu", LinkState::Connected},
      {"vwuuu", LinkState::Lost},
      {"vwvuuuu", LinkState::Connected},       // answered: nothing is outstanding
      {"vuuuuuu", LinkState::Connected},       // nobody asked
      {"vwwwuu", LinkState::Lost},             // the first unanswered write counts, not the latest
      {"ffvwuuuuu", LinkState::Reconnecting},  // logging in again ends by its own result
  };
  for (const auto& c : cases) EXPECT_EQ(int(Steps(c.steps)), int(c.expected)) << c.steps;
}

TEST(LinkHealth, SimulationNeverChangesAndTheLossKeepsItsTime) {
  EXPECT_EQ(int(Steps("ffffaaaa", LinkState::Simulation)), int(LinkState::Simulation));
  CLinkHealth health;
  health.Reset(LinkState::Connected, 0);
  EXPECT_FALSE(health.RequestFailed(100));
  EXPECT_TRUE(health.RequestFailed(200));
  EXPECT_EQ(health.LostSinceMs(), 200);
  EXPECT_TRUE(health.ValidReply(5000));
  EXPECT_TRUE(health.RequestFailed(5100));  // back to Lost while logging in: still lost since 200
  EXPECT_EQ(health.LostSinceMs(), 200);
}

}  // namespace
