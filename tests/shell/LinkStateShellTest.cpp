// The main window and the link's health: merged event notices, a pump that waits for the link,
// the exit that no silent unit holds up.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ShellHarness.h"
#include "comm/WindowMessages.h"

namespace {

// Lets the window run for a while, to see that something does not happen.
void RunFor(int ms) {
  WaitFor([] { return false; }, ms);
}

void StartLoggedIn(ShellHarness& h) {
  h.script = {ShellHarness::Confirm};
  ASSERT_TRUE(h.Start());
  ASSERT_TRUE(h.MainShown());
  h.dialogs.calls.clear();
}

TEST(LinkStateShell, EventNoticesAreMergedAndAFailedPumpWaitsForTheLink) {
  ShellHarness h;
  StartLoggedIn(h);
  h.unit.ClearReceived();
  // A burst of notices from the engine's threads: one pump (maybe a second one for notices
  // that came while it ran), never one per notice.
  std::thread burst([&] {
    for (int i = 0; i < 50; ++i) h.frame->post(UM_EVENTS_PENDING, 0x17, 0);
  });
  burst.join();
  ASSERT_TRUE(WaitFor([&] { return h.unit.Received(0x07) >= 1; }, 5000));
  RunFor(300);
  EXPECT_LE(h.unit.Received(0x07), 2);

  // The fetch goes unanswered: the next notices fetch nothing until the link answers again.
  h.unit.SetTamper([](Frame& f) { return CommandOf(f) != 0x07; });
  h.unit.ClearReceived();
  h.frame->post(UM_EVENTS_PENDING, 0x17, 0);
  ASSERT_TRUE(WaitFor([&] { return h.unit.Received(0x07) == 3; }, 10000));  // three attempts
  RunFor(200);
  for (int i = 0; i < 5; ++i) {
    h.frame->post(UM_EVENTS_PENDING, 0x17, 0);
    RunFor(20);
  }
  EXPECT_EQ(h.unit.Received(0x07), 3);
  h.unit.SetTamper(nullptr);
  // Any valid reply (the status poll while idle) opens the way again.
  ASSERT_TRUE(WaitFor([&] { return h.unit.Received(0x3B) >= 1; }, 5000));
  h.frame->post(UM_EVENTS_PENDING, 0x17, 0);
  EXPECT_TRUE(WaitFor([&] { return h.unit.Received(0x07) == 4; }, 5000));
}

TEST(LinkStateShell, AnExitRequestEndsAWaitOnASilentUnitAtOnce) {
  ShellHarness h;
  StartLoggedIn(h);
  h.unit.Core().Faults().silent = true;
  // The window waits on a command without limit; the termination signal's watcher cancels it.
  const auto start = std::chrono::steady_clock::now();
  h.unit.ClearReceived();
  std::thread watcher([&] {
    // Once the command is on its way, as a signal would come while the window waits.
    for (int i = 0; i < 500 && h.unit.Received(0x12) == 0; ++i) std::this_thread::yield();
    h.frame->CancelLinkWaits();
  });
  uint8_t frame[8] = {0xE1, 0x01, 0x12, 0x1E};
  EXPECT_EQ(h.frame->SendChecked(frame, 4), 0);
  watcher.join();
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_LT(waited, std::chrono::milliseconds(1500));
  // Later waits fail at once and the shutdown does not wait for the notice's reply.
  EXPECT_EQ(h.frame->SendChecked(frame, 4), 0);
  h.frame->RequestExit();
  const auto closing = std::chrono::steady_clock::now();
  h.frame->Shutdown();
  EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::milliseconds(1500));
}

}  // namespace
