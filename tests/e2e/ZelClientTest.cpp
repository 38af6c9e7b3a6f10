// The command-line client: its texts, and the program itself against the emulator.
#include <gtest/gtest.h>

#include <string>

#include "emulator/EmuCore.h"
#include "emulator/EmuUdpServer.h"
#include "tests/e2e/RunProgram.h"
#include "tools/zel-client/ClientPrinter.h"

TEST(ZelClient, InformationLabel) {
  uint8_t raw[zelcmd::kCenterInfoBytes] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  // The letter at the end of the label goes with this byte: 1 gives A.
  raw[27] = 1;
  zelcmd::CenterInfo info{};
  zelcmd::CenterInfoFromRaw(raw, &info);
  EXPECT_NE(zelclient::InformationText(info).find("1.2--3.4--8.7.6.5--10.9--11.12.A"),
            std::string::npos);
  EXPECT_STREQ(zelclient::OpenResultText(-3), "network password refused");
}

namespace {
// Runs the client and returns its exit code with stdout and stderr in out.
int RunClient(const std::string& args, std::string& out) {
  // The arguments reach a shell unquoted, so a value with spaces or shell characters would be
  // split or interpreted.
  return RunProgram(std::string(ZEL_CLIENT_PATH) + " " + args, out);
}
}  // namespace

// Port 0 lets the system pick a free port, so the number is read back from the server once it has
// started.
TEST(ZelClient, LogsInPrintsAndExplainsFailures) {
  EmuConfig config;
  config.netPassword = "pw";
  EmuCore core(config);
  EmuUdpServer server(core);
  ASSERT_TRUE(server.Start("127.0.0.1", 0));
  // Pressed before the client runs, so that its tables have a speaker to show.
  core.PressMicKey(12);
  std::string port = std::to_string(server.Port()), out;
  EXPECT_EQ(RunClient("--port " + port + " --password pw --tables", out), 0) << out;
  EXPECT_NE(out.find("5072 used, 5072 total"), std::string::npos) << out;
  EXPECT_NE(out.find("speaking [12]"), std::string::npos) << out;
  EXPECT_NE(out.find("42 units present"), std::string::npos) << out;
  // A login the unit refuses ends with exit code 1, a port the client does not accept with 2.
  EXPECT_EQ(RunClient("--port " + port + " --password nope", out), 1);
  EXPECT_NE(out.find("-3: network password refused"), std::string::npos) << out;
  EXPECT_EQ(RunClient("--port 0", out), 2);
  server.Stop();
}
