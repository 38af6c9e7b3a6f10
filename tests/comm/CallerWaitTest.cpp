// A caller on the wait hook's thread waits in slices and runs the hook meanwhile; what the hook
// runs may send again without deadlocking on the send lock or touching the outer reply.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

#include "ScriptedPeer.h"
#include "comm/CCommCmdAll.h"
#include "comm/CmdBuilder.h"

using namespace std::chrono;

namespace {
const uint8_t kLoopback[4] = {127, 0, 0, 1};

// A hook for the thread that builds it; each slice runs `during` (the nested work).
class SliceHook : public ICallerWait {
 public:
  std::function<void(int waitedMs)> during;
  std::thread::id owner = std::this_thread::get_id();
  int turns = 0;
  int done = 0;
  int lastWaited = 0;
  Clock::duration longestGap{};

  bool OnHookThread() const override { return std::this_thread::get_id() == owner; }
  void Waiting(int waitedMs) override {
    const auto now = Clock::now();
    if (turns > 0) longestGap = std::max(longestGap, now - lastTurn_);
    lastTurn_ = now;
    ++turns;
    lastWaited = waitedMs;
    if (during) during(waitedMs);
  }
  void Done(int) override { ++done; }

 private:
  Clock::time_point lastTurn_{};
};

// Answers 0x1F (language) after delayMs with the payload byte sent, every other command at once.
ScriptedPeer::Script SlowLanguage(int delayMs) {
  return LoginThen([delayMs](const Bytes& d, int, std::vector<Bytes>& out) {
    if (d[2] != 0x1F) return false;
    std::this_thread::sleep_for(milliseconds(delayMs));
    out.push_back(Frame(0x1F, {d[3], 0x00}));
    return true;
  });
}

int Language(CCommCmdAll& engine, uint8_t value, uint8_t* reply, int timeoutMs = -1) {
  uint8_t frame[60];
  const int len = zelcmd::BuildLanguage(frame, value);
  return engine.SendCmd(frame, len, reply, nullptr, timeoutMs, true);
}
}  // namespace

TEST(CallerWait, SlowReplyReachesTheCallerWhileTheHookKeepsTurning) {
  ScriptedPeer peer(SlowLanguage(400));
  CCommCmdAll engine;
  engine.SetNetPeer(kLoopback, peer.Port());
  ASSERT_EQ(engine.Open("TCP", "", 0, nullptr, 0, nullptr), kOpenOk);
  SliceHook hook;
  engine.SetCallerWait(&hook);
  uint8_t reply[44] = {};
  EXPECT_EQ(Language(engine, 7, reply), 4);
  EXPECT_EQ(reply[2], 7);
  EXPECT_GE(hook.turns, 5);  // 400 ms in slices of about 10 ms
  EXPECT_GE(hook.lastWaited, 300);
  EXPECT_EQ(hook.done, 1);
  EXPECT_LT(duration_cast<milliseconds>(hook.longestGap).count(), 100);

  // Another thread than the hook's blocks as before.
  SliceHook other;
  other.owner = std::thread::id();
  engine.SetCallerWait(&other);
  EXPECT_EQ(Language(engine, 8, reply), 4);
  EXPECT_EQ(reply[2], 8);
  EXPECT_EQ(other.turns, 0);
  EXPECT_EQ(other.done, 0);
  engine.SetCallerWait(nullptr);
}

TEST(CallerWait, NestedCommandsFromInsideTheWait) {
  ScriptedPeer peer(SlowLanguage(300));
  CCommCmdAll engine;
  engine.SetNetPeer(kLoopback, peer.Port());
  ASSERT_EQ(engine.Open("TCP", "", 0, nullptr, 0, nullptr), kOpenOk);
  SliceHook hook;
  int nestedWaited = -1;
  int nestedQueued = -1;
  Clock::duration nestedTook{};
  uint8_t nestedReply[44];
  std::memset(nestedReply, 0xAA, sizeof nestedReply);
  hook.during = [&](int) {
    if (hook.turns != 2) return;
    // A waited command could only be answered after the outer one: it fails at once and
    // nothing of it is written, neither to the wire nor to the outer reply.
    const auto t0 = Clock::now();
    nestedWaited = Language(engine, 9, nestedReply);
    nestedTook = Clock::now() - t0;
    // One without wait is queued behind the outer one.
    uint8_t frame[60];
    const int len = zelcmd::BuildVolume(frame, 1, 10);
    nestedQueued = engine.SendCmd(frame, len, nullptr, nullptr, -1, false);
  };
  engine.SetCallerWait(&hook);
  uint8_t reply[44] = {};
  EXPECT_EQ(Language(engine, 5, reply), 4);
  EXPECT_EQ(reply[2], 5);
  EXPECT_EQ(nestedWaited, 0);
  EXPECT_LT(duration_cast<milliseconds>(nestedTook).count(), 50);
  EXPECT_EQ(nestedReply[0], 0xAA);
  uint8_t volume[60];
  EXPECT_EQ(nestedQueued, zelcmd::BuildVolume(volume, 1, 10));
  ASSERT_TRUE(peer.WaitForCount(0x21, 1, 2000));
  EXPECT_GT(peer.ReceivedOf(0x21)[0].at, peer.ReceivedOf(0x1F)[0].at);
  const auto languages = peer.ReceivedOf(0x1F);
  ASSERT_EQ(languages.size(), 1u);
  EXPECT_EQ(languages[0].bytes[3], 5);

  // After the wait the same thread sends waited commands again.
  engine.SetCallerWait(nullptr);
  EXPECT_EQ(Language(engine, 6, reply), 4);
  EXPECT_EQ(reply[2], 6);
}

TEST(CallerWait, WaitForTheSendLockRunsTheHookAndCancelEndsIt) {
  ScriptedPeer peer(SlowLanguage(400));
  CCommCmdAll engine;
  engine.SetNetPeer(kLoopback, peer.Port());
  ASSERT_EQ(engine.Open("TCP", "", 0, nullptr, 0, nullptr), kOpenOk);
  // Another thread's slow command holds the send lock.
  std::atomic<int> first{-1};
  std::thread holder([&] {
    uint8_t r[44];
    first = Language(engine, 1, r);
  });
  ASSERT_TRUE(peer.WaitForCount(0x1F, 1, 2000));
  SliceHook hook;
  engine.SetCallerWait(&hook);
  uint8_t reply[44] = {};
  EXPECT_EQ(Language(engine, 2, reply), 4);  // behind it, without limit
  EXPECT_EQ(reply[2], 2);
  holder.join();
  EXPECT_EQ(first.load(), 4);
  EXPECT_GE(hook.turns, 5);
  EXPECT_EQ(hook.done, 1);

  // A termination signal releases a hooked waiter at once (here from inside the hook).
  hook.during = [&](int waited) {
    if (waited >= 50) engine.CancelWaits();
  };
  const auto t0 = Clock::now();
  EXPECT_EQ(Language(engine, 3, reply), 0);
  EXPECT_LT(duration_cast<milliseconds>(Clock::now() - t0).count(), 300);
  EXPECT_EQ(hook.done, 2);
  engine.SetCallerWait(nullptr);
}
