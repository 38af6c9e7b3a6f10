// The link under faults that a quiet loopback never shows, end to end: the real engine over UDP,
// a fault proxy (late copies, junk with a start mark; its delays come from a seeded random
// source) in front of the emulator, and a unit whose replies are all broken while it keeps
// sending events.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "RecordingTarget.h"
#include "bench/comm/ReplyHarness.h"
#include "comm/WindowMessages.h"

namespace {

struct ProxyRun {
  const char* name;
  faultproxy::Mix mix;
  int commands;
  int noReplyAllowed;
};

}  // namespace

TEST(LinkUnderLoad, ThroughAFaultProxyEveryReplyIsItsOwnRequests) {
  faultproxy::Mix late;
  late.lateCopyPercent = 20;
  late.seed = 3;
  faultproxy::Mix lateLossy = late;
  lateLossy.dropPercent = 10;
  faultproxy::Mix junk;
  junk.junkStartPercent = 30;
  junk.seed = 5;
  const ProxyRun runs[] = {
      {"copies of 20% of replies, 60-400 ms late", late, 400, 0},
      {"late copies and 10% loss", lateLossy, 300, 6},
      // A stray start mark and a length byte in front of the reply cost only themselves: every
      // command is answered at its first attempt.
      {"junk holding 0xE1 before 30% of replies", junk, 300, 0},
  };
  for (const ProxyRun& r : runs) {
    replyharness::Harness harness;
    replyharness::Faults faults;
    faults.viaProxy = true;
    faults.proxy = r.mix;
    ASSERT_TRUE(harness.Start(faults)) << r.name;
    replyharness::Run run;
    run.commands = r.commands;
    const replyharness::Result result = harness.Go(run);
    EXPECT_EQ(result.wrong, 0) << r.name;
    EXPECT_LE(result.noReply, r.noReplyAllowed) << r.name;
    EXPECT_EQ(result.overTime, 0) << r.name << ", worst +" << result.worstOverMs << " ms";
    if (r.mix.lateCopyPercent) {
      EXPECT_GT(harness.Proxy()->Copies(), r.commands / 10) << r.name;
    }
    if (r.mix.junkStartPercent) {
      EXPECT_GT(harness.Proxy()->Junked(), r.commands / 5) << r.name;
    }
  }
}

// Every reply over-long (dropped by the receiver) while a unit presses its key every two
// seconds and each event is fetched by a caller that waits a second: the events show the unit
// is there, but nothing it sends answers a command, so the link is Lost within five seconds.
TEST(LinkUnderLoad, BrokenRepliesAreALostLinkWhateverEventsArrive) {
  EmuCore core;
  EmuUdpServer server(core);
  ASSERT_TRUE(server.Start("127.0.0.1", 0));
  RecordingTarget target;
  CCommCmdAll engine;
  const uint8_t loopback[4] = {127, 0, 0, 1};
  engine.SetNetPeer(loopback, server.Port());
  ASSERT_EQ(engine.Open("TCP", "", 0, nullptr, 0, &target), kOpenOk);
  engine.StartHeartbeat(1000);

  // The event pump: each notice fetches the event list, waiting a second (less than an attempt
  // takes, so no attempt of it ever times out).
  std::atomic<bool> stop{false};
  std::thread pump([&] {
    int seen = 0;
    while (!stop) {
      if (!target.WaitFor(UM_EVENTS_PENDING, 0x17, 100)) continue;
      const int now = target.Count(UM_EVENTS_PENDING, 0x17);
      if (now == seen) continue;
      seen = now;
      uint8_t frame[zelproto::kMaxFrameBytes];
      uint8_t reply[128];
      SendChecked(&engine, frame, zelcmd::BuildFetchEvents(frame), 1000, true, true, reply);
    }
  });

  uint8_t frame[zelproto::kMaxFrameBytes];
  uint8_t reply[128];
  ASSERT_GT(SendChecked(&engine, frame, zelcmd::BuildReadOpenMics(frame), -1, true, true, reply),
            0);
  core.Faults().overlong = true;
  const auto broken = std::chrono::steady_clock::now();
  std::thread presses([&] {
    // Paced like a delegate, not a synchronisation: a key press every two seconds.
    for (int i = 0; i < 7 && !stop; ++i) {
      core.PressMicKey(1);
      std::this_thread::sleep_for(std::chrono::seconds(2));
    }
  });
  const bool lost = target.WaitFor(UM_LINK_STATE, uintptr_t(LinkState::Lost), 12000);
  const auto after = std::chrono::steady_clock::now() - broken;
  stop = true;
  presses.join();
  pump.join();
  ASSERT_TRUE(lost);
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(after).count(), 5000);
  EXPECT_GE(target.Count(UM_EVENTS_PENDING, 0x17), 2) << "the unit kept sending events";
  engine.Close();
  server.Stop();
}
