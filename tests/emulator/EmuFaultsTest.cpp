// Fault injection on what the emulator sends, and the UDP server that carries it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "emulator/EmuUdpServer.h"
#include "tests/emulator/EmuTestHarness.h"

namespace {
// The status byte 0 makes this reply LEN 2. The event frame below has no status and is LEN 1.
const Bytes kPollReply{0xE1, 0x02, 0x3B, 0x00, 0x1E};
const Bytes kEventFrame{0xE1, 0x01, 0x17, 0x1E};

// Output left from earlier steps is thrown away first, so the result holds only what this one
// command caused. Each element is one piece of output as the core sent it, which may contain more
// than one frame.
std::vector<Bytes> Poll(EmuHarness& h, uint8_t code = 0x3B) {
  h.Take();
  Bytes f = Frame(code);
  h.core.Input(f.data(), f.size());
  return h.Take();
}
}  // namespace

// The expected lists tell pieces from frames: a duplicated reply is two pieces with one frame
// each, while "two frames" and "event first" are a single piece in which both frames are joined.
TEST(EmuFaults, EachFaultShapesTheReply) {
  struct Case {
    const char* what;
    std::function<void(EmuFaults&)> set;
    std::vector<Bytes> expected;
  };
  const Case cases[] = {
      {"none", [](EmuFaults&) {}, {kPollReply}},
      {"silent", [](EmuFaults& f) { f.silent = true; }, {}},
      {"drop all", [](EmuFaults& f) { f.dropPercent = 100; }, {}},
      {"duplicate all", [](EmuFaults& f) { f.duplicatePercent = 100; }, {kPollReply, kPollReply}},
      {"wrong status",
       [](EmuFaults& f) { f.wrongStatus = 0x81; },
       {{0xE1, 0x02, 0x3B, 0x81, 0x1E}}},
      {"two frames", [](EmuFaults& f) { f.twoFrames = true; }, {Cat({kPollReply, kEventFrame})}},
      {"event first", [](EmuFaults& f) { f.eventFirst = true; }, {Cat({kEventFrame, kPollReply})}},
      {"other command only",
       [](EmuFaults& f) {
         // Everything would be dropped, but the fault is limited to command 0x07, so the reply to
         // 0x3B gets through.
         f.dropPercent = 100;
         f.onlyCommand = 0x07;
       },
       {kPollReply}},
  };
  for (const Case& c : cases) {
    // A new harness starts without faults, so no row inherits those of the row before.
    EmuHarness h;
    c.set(h.core.Faults());
    EXPECT_EQ(Poll(h), c.expected) << c.what;
  }
}

TEST(EmuFaults, OverlongGarbageAndSilence) {
  EmuHarness h;
  h.core.Faults().overlong = true;
  auto out = Poll(h);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0][1], zelproto::kMaxRecvLen + 1);  // LEN 44: dropped by any receiver
  // LEN 44 plus the start mark, the LEN byte and the end mark.
  EXPECT_EQ(out[0].size(), 47u);
  EXPECT_EQ(out[0][2], 0x3B);

  h.core.Faults().Clear();
  h.core.Faults().garbageBytes = 12;
  out = Poll(h);
  ASSERT_EQ(out.size(), 1u);
  // The garbage and the reply come as one piece, with the garbage in front.
  ASSERT_EQ(out[0].size(), 12u + kPollReply.size());
  EXPECT_TRUE(std::equal(kPollReply.begin(), kPollReply.end(), out[0].begin() + 12));
  // A start mark among the garbage would let a receiver begin a frame there and swallow the real
  // one.
  EXPECT_EQ(std::count(out[0].begin(), out[0].begin() + 12, 0xE1), 0);

  // A silent unit does not execute what it does not hear; dropped replies were executed.
  h.core.Faults().Clear();
  h.core.Faults().silent = true;
  h.Cmd(0x45, Cat({{0xAA}, Le16(3)}));
  // This check must come before the dropped command: both send the same frame, and afterwards unit
  // 3 is in the list.
  EXPECT_TRUE(h.core.ListA().empty());
  h.core.Faults().Clear();
  h.core.Faults().dropPercent = 100;
  h.Cmd(0x45, Cat({{0xAA}, Le16(3)}));
  EXPECT_EQ(h.core.ListA(), (std::vector<uint16_t>{3}));
  h.core.Faults().muteEvents = true;
  h.Take();
  h.core.PressMicKey(4);
  EXPECT_TRUE(h.Take().empty());
}

