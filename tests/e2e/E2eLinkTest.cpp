// Login, events, faults and block transfers through real UDP sockets on loopback.
#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include "comm/CmdBuilder.h"
#include "comm/CmdDecoder.h"
#include "comm/WindowMessages.h"
#include "tests/e2e/E2eFixture.h"

using namespace zelcmd;

TEST_F(E2eTest, HandshakeDeliversTheInformationBlock) {
  StartEmulator();
  ASSERT_EQ(Open(), kOpenOk);
  CenterInfo ci{};
  ASSERT_TRUE(DecodeCenterInfo(info, info[0] + 1, &ci));
  EXPECT_EQ(ci.VersionByte(), 20);
  EXPECT_EQ(ci.usedTableLength, 5072);
  EXPECT_EQ(ci.totalTableLength, 5072);
  EXPECT_EQ(ci.buildYear, 2026);
  EXPECT_TRUE(core->LoggedIn());
}

TEST_F(E2eTest, NetworkPasswordIsChecked) {
  struct Case {
    const char* given;
    int result;
  };
  const Case cases[] = {{"wrong", kOpenPasswordRefused},
                        {"", kOpenPasswordRefused},
                        {"secret1", kOpenPasswordRefused},
                        {"secret", kOpenOk}};
  StartEmulator([] {
    EmuConfig c;
    c.netPassword = "secret";
    return c;
  }());
  for (const Case& c : cases) {
    EXPECT_EQ(Open(c.given), c.result) << c.given;
    engine.Close();
  }
}

TEST_F(E2eTest, SilentPeerGivesNoHandshake) {
  // A bound socket that never answers: the datagrams go somewhere, nothing comes back.
  int silent = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  socklen_t len = sizeof a;
  ::getsockname(silent, reinterpret_cast<sockaddr*>(&a), &len);
  EXPECT_EQ(Open("", ntohs(a.sin_port)), kOpenNoHandshake);
  ::close(silent);
}

TEST_F(E2eTest, UnsolicitedEventReachesTheTargetAndThePumpReadsIt) {
  StartEmulator();
  ASSERT_EQ(Open(), kOpenOk);
  ASSERT_TRUE(core->PressMicKey(12));
  ASSERT_TRUE(target.WaitFor(UM_EVENTS_PENDING, 0x17));
  // What the main window does: fetch the records, then the list they name.
  uint8_t frame[zelproto::kMaxFrameBytes];
  auto events = Checked(frame, BuildFetchEvents(frame));
  EventRecord rec[10];
  ASSERT_EQ(DecodeEvents(events.data(), static_cast<int>(events.size()), rec, 10), 1);
  EXPECT_EQ(rec[0].type, kEventOpenMicsChanged);
  auto listReply = Checked(frame, BuildReadOpenMics(frame));
  UnitList list;
  ASSERT_TRUE(DecodeUnitList(listReply.data(), static_cast<int>(listReply.size()), 0x12, &list));
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(list.address[0], 12);
}

TEST_F(E2eTest, StatusPollReportsPendingEvents) {
  StartEmulator();
  ASSERT_EQ(Open(), kOpenOk);
  core->Faults().muteEvents = true;  // only the poll can tell
  core->Request(5);
  engine.StartHeartbeat(200);
  EXPECT_TRUE(target.WaitFor(UM_EVENTS_PENDING, 0x3B));
  EXPECT_EQ(target.Count(UM_EVENTS_PENDING, 0x17), 0);
}

TEST_F(E2eTest, DatagramWithTwoFramesYieldsTheFirstOnly) {
  StartEmulator();
  ASSERT_EQ(Open(), kOpenOk);
  uint8_t frame[zelproto::kMaxFrameBytes];
  // Reply first, event frame behind it: the reply counts, the event frame is never parsed.
  core->Faults().twoFrames = true;
  EXPECT_EQ(Checked(frame, BuildReadOpenMics(frame)).size(), 4u);
  core->Faults().Clear();
  // By the time the next reply is in, the earlier datagram has been handled completely.
  EXPECT_EQ(Checked(frame, BuildReadOpenMics(frame)).size(), 4u);
  EXPECT_EQ(target.Count(UM_EVENTS_PENDING, 0x17), 0);

  // Event frame first: it is reported, and the reply behind it still answers the request.
  core->Faults().eventFirst = true;
  core->Faults().onlyCommand = 0x3F;
  EXPECT_EQ(Checked(frame, BuildReadCenterBlock(frame, 0, 40)).size(), 43u);
  EXPECT_TRUE(target.WaitFor(UM_EVENTS_PENDING, 0x17));
  EXPECT_EQ(target.Count(UM_CMD_NO_REPLY, 0x3F), 0);
}

