// The same core behind the serial transport, on a pseudo-terminal pair: bytes arrive in
// arbitrary pieces, so the core's parser must carry frames across chunks.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "comm/CmdBuilder.h"
#include "comm/CmdDecoder.h"
#include "comm/WindowMessages.h"
#include "tests/e2e/E2eFixture.h"

namespace {

// Serves a core on the master side of a pseudo-terminal.
class EmuPtyLink {
 public:
  explicit EmuPtyLink(EmuCore& core) : core_(core) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    slaveName_ = ::ptsname(master_);
    // Raw from the start, and kept open so that the master never sees a hang-up.
    slave_ = ::open(slaveName_.c_str(), O_RDWR | O_NOCTTY);
    termios t{};
    ::tcgetattr(slave_, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(slave_, TCSANOW, &t);
    core_.SetOutput([this](const uint8_t* d, size_t n) {
      if (::write(master_, d, n) < 0) return;
    });
    thread_ = std::thread([this] {
      uint8_t buf[256];
      while (running_) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) core_.Input(buf, size_t(n));
      }
    });
  }
  ~EmuPtyLink() {
    running_ = false;
    if (thread_.joinable()) thread_.join();
    core_.SetOutput(nullptr);
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  const std::string& SlaveName() const { return slaveName_; }

 private:
  EmuCore& core_;
  int master_ = -1, slave_ = -1;
  std::string slaveName_;
  std::atomic<bool> running_{true};
  std::thread thread_;
};

}  // namespace

TEST(E2eSerial, EmulatorServesTheSerialLine) {
  EmuCore core;
  EmuPtyLink pty(core);
  ASSERT_FALSE(pty.SlaveName().empty());
  RecordingTarget target;
  CCommCmdAll engine;
  engine.SetSerialDevicePath(7, pty.SlaveName());
  uint8_t info[64] = {};
  ASSERT_EQ(engine.Open("COM7", nullptr, 0, info, sizeof info, &target), kOpenOk);
  zelcmd::CenterInfo ci{};
  ASSERT_TRUE(zelcmd::DecodeCenterInfo(info, info[0] + 1, &ci));
  EXPECT_EQ(ci.VersionByte(), 20);

  core.Request(9);
  ASSERT_TRUE(target.WaitFor(UM_EVENTS_PENDING, 0x17));
  uint8_t frame[zelproto::kMaxFrameBytes], reply[128];
  int got = SendChecked(&engine, frame, zelcmd::BuildReadBothLists(frame), -1, true, true, reply);
  zelcmd::UnitList a, b;
  ASSERT_TRUE(zelcmd::DecodeBothLists(reply, got, &a, &b));
  ASSERT_EQ(a.count, 1);
  EXPECT_EQ(a.address[0], 9);
  // A 40-byte write and a 40-byte read: the longest frames in both directions.
  uint8_t slice[40];
  for (int i = 0; i < 40; ++i) slice[i] = uint8_t(0xE1 + i);  // marks inside the payload
  ASSERT_GT(SendChecked(&engine, frame, zelcmd::BuildWriteCenterBlock(frame, 4800, slice, 40), -1,
                        true, true, reply),
            0);
  got = SendChecked(&engine, frame, zelcmd::BuildReadCenterBlock(frame, 4800, 40), -1, true, true,
                    reply);
  uint8_t back[40];
  ASSERT_TRUE(zelcmd::DecodeBlockRead(reply, got, 0x3F, 40, back));
  EXPECT_TRUE(std::equal(slice, slice + 40, back));
  engine.Close();
}
