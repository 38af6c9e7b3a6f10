// The command engine over UDP against a scripted central unit on loopback.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "RecordingTarget.h"
#include "ScriptedPeer.h"
#include "comm/CCommCmdAll.h"
#include "comm/CmdBuilder.h"
#include "comm/SendChecked.h"
#include "comm/WindowMessages.h"

using namespace std::chrono;

namespace {
const uint8_t kLoopback[4] = {127, 0, 0, 1};

int OpenNet(CCommCmdAll& engine, ScriptedPeer& peer, RecordingTarget* target,
            const char* password = "", uint8_t* reply = nullptr, int replyCap = 0) {
  engine.SetNetPeer(kLoopback, peer.Port());
  return engine.Open("TCP", password, int(std::strlen(password)), reply, replyCap, target);
}

Bytes ToBytes(const uint8_t* p, int n) { return Bytes(p, p + n); }

double Seconds(Clock::duration d) { return duration<double>(d).count(); }
}  // namespace

TEST(EngineNet, OpenHandshakeAndPassword) {
  ScriptedPeer peer([](const Bytes& d, int) {
    if (d[2] == 0x04) return std::vector<Bytes>{InfoReply()};
    if (d[2] == 0x3C) {
      const Bytes good = Frame(0x3C, {0x02, 's', 'e', 'c', 0, 0, 0});
      return std::vector<Bytes>{Frame(0x3C, {uint8_t(d == good ? 0x00 : 0x01)})};
    }
    return std::vector<Bytes>{};
  });
  CCommCmdAll engine;
  RecordingTarget target;
  uint8_t reply[64] = {};
  ASSERT_EQ(OpenNet(engine, peer, &target, "sec", reply, sizeof reply), kOpenOk);
  EXPECT_EQ(engine.Kind(), kLinkNet);
  EXPECT_TRUE(engine.IsOpen());
  EXPECT_EQ(engine.InterfaceName(), "TCP");
  EXPECT_EQ(engine.DefaultTimeout(), 2000);
  EXPECT_EQ(engine.OpenArgumentLength(), 3);
  EXPECT_EQ(std::memcmp(engine.OpenArgument(), "sec", 3), 0);
  const Bytes wire = InfoReply();
  EXPECT_EQ(ToBytes(reply, 31), Bytes(wire.begin() + 1, wire.end() - 1));  // decoded: no marks
  EXPECT_EQ(engine.Reopen(nullptr, 0), kOpenOk);  // same name, password and target again
  EXPECT_EQ(peer.ReceivedOf(0x3C).size(), 2u);
  engine.Close();
  EXPECT_EQ(engine.Kind(), kLinkClosed);
  EXPECT_EQ(engine.DefaultTimeout(), 2000);

  EXPECT_EQ(OpenNet(engine, peer, &target, "wrong"), kOpenPasswordRefused);
  EXPECT_FALSE(engine.IsOpen());
  // Longer than the 6-byte field: refused here, never sent cut short.
  const size_t loginsBefore = peer.ReceivedOf(0x3C).size();
  EXPECT_EQ(OpenNet(engine, peer, &target, "sec4567"), kOpenPasswordRefused);
  EXPECT_EQ(peer.ReceivedOf(0x3C).size(), loginsBefore);
}

TEST(EngineNet, SilentAddressGivesNoHandshake) {
  ScriptedPeer peer([](const Bytes&, int) { return std::vector<Bytes>{}; });
  CCommCmdAll engine;
  auto t0 = Clock::now();
  EXPECT_EQ(OpenNet(engine, peer, nullptr), kOpenNoHandshake);
  EXPECT_GE(Seconds(Clock::now() - t0), 5.5);  // three handshakes of 2 s each
  EXPECT_EQ(engine.Kind(), kLinkClosed);
  EXPECT_GE(peer.ReceivedOf(0x04).size(), 3u);
  EXPECT_TRUE(peer.ReceivedOf(0x3C).empty());
}

