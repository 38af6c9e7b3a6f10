#pragma once
// The program's engine logged in over UDP to an emulator served in the same process.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "comm/CCommCmdAll.h"
#include "comm/INotifyTarget.h"
#include "comm/SendChecked.h"
#include "emulator/EmuCore.h"
#include "emulator/EmuUdpServer.h"
#include "tests/comm/RecordingTarget.h"

class E2eTest : public ::testing::Test {
 protected:
  void StartEmulator(EmuConfig config = {}) {
    core = std::make_unique<EmuCore>(config);
    server = std::make_unique<EmuUdpServer>(*core);
    ASSERT_TRUE(server->Start("127.0.0.1", 0)) << server->LastError();
  }
  int Open(const char* password = "", uint16_t port = 0) {
    const uint8_t loopback[4] = {127, 0, 0, 1};
    engine.SetNetPeer(loopback, port ? port : server->Port());
    infoLen = 0;
    int r = engine.Open("TCP", password, static_cast<int>(std::strlen(password)), info, sizeof info,
                        &target);
    return r;
  }
  // A waited command through the checking send: the decoded reply, or empty when refused.
  std::vector<uint8_t> Checked(const uint8_t* frame, int len, int timeoutMs = -1) {
    uint8_t reply[128] = {};
    int got = SendChecked(&engine, frame, len, timeoutMs, true, true, reply);
    return std::vector<uint8_t>(reply, reply + got);
  }
  void TearDown() override {
    engine.Close();
    if (server) server->Stop();
  }

  std::unique_ptr<EmuCore> core;
  std::unique_ptr<EmuUdpServer> server;
  RecordingTarget target;
  uint8_t info[64] = {};
  int infoLen = 0;
  CCommCmdAll engine;  // declared last: closed before the emulator goes away
};
