// Every accepted reply is the answer to its own request, under the emulator's faults (a
// shortened run of bench-reply-match), and a lost login reply never reads as a refused password.
#include <gtest/gtest.h>

#include "bench/comm/ReplyHarness.h"
#include "tests/e2e/E2eFixture.h"

namespace {

struct FaultRun {
  const char* name;
  replyharness::Faults faults;
  int callerTimeoutMs;
  int idlePauseEvery;
  int commands;
  int wrongAllowed;  // duplicates trailing their original by more than the settle time slip by
};

}  // namespace

TEST(E2eIntegrity, RepliesAreTakenOnlyForTheirOwnRequest) {
  const FaultRun runs[] = {
      {"loss, delay, garbage", {10, 0, 5, 8}, 1000, 0, 200, 0},
      {"loss, duplicates, delay, garbage", {10, 10, 5, 8}, 1000, 0, 200, 1},
      {"callers without limit", {10, 10, 5, 8}, -1, 0, 150, 1},
      {"duplicates, quick unit", {0, 25, 2, 0}, 1000, 0, 300, 1},
      {"status poll between commands", {10, 10, 5, 8}, 1000, 10, 40, 0},
  };
  for (const FaultRun& r : runs) {
    replyharness::Harness harness;
    ASSERT_TRUE(harness.Start(r.faults)) << r.name;
    replyharness::Run run;
    run.commands = r.commands;
    run.callerTimeoutMs = r.callerTimeoutMs;
    run.idlePauseEvery = r.idlePauseEvery;
    const replyharness::Result result = harness.Go(run);
    EXPECT_LE(result.wrong, r.wrongAllowed) << r.name;
    EXPECT_EQ(result.overTime, 0) << r.name << ", worst +" << result.worstOverMs << " ms";
    EXPECT_GT(result.accepted, result.commands * 2 / 3) << r.name;
  }
}

TEST_F(E2eTest, LostLoginRepliesAreNoAnswerNeverARefusedPassword) {
  StartEmulator([] {
    EmuConfig c;
    c.netPassword = "abc";
    return c;
  }());
  core->Faults().onlyCommand = 0x3C;
  core->Faults().dropPercent = 30;
  int refused = 0, ok = 0;
  for (int i = 0; i < 20; ++i) {
    const int r = Open("abc");
    refused += r == kOpenPasswordRefused;
    ok += r == kOpenOk;
    engine.Close();
  }
  EXPECT_EQ(refused, 0);
  EXPECT_GE(ok, 18);  // three attempts each: all three lost about once in 37
  // Every reply lost: no answer, not a wrong password.
  core->Faults().dropPercent = 100;
  EXPECT_EQ(Open("abc"), kOpenNoHandshake);
  engine.Close();
  core->Faults().Clear();
  EXPECT_EQ(Open("abd"), kOpenPasswordRefused);
}