TEST(EngineNet, SilentPeerThreeAttemptsThenNoReplyNotice) {
  ScriptedPeer peer(
      LoginThen([](const Bytes& d, int, std::vector<Bytes>&) { return d[2] == 0x21; }));
  CCommCmdAll engine;
  RecordingTarget target;
  ASSERT_EQ(OpenNet(engine, peer, &target), kOpenOk);
  uint8_t frame[60], reply[44];
  int replyLen = -1;
  int len = zelcmd::BuildVolume(frame, 1, 10);
  auto t0 = Clock::now();
  EXPECT_EQ(engine.SendCmd(frame, len, reply, &replyLen, -1, true), 0);  // released with 0
  EXPECT_EQ(replyLen, 0);
  EXPECT_GE(Seconds(Clock::now() - t0), 6.0);
  auto writes = peer.ReceivedOf(0x21);
  ASSERT_EQ(writes.size(), 3u);
  for (int i = 1; i < 3; ++i) {
    double gap = Seconds(writes[size_t(i)].at - writes[size_t(i) - 1].at);
    EXPECT_NEAR(gap, 2.1, 0.3) << "attempt " << i;
  }
  EXPECT_TRUE(target.WaitFor(UM_CMD_NO_REPLY, 0x21, 1000));
}

TEST(EngineNet, ShortTimeoutCommandsAndTimeoutTable) {
  ScriptedPeer peer(
      LoginThen([](const Bytes& d, int, std::vector<Bytes>&) { return d[2] == 0x3F; }));
  CCommCmdAll engine;
  EXPECT_EQ(engine.DefaultTimeout(), 1000);  // before the first open
  ASSERT_EQ(OpenNet(engine, peer, nullptr), kOpenOk);
  EXPECT_EQ(engine.CommandTimeout(0x0E), 4000);
  EXPECT_EQ(engine.CommandTimeout(0x3F), 100);
  EXPECT_EQ(engine.CommandTimeout(0x41), 100);
  EXPECT_EQ(engine.CommandTimeout(0x21), 2000);
  uint8_t frame[60], reply[44];
  int len = zelcmd::BuildReadCenterBlock(frame, 0, 40);
  auto t0 = Clock::now();
  EXPECT_EQ(engine.SendCmd(frame, len, reply, nullptr, -1, true), 0);
  EXPECT_LT(Seconds(Clock::now() - t0), 1.5);  // 3 x (100 ms + 100 ms pause)
  EXPECT_EQ(peer.ReceivedOf(0x3F).size(), 3u);
}

TEST(EngineNet, SendCheckedAcceptsOnlyClearErrorBits) {
  std::atomic<uint8_t> status{0};
  ScriptedPeer peer(LoginThen([&](const Bytes& d, int, std::vector<Bytes>& out) {
    if (d[2] != 0x21) return false;
    out.push_back(Frame(0x21, {status.load()}));
    return true;
  }));
  CCommCmdAll engine;
  ASSERT_EQ(OpenNet(engine, peer, nullptr), kOpenOk);
  uint8_t frame[60];
  int len = zelcmd::BuildVolume(frame, 2, 5);
  struct Case {
    uint8_t status;
    int expected;
  } cases[] = {{0x00, 3}, {0x80, 3}, {0x81, 0}, {0x01, 0}, {0x7F, 0}};
  for (const auto& c : cases) {
    status = c.status;
    uint8_t reply[44] = {}, copy[44] = {};
    int replyLen = 0;
    EXPECT_EQ(engine.SendCmd(frame, len, reply, &replyLen, -1, true), 3);
    EXPECT_EQ(reply[2], c.status);
    EXPECT_EQ(SendChecked(&engine, frame, len, -1, true, true, copy), c.expected) << int(c.status);
    if (c.expected) {
      EXPECT_EQ(copy[2], c.status);
    }
  }
  EXPECT_EQ(SendChecked(&engine, frame, len, -1, true, false, nullptr), 0);  // check off
  EXPECT_EQ(SendChecked(nullptr, frame, len, -1, true, true, nullptr), 0);
  EXPECT_EQ(engine.SendCmd(frame, len, nullptr, nullptr, -1, false), len);  // no wait
}

TEST(EngineNet, AnEventFrameInFrontOfTheReplyIsReportedAndTheReplyStillCounts) {
  // The first answer to 0x3F puts an events frame in front of the reply: the notice is posted
  // and the reply behind it taken, without another attempt.
  ScriptedPeer peer(LoginThen([](const Bytes& d, int nth, std::vector<Bytes>& out) {
    if (d[2] != 0x3F) return false;
    Bytes reply = Frame(0x3F, {7, 0x00});
    out.push_back(nth == 0 ? Concat(Frame(0x17, {0x00}), reply) : reply);
    return true;
  }));
  CCommCmdAll engine;
  RecordingTarget target;
  ASSERT_EQ(OpenNet(engine, peer, &target), kOpenOk);
  uint8_t frame[60], reply[44];
  int len = zelcmd::BuildReadCenterBlock(frame, 0, 1);
  EXPECT_EQ(engine.SendCmd(frame, len, reply, nullptr, -1, true), 4);
  EXPECT_EQ(reply[2], 7);
  EXPECT_EQ(peer.ReceivedOf(0x3F).size(), 1u);
  EXPECT_TRUE(target.WaitFor(UM_EVENTS_PENDING, 0x17, 1000));
}

