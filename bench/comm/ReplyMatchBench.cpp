// Reply integrity under the emulator's faults: wrong replies accepted and waits over their
// time-out, for the fault mixes of the link-integrity goals.
// Usage: bench-reply-match [commands]   (default 10000; the idle-pause run uses a fifth)
#include <cstdio>
#include <cstdlib>

#include "bench/comm/ReplyHarness.h"

namespace {

void Report(const char* what, const replyharness::Result& r) {
  std::printf(
      "%-58s %6d cmds  wrong %5d  no reply %5d  over time %4d (worst +%lld ms)  longest %lld ms  "
      "%.1f s\n",
      what, r.commands, r.wrong, r.noReply, r.overTime, static_cast<long long>(r.worstOverMs),
      static_cast<long long>(r.longestWaitMs), r.seconds);
  std::fflush(stdout);
}

replyharness::Result Measure(const replyharness::Faults& faults, const replyharness::Run& run) {
  replyharness::Harness harness;
  if (!harness.Start(faults)) {
    std::fprintf(stderr, "emulator or engine did not start\n");
    std::exit(1);
  }
  return harness.Go(run);
}

}  // namespace

int main(int argc, char** argv) {
  const int commands = argc > 1 ? std::max(10, std::atoi(argv[1])) : 10000;
  const replyharness::Faults lossy{10, 10, 30, 8};
  replyharness::Run run;
  run.commands = commands;

  Report("10% loss, 10% dup, 30 ms delay, 8 garbage, 1 s time-out", Measure(lossy, run));
  const replyharness::Faults noDup{10, 0, 30, 8};
  Report("10% loss, 30 ms delay, 8 garbage, 1 s time-out", Measure(noDup, run));
  run.callerTimeoutMs = -1;
  Report("the same with dup, callers without limit", Measure(lossy, run));
  replyharness::Run idle = run;
  idle.callerTimeoutMs = 1000;
  idle.commands = std::max(10, commands / 5);
  idle.idlePauseEvery = 20;
  Report("the same with dup, idle pause every 20 (poll runs)", Measure(lossy, idle));
  run.callerTimeoutMs = 1000;
  Report("25% dup, 5 ms delay", Measure({0, 25, 5, 0}, run));
  return 0;
}
