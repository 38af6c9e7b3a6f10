#pragma once
// Reply-integrity harness: the real engine over loopback UDP against the emulator with its
// fault injection, both blocks filled with a pattern that encodes every byte's offset, and a
// stream of waited commands (block reads of both blocks and list reads) whose every accepted
// reply is checked against what that very request asked for. Shared by bench-reply-match and
// the end-to-end tests (a shortened run).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <thread>

#include "bench/comm/FaultProxy.h"
#include "comm/CCommCmdAll.h"
#include "comm/CmdBuilder.h"
#include "comm/CmdDecoder.h"
#include "comm/INotifyTarget.h"
#include "comm/SendChecked.h"
#include "emulator/EmuCore.h"
#include "emulator/EmuUdpServer.h"

namespace replyharness {

struct Faults {
  int dropPercent = 0;
  int duplicatePercent = 0;
  int delayMs = 0;
  int garbageBytes = 0;
  // Faults of a proxy between the engine and the emulator (late copies, junk with a start mark).
  bool viaProxy = false;
  faultproxy::Mix proxy{};
};

struct Run {
  int commands = 10000;
  int callerTimeoutMs = 1000;  // -1: callers wait without limit
  int idlePauseEvery = 0;      // > 0: an idle pause (status poll running) every n commands
  int idlePauseMs = 1300;
  uint32_t seed = 7;
};

struct Result {
  int commands = 0;
  int accepted = 0;
  int wrong = 0;  // accepted replies carrying another request's data
  int noReply = 0;
  int overTime = 0;  // waits longer than the caller's time-out plus 100 ms
  int64_t longestWaitMs = 0;
  int64_t worstOverMs = 0;
  double seconds = 0;
};

// The byte at offset i of a block: pairs of bytes spell i / 2, so every read of two bytes or
// more tells where it came from; the state block differs from the parameter block.
inline uint8_t PatternByte(bool state, int i) {
  const int pair = i / 2;
  uint8_t b = (i % 2 == 0) ? uint8_t(pair & 0xFF) : uint8_t(0x40 | ((pair >> 8) & 0x3F));
  return state ? uint8_t(b ^ 0xA5) : b;
}

class NullTarget : public INotifyTarget {
 public:
  void post(uint32_t, uintptr_t, intptr_t) override {}
};

class Harness {
 public:
  bool Start(const Faults& faults) {
    EmuConfig config;
    config.seed = 11;
    core_ = std::make_unique<EmuCore>(config);
    uint8_t block[zelproto::kCenterBlockBytes];
    for (int state = 0; state < 2; ++state) {
      for (int i = 0; i < zelproto::kCenterBlockBytes; ++i) block[i] = PatternByte(state, i);
      core_->SetBlockBytes(state != 0, 0, block, zelproto::kCenterBlockBytes);
    }
    server_ = std::make_unique<EmuUdpServer>(*core_);
    if (!server_->Start("127.0.0.1", 0)) return false;
    uint16_t port = server_->Port();
    if (faults.viaProxy) {
      proxy_ = std::make_unique<faultproxy::FaultProxy>(port, faults.proxy);
      if (!proxy_->Start()) return false;
      port = proxy_->Port();
    }
    const uint8_t loopback[4] = {127, 0, 0, 1};
    engine_.SetNetPeer(loopback, port);
    uint8_t info[64];
    if (engine_.Open("TCP", "", 0, info, sizeof info, &target_) != kOpenOk) return false;
    engine_.StartHeartbeat(1000);
    EmuFaults& f = core_->Faults();
    f.dropPercent = faults.dropPercent;
    f.duplicatePercent = faults.duplicatePercent;
    f.delayMs = faults.delayMs;
    f.garbageBytes = faults.garbageBytes;
    return true;
  }

  ~Harness() {
    engine_.Close();
    if (proxy_) proxy_->Stop();
    if (server_) server_->Stop();
  }

  Result Go(const Run& run) {
    using Clock = std::chrono::steady_clock;
    std::mt19937 rng(run.seed);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> shortCount(2, 39);
    Result r;
    const auto begin = Clock::now();
    for (int n = 0; n < run.commands; ++n) {
      if (run.idlePauseEvery > 0 && n > 0 && n % run.idlePauseEvery == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(run.idlePauseMs));
      }
      const int kind = percent(rng);
      uint8_t frame[zelproto::kMaxFrameBytes];
      int len = 0;
      uint8_t command = 0x12;
      int count = 0;
      int offset = 0;
      if (kind < 90) {
        command = kind < 70 ? 0x3F : 0x41;
        count = percent(rng) < 75 ? zelproto::kBlockReadBytes : shortCount(rng);
        offset = std::uniform_int_distribution<int>(0, zelproto::kCenterBlockBytes - count)(rng);
        len = command == 0x3F
                  ? zelcmd::BuildReadCenterBlock(frame, uint16_t(offset), uint8_t(count))
                  : zelcmd::BuildReadStateBlock(frame, uint16_t(offset), uint8_t(count));
      } else {
        len = zelcmd::BuildReadOpenMics(frame);
      }
      uint8_t reply[128] = {};
      const auto sent = Clock::now();
      const int got = SendChecked(&engine_, frame, len, run.callerTimeoutMs, true, true, reply);
      const int64_t waited =
          std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count();
      r.longestWaitMs = std::max(r.longestWaitMs, waited);
      if (run.callerTimeoutMs >= 0 && waited > run.callerTimeoutMs + 100) {
        ++r.overTime;
        r.worstOverMs = std::max(r.worstOverMs, waited - run.callerTimeoutMs);
      }
      ++r.commands;
      if (got == 0) {
        ++r.noReply;
        continue;
      }
      ++r.accepted;
      if (!Correct(command, offset, count, reply, got)) ++r.wrong;
    }
    r.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    return r;
  }

  EmuCore& Core() { return *core_; }
  faultproxy::FaultProxy* Proxy() { return proxy_.get(); }
  CCommCmdAll& Engine() { return engine_; }

 private:
  static bool Correct(uint8_t command, int offset, int count, const uint8_t* reply, int got) {
    if (command == 0x12) {
      zelcmd::UnitList list;
      return zelcmd::DecodeUnitList(reply, got, 0x12, &list) && list.count == 0;
    }
    uint8_t data[zelproto::kBlockReadBytes];
    if (!zelcmd::DecodeBlockRead(reply, got, command, count, data)) return false;
    for (int i = 0; i < count; ++i) {
      if (data[i] != PatternByte(command == 0x41, offset + i)) return false;
    }
    return true;
  }

  std::unique_ptr<EmuCore> core_;
  std::unique_ptr<EmuUdpServer> server_;
  std::unique_ptr<faultproxy::FaultProxy> proxy_;
  NullTarget target_;
  CCommCmdAll engine_;
};

}  // namespace replyharness
