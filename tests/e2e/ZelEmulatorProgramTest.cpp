// The zel-emulator program: it keeps serving after its input ends, runs scripts, and stops on
// "quit".
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/e2e/RunProgram.h"

TEST(ZelEmulatorProgram, ScriptRunsAfterInputEndsAndQuitStops) {
  std::string script = ::testing::TempDir() + "zel-emulator-script.txt";
  {
    std::ofstream f(script);
    f << "mic 3\nwait 300\nstatus\nquit\nmic 4\n";
  }
  std::string out;
  // Input is closed from the start; the script still runs to its end.
  EXPECT_EQ(
      RunProgram(std::string(ZEL_EMULATOR_PATH) + " --port 0 --script " + script + " < /dev/null",
                 out),
      0);
  EXPECT_NE(out.find("zel-emulator listening on 127.0.0.1:"), std::string::npos) << out;
  EXPECT_NE(out.find("speaking [3]"), std::string::npos) << out;
  EXPECT_NE(out.find("zel-emulator stopped"), std::string::npos) << out;
  // "mic 4" after "quit" never ran.
  size_t first = out.find("microphone key:");
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_EQ(out.find("microphone key:", first + 1), std::string::npos) << out;
}

TEST(ZelEmulatorProgram, CommandsFromStdin) {
  std::string out;
  EXPECT_EQ(RunProgram("printf 'request 7\\nhelp\\nstatus\\nquit\\n' | " +
                           std::string(ZEL_EMULATOR_PATH) + " --port 0",
                       out),
            0);
  EXPECT_NE(out.find("faults off"), std::string::npos) << out;  // the help text
  EXPECT_NE(out.find("speaking [7]"), std::string::npos) << out;
  EXPECT_EQ(RunProgram(std::string(ZEL_EMULATOR_PATH) + " --chairmen 13", out), 2);
}