namespace {
// A client socket connected to the server, as the program's transport is.
struct Client {
  // Connecting a UDP socket fixes its peer: send needs no address, and only datagrams from the
  // server are received.
  explicit Client(uint16_t port) {
    fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
  ~Client() { ::close(fd); }
  Bytes Ask(const Bytes& frame) {
    ::send(fd, frame.data(), frame.size(), 0);
    return Receive(5000);
  }
  // Waits for one datagram and returns it, or an empty result on a timeout or an error. With 0 it
  // only looks at what has already arrived.
  Bytes Receive(int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return {};
    uint8_t buf[512];
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    return n > 0 ? Bytes(buf, buf + n) : Bytes{};
  }
  int fd;
};
}  // namespace

TEST(EmuUdpServer, AnswersTheLastSenderAndReportsEvents) {
  EmuCore core;
  EmuUdpServer server(core);
  // Port 0 asks the system for a free port, which Port() then reports.
  ASSERT_TRUE(server.Start("127.0.0.1", 0));
  ASSERT_NE(server.Port(), 0);
  Client first(server.Port());
  EXPECT_EQ(first.Ask(Frame(0x3B)), kPollReply);
  Client second(server.Port());
  // The 31 bytes of the information reply plus the start and end marks. This request also makes
  // the second client the last sender.
  EXPECT_EQ(second.Ask(Frame(0x04)).size(), 33u);
  // Unsolicited frames go to the peer heard last.
  core.PressMicKey(5);
  EXPECT_EQ(second.Receive(5000), kEventFrame);
  // Checked after the second client has its event, so no waiting is needed here.
  EXPECT_TRUE(first.Receive(0).empty());
  server.Stop();
  EmuUdpServer bad(core);
  // Text that is not an address makes Start fail instead of falling back to another one.
  EXPECT_FALSE(bad.Start("not-an-address", 0));
}

TEST(EmuFaults, DelayHoldsTheReply) {
  EmuHarness h;
  h.core.Faults().delayMs = 60;
  // Taken before the command is sent, from a clock that is not affected by changes of the system
  // time.
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Poll(h), std::vector<Bytes>{kPollReply});
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
}

TEST(EmuFrames, RandomFramesNeverBreakTheCore) {
  // Every command code with payloads of every length up to the frame limit: replies stay
  // within the receive limit and the core keeps answering.
  EmuHarness h(WithPassword(""));
  // The fixed seed makes a failure repeatable.
  std::mt19937 rng(11);
  // 56 payload bytes and the code give LEN 57, the longest the parser takes; LEN 58 is dropped.
  std::uniform_int_distribution<int> byte(0, 255), length(0, 56);
  for (int i = 0; i < 20000; ++i) {
    Bytes payload(static_cast<size_t>(length(rng)));
    for (auto& b : payload) b = static_cast<uint8_t>(byte(rng));
    // Odd rounds draw from all codes, even rounds only from 0x3F to 0x6E, so that this range is
    // tried more often.
    uint8_t code = static_cast<uint8_t>(i % 2 ? byte(rng) : 0x3F + byte(rng) % 0x30);
    if (code == 0x05 || code == 0x0A) continue;  // would end the session or change the password
    Bytes f = Frame(code, payload);
    h.core.Input(f.data(), f.size());
    for (const Bytes& out : h.Take()) {
      // The largest LEN of a reply, 43, plus the two marks and the LEN byte.
      ASSERT_LE(out.size(), 46u);
      ASSERT_EQ(out[0], 0xE1);
      ASSERT_EQ(out[1] + 3u, out.size());
    }
  }
  // Only the low seven bits must be 0; the top bit may be set after so many random commands.
  EXPECT_EQ(h.Status(0x3B) & 0x7F, 0);
}