TEST_F(E2eTest, CommandWithoutReplyPostsNoReply) {
  StartEmulator();
  ASSERT_EQ(Open(), kOpenOk);
  core->Faults().dropPercent = 100;
  core->Faults().onlyCommand = 0x41;
  uint8_t frame[zelproto::kMaxFrameBytes];
  uint8_t reply[64];
  int replyLen = -1;
  EXPECT_EQ(engine.SendCmd(frame, BuildReadStateBlock(frame, 0, 40), reply, &replyLen, -1, true),
            0);
  EXPECT_TRUE(target.WaitFor(UM_CMD_NO_REPLY, 0x41));
}

TEST_F(E2eTest, LinkSurvivesGarbageDuplicatesAndWrongStatus) {
  StartEmulator();
  ASSERT_EQ(Open(), kOpenOk);
  uint8_t frame[zelproto::kMaxFrameBytes];
  core->Faults().garbageBytes = 20;
  EXPECT_EQ(Checked(frame, BuildReadBothLists(frame)).size(), 5u);
  core->Faults().Clear();
  // A duplicated reply waits in the engine and is discarded by the next command's attempt.
  core->Faults().duplicatePercent = 100;
  core->Faults().onlyCommand = 0x12;
  EXPECT_EQ(Checked(frame, BuildReadOpenMics(frame)).size(), 4u);
  core->Faults().Clear();
  EXPECT_EQ(Checked(frame, BuildReadSpeakRequests(frame)).size(), 4u);
  // Status 0x81: SendCmd has the reply, the checking send refuses it.
  core->Faults().wrongStatus = 0x81;
  uint8_t reply[64];
  int len = BuildReadOpenMics(frame);
  EXPECT_EQ(engine.SendCmd(frame, len, reply, nullptr, -1, true), 4);
  EXPECT_TRUE(Checked(frame, len).empty());
  // An over-long reply is dropped like no reply at all.
  core->Faults().Clear();
  core->Faults().overlong = true;
  EXPECT_TRUE(Checked(frame, BuildReadCenterBlock(frame, 0, 8)).empty());
  core->Faults().Clear();
  EXPECT_EQ(Checked(frame, BuildReadCenterBlock(frame, 0, 8)).size(), 11u);
}

TEST_F(E2eTest, BothTablesReadBlockByBlockMatchTheEmulator) {
  StartEmulator();
  ASSERT_EQ(Open(), kOpenOk);
  core->PressMicKey(3);  // some live state worth reading
  for (uint8_t code : {uint8_t{0x3F}, uint8_t{0x41}}) {
    std::vector<uint8_t> table(zelproto::kCenterBlockBytes);
    for (int off = 0; off < zelproto::kCenterBlockBytes; off += zelproto::kBlockReadBytes) {
      int n = std::min(zelproto::kBlockReadBytes, zelproto::kCenterBlockBytes - off);
      uint8_t frame[zelproto::kMaxFrameBytes];
      int len = code == 0x3F ? BuildReadCenterBlock(frame, uint16_t(off), uint8_t(n))
                             : BuildReadStateBlock(frame, uint16_t(off), uint8_t(n));
      auto reply = Checked(frame, len);
      ASSERT_TRUE(DecodeBlockRead(reply.data(), static_cast<int>(reply.size()), code, n,
                                  table.data() + off))
          << "block at " << off;
    }
    auto expected = code == 0x3F ? core->CenterCopy() : core->StateCopy();
    EXPECT_TRUE(std::equal(table.begin(), table.end(), expected.begin())) << int(code);
  }
}