TEST(EngineNet, BrokenDatagramsNeverLeakIntoTheNextReply) {
  // Before the real reply come: half a frame, garbage, an over-long LEN and a long datagram.
  ScriptedPeer peer(LoginThen([](const Bytes& d, int, std::vector<Bytes>& out) {
    if (d[2] != 0x1F) return false;
    out.push_back({0xE1, 0x05, 0x1F});
    out.push_back({0x00, 0xFF, 0x1E, 0x1E});
    out.push_back({0xE1, 0x2C, 0x1F, 0x00, 0x1E});
    out.push_back(Bytes(600, 0xE1));
    out.push_back(Frame(0x1F, {0x00}));
    return true;
  }));
  CCommCmdAll engine;
  ASSERT_EQ(OpenNet(engine, peer, nullptr), kOpenOk);
  uint8_t frame[60], reply[44] = {};
  int len = zelcmd::BuildLanguage(frame, 1);
  EXPECT_EQ(engine.SendCmd(frame, len, reply, nullptr, -1, true), 3);
  EXPECT_EQ(ToBytes(reply, 3), (Bytes{0x02, 0x1F, 0x00}));
}

TEST(EngineNet, UnsolicitedEventsFrameReachesTheTarget) {
  ScriptedPeer peer(LoginThen());
  CCommCmdAll engine;
  RecordingTarget target;
  ASSERT_EQ(OpenNet(engine, peer, &target), kOpenOk);
  peer.SendToClient(Frame(0x17, {0x01, 0x00}));
  EXPECT_TRUE(target.WaitFor(UM_EVENTS_PENDING, 0x17, 2000));
  // A datagram from another sender is dropped by the connected socket.
  ScriptedPeer stranger(LoginThen());
  RecordingTarget other;
  engine.SetNotifyWindow(&other);
  int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(engine.LocalNetPort());
  Bytes events = Frame(0x17, {0x00});
  sendto(fd, events.data(), events.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  close(fd);
  EXPECT_FALSE(other.WaitFor(UM_EVENTS_PENDING, 0x17, 300));
}

TEST(EngineNet, StatusPollOnlyWhileIdle) {
  ScriptedPeer peer(LoginThen([](const Bytes& d, int, std::vector<Bytes>& out) {
    if (d[2] != 0x3B) return false;
    out.push_back(Frame(0x3B, {0x80}));  // events waiting
    return true;
  }));
  CCommCmdAll engine;
  RecordingTarget target;
  ASSERT_EQ(OpenNet(engine, peer, &target), kOpenOk);
  engine.StartHeartbeat(200);
  // Commands at least once a second keep the link busy: no poll.
  uint8_t frame[60];
  int len = zelcmd::BuildLanguage(frame, 0);
  for (int i = 0; i < 8; ++i) {
    ASSERT_EQ(engine.SendCmd(frame, len, nullptr, nullptr, -1, false), len);
    std::this_thread::sleep_for(milliseconds(300));
  }
  EXPECT_TRUE(peer.ReceivedOf(0x3B).empty());
  // Quiet: the poll starts and its events flag is announced.
  EXPECT_TRUE(peer.WaitForCount(0x3B, 1, 4000));
  EXPECT_TRUE(target.WaitFor(UM_EVENTS_PENDING, 0x3B, 2000));
}

TEST(EngineNet, LateReplyIsNotWrittenToACallerThatStoppedWaiting) {
  ScriptedPeer peer(LoginThen([](const Bytes& d, int nth, std::vector<Bytes>& out) {
    if (d[2] != 0x1F) return false;
    if (nth == 0) std::this_thread::sleep_for(milliseconds(300));
    out.push_back(Frame(0x1F, {uint8_t(nth == 0 ? 0x11 : 0x00)}));
    return true;
  }));
  CCommCmdAll engine;
  ASSERT_EQ(OpenNet(engine, peer, nullptr), kOpenOk);
  uint8_t frame[60];
  int len = zelcmd::BuildLanguage(frame, 3);
  {
    auto gone = std::make_unique<uint8_t[]>(44);
    int goneLen = 0;
    EXPECT_EQ(engine.SendCmd(frame, len, gone.get(), &goneLen, 50, true), 0);
  }  // the buffer is freed; the late reply must not land in it (ASan watches)
  std::this_thread::sleep_for(milliseconds(500));
  uint8_t reply[44] = {};
  EXPECT_EQ(engine.SendCmd(frame, len, reply, nullptr, -1, true), 3);
  EXPECT_EQ(reply[2], 0x00);  // its own reply, not the stale one
}

TEST(EngineNet, StaleReplyOfTheSameCommandIsNotTakenForTheNextBlock) {
  // Each block read answers with the low byte of its offset, so a shifted table shows.
  ScriptedPeer peer(LoginThen([](const Bytes& d, int, std::vector<Bytes>& out) {
    if (d[2] != 0x3F) return false;
    out.push_back(Frame(0x3F, {d[3], 0x00}));
    return true;
  }));
  CCommCmdAll engine;
  RecordingTarget target;
  ASSERT_EQ(OpenNet(engine, peer, &target), kOpenOk);
  uint8_t frame[60], reply[44] = {};
  ASSERT_EQ(
      engine.SendCmd(frame, zelcmd::BuildReadCenterBlock(frame, 5, 1), reply, nullptr, -1, true),
      4);
  EXPECT_EQ(reply[2], 5);
  // A late duplicate of that reply arrives while nothing waits; the events frame behind it
  // shows that the engine has taken both in.
  peer.SendToClient(Frame(0x3F, {5, 0x00}));
  peer.SendToClient(Frame(0x17));
  ASSERT_TRUE(target.WaitFor(UM_EVENTS_PENDING, 0x17, 2000));
  ASSERT_EQ(
      engine.SendCmd(frame, zelcmd::BuildReadCenterBlock(frame, 9, 1), reply, nullptr, -1, true),
      4);
  EXPECT_EQ(reply[2], 9);
  EXPECT_EQ(peer.ReceivedOf(0x3F).size(), 2u);  // and no attempt was spent on the stale one
}

TEST(EngineNet, CloseReleasesACallerWaitingWithoutLimit) {
  ScriptedPeer peer(
      LoginThen([](const Bytes& d, int, std::vector<Bytes>&) { return d[2] == 0x21; }));
  CCommCmdAll engine;
  ASSERT_EQ(OpenNet(engine, peer, nullptr), kOpenOk);
  std::atomic<int> result{-1};
  std::thread caller([&] {
    uint8_t frame[60], reply[44];
    int len = zelcmd::BuildVolume(frame, 0, 1);
    result = engine.SendCmd(frame, len, reply, nullptr, -1, true);
  });
  ASSERT_TRUE(peer.WaitForCount(0x21, 1, 2000));
  auto t0 = Clock::now();
  engine.Close();
  caller.join();
  EXPECT_EQ(result.load(), 0);
  EXPECT_LT(Seconds(Clock::now() - t0), 1.0);
}

TEST(EngineOpen, NamesArgumentsAndSimulation) {
  CCommCmdAll engine;
  struct Case {
    const char* name;
    int expected;
  } cases[] = {{"XYZ", kOpenBadArgument},  {"tcp", kOpenBadArgument},
               {"COM", kOpenBadArgument},  {"COM0", kOpenBadArgument},
               {"COMx", kOpenBadArgument}, {"COM1025", kOpenBadArgument},
               {"USB", kOpenBadArgument} /* no match record */};
  for (const auto& c : cases) {
    EXPECT_EQ(engine.Open(c.name, nullptr, 0, nullptr, 0, nullptr), c.expected) << c.name;
    EXPECT_EQ(engine.Kind(), kLinkClosed) << c.name;
  }
  EXPECT_EQ(engine.Open(nullptr, nullptr, 0, nullptr, 0, nullptr), kOpenBadArgument);
  EXPECT_EQ(engine.Reopen(nullptr, 0), kOpenBadArgument);  // never opened
  // The real HID bus (hidapi) of this machine holds no central unit.
  UsbDeviceMatch match = CentralUnitUsbMatch();
  EXPECT_EQ(engine.Open("USB", &match, sizeof match, nullptr, 0, nullptr), kOpenNotFound);

  RecordingTarget target;
  ASSERT_EQ(engine.Open("SIM", nullptr, 0, nullptr, 0, &target), kOpenOk);
  EXPECT_EQ(engine.Kind(), kLinkSim);
  EXPECT_EQ(engine.DefaultTimeout(), 200);
  uint8_t frame[60], reply[44];
  int len = zelcmd::BuildLinkCheck(frame);
  EXPECT_EQ(engine.SendCmd(frame, len, reply, nullptr, -1, true), 0);
  EXPECT_EQ(engine.SendCmd(frame, len, reply, nullptr, -1, false), 0);
  EXPECT_EQ(SendChecked(&engine, frame, len, -1, true, true, nullptr), 0);
  engine.Close();
  engine.Close();                                                      // twice is fine
  EXPECT_EQ(engine.SendCmd(frame, len, reply, nullptr, -1, true), 0);  // closed
}

TEST(EngineNet, RefusesIncompleteAndOverlongFrames) {
  ScriptedPeer peer(LoginThen());
  CCommCmdAll engine;
  ASSERT_EQ(OpenNet(engine, peer, nullptr), kOpenOk);
  uint8_t frame[64] = {0xE1, 0x05, 0x21, 1, 2, 3, 4, 0x1E};
  EXPECT_EQ(engine.SendCmd(frame, 6, nullptr, nullptr, -1, false), 0);   // LEN says 8 bytes
  EXPECT_EQ(engine.SendCmd(frame, 61, nullptr, nullptr, -1, false), 0);  // over 60
  EXPECT_EQ(engine.SendCmd(nullptr, 8, nullptr, nullptr, -1, false), 0);
  EXPECT_EQ(engine.SendCmd(frame, 8, nullptr, nullptr, -1, false), 8);
}

TEST(EngineNet, CentralUnitStartingLateIsStillHeard) {
  // A port nobody listens on yet: the first link check is answered by "port unreachable".
  uint16_t port = 0;
  {
    ScriptedPeer probe([](const Bytes&, int) { return std::vector<Bytes>{}; });
    port = probe.Port();
  }
  CCommCmdAll engine;
  RecordingTarget target;
  engine.SetNetPeer(kLoopback, port);
  std::atomic<int> result{1};
  std::thread opener([&] { result = engine.Open("TCP", "", 0, nullptr, 0, &target); });
  EXPECT_TRUE(target.WaitFor(UM_SOCKET_EVENT, 2, 2000));  // reported, but the link lives on
  ScriptedPeer late(LoginThen(), port);
  ASSERT_TRUE(late.Bound());
  opener.join();
  EXPECT_EQ(result.load(), kOpenOk);
}

// A unit that sends every block reply twice: once the link has shown a copy, a copy is never
// taken for the next block's answer (however late a busy machine delivers it).
TEST(EngineNet, DuplicatedBlockRepliesNeverShiftTheTable) {
  ScriptedPeer peer(LoginThen([](const Bytes& d, int, std::vector<Bytes>& out) {
    if (d[2] != 0x3F) return false;
    const Bytes reply = Frame(0x3F, {d[3], d[4], 0x00});
    out.push_back(reply);
    out.push_back(reply);
    return true;
  }));
  CCommCmdAll engine;
  engine.SetNetPeer(kLoopback, peer.Port());
  ASSERT_EQ(engine.Open("TCP", "", 0, nullptr, 0, nullptr), kOpenOk);
  uint8_t frame[60], reply[44] = {};
  // The first block until the engine has seen a copy, and twice more so that no copy of those
  // reads is still on its way: until then a copy may pass for an answer, of the same block.
  int reads = 0;
  for (int more = 2; more > 0; more -= engine.DuplicatesLately() ? 1 : 0) {
    ASSERT_LT(reads++, 200) << "no copy was ever seen";
    ASSERT_EQ(
        engine.SendCmd(frame, zelcmd::BuildReadCenterBlock(frame, 0, 2), reply, nullptr, -1, true),
        5);
    EXPECT_EQ(reply[2] | reply[3] << 8, 0);
  }
  for (int block = 1; block < 50; ++block) {
    const uint16_t offset = uint16_t(block * 2);
    ASSERT_EQ(engine.SendCmd(frame, zelcmd::BuildReadCenterBlock(frame, offset, 2), reply, nullptr,
                             -1, true),
              5)
        << block;
    EXPECT_EQ(reply[2] | reply[3] << 8, offset) << block;
  }
  // A copy mostly comes before the next write and is taken off the link; on a loaded machine one
  // can come after it, and then that block asks once more instead of taking it.
  EXPECT_GE(peer.ReceivedOf(0x3F).size(), size_t(reads + 49));
  EXPECT_LE(peer.ReceivedOf(0x3F).size(), size_t(reads + 49 + 3)) << "attempts spent on copies";
}
