// Serial transport and the engine's "COM" kind on a pseudo-terminal pair, with the central
// unit's stand-in on the master side.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <future>
#include <poll.h>
#include <sys/file.h>
#include <thread>
#include <vector>
#include <unistd.h>

#include "CentralUnitStandIn.h"
#include "RecordingTarget.h"
#include "comm/CCommCmdAll.h"
#include "comm/CmdBuilder.h"
#include "comm/SendChecked.h"
#include "comm/WindowMessages.h"

namespace {
constexpr int kPort = 7;

// The master end of a pty answers like the central unit, optionally in two pieces.
class PtyUnit {
 public:
  explicit PtyUnit(bool splitReplies = false) : split_(splitReplies) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master_);
    unlockpt(master_);
    slavePath_ = ptsname(master_);
    // Keep a slave descriptor open so the master does not see a hang-up between opens.
    keepSlave_ = open(slavePath_.c_str(), O_RDWR | O_NOCTTY);
    thread_ = std::thread([this] { Loop(); });
  }
  ~PtyUnit() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (keepSlave_ >= 0) close(keepSlave_);
    if (master_ >= 0) close(master_);
  }
  const std::string& SlavePath() const { return slavePath_; }
  void HangUp() {
    stop_ = true;
    thread_.join();
    close(keepSlave_);
    keepSlave_ = -1;
    close(master_);
    master_ = -1;
  }

 private:
  void Loop() {
    uint8_t buf[256];
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) continue;
      for (const Bytes& frame : unit_.Respond(buf, size_t(n))) {
        if (!split_) {
          (void)!write(master_, frame.data(), frame.size());
          continue;
        }
        const size_t half = frame.size() / 2;
        (void)!write(master_, frame.data(), half);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        (void)!write(master_, frame.data() + half, frame.size() - half);
      }
    }
  }
  bool split_;
  int master_ = -1;
  int keepSlave_ = -1;
  std::string slavePath_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  CentralUnitStandIn unit_;
};
}  // namespace

TEST(SerComm, PortNumbersOutsideTheRangeAreRefused) {
  CSerComm port;
  EXPECT_EQ(port.OpenPort(0, 38400), -2);
  EXPECT_EQ(port.OpenPort(1025, 38400), -2);
  EXPECT_FALSE(port.IsPortOpen());
  EXPECT_EQ(CSerComm::DefaultDevicePath(1), "/dev/ttyS0");
  port.SetDevicePath(5, "/dev/ttyUSB0");
  EXPECT_EQ(port.DevicePath(5), "/dev/ttyUSB0");
  port.SetDevicePath(5, "");
  EXPECT_EQ(port.DevicePath(5), "/dev/ttyS4");
}

TEST(SerComm, WriteToALineThatTakesNothingEnds) {
  // A device that stopped reading: the master end of the pty is never read.
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  grantpt(master);
  unlockpt(master);
  CSerComm port;
  port.SetDevicePath(kPort, ptsname(master));
  ASSERT_EQ(port.OpenPort(kPort, 38400), 0);
  const std::vector<uint8_t> bytes(1 << 20, 0x41);  // far more than the line buffers
  std::atomic<int> written{-2};
  std::promise<void> ended;
  auto endedFuture = ended.get_future();
  std::thread writer([&] {
    written = port.WritePort(bytes.data(), int(bytes.size()));
    ended.set_value();
  });
  const bool inTime = endedFuture.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  close(master);  // frees a writer that is still stuck, so the test ends either way
  writer.join();
  ASSERT_TRUE(inTime) << "the write never ended";
  EXPECT_GT(written.load(), 0);
  EXPECT_LT(written.load(), int(bytes.size()));
  port.Close();
}

TEST(SerialEngine, OpensOnAPtyAndTalks) {
  for (bool split : {false, true}) {
    PtyUnit unit(split);
    CCommCmdAll engine;
    engine.SetSerialDevicePath(kPort, unit.SlavePath());
    uint8_t reply[64] = {};
    ASSERT_EQ(engine.Open("COM7", nullptr, 0, reply, sizeof reply, nullptr), kOpenOk) << split;
    EXPECT_EQ(engine.Kind(), kLinkSerial);
    EXPECT_EQ(engine.DefaultTimeout(), 100);
    EXPECT_EQ(reply[1], 0x04);
    uint8_t frame[60];
    int len = zelcmd::BuildVolume(frame, 1, 20);
    // A reply split over two reads is still one frame on a serial line.
    EXPECT_EQ(SendChecked(&engine, frame, len, -1, true, true, nullptr), 3) << split;
    engine.Close();
    EXPECT_EQ(engine.Kind(), kLinkClosed);
  }
}

TEST(SerialEngine, PortHeldByAnotherProgramIsRefused) {
  PtyUnit unit;
  int other = open(unit.SlavePath().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
  CCommCmdAll engine;
  engine.SetSerialDevicePath(kPort, unit.SlavePath());
  EXPECT_EQ(engine.Open("COM7", nullptr, 0, nullptr, 0, nullptr), kOpenAccessRefused);
  close(other);
  EXPECT_EQ(engine.Open("COM7", nullptr, 0, nullptr, 0, nullptr), kOpenOk);
}

TEST(SerialEngine, MissingPortIsNotFound) {
  CCommCmdAll engine;
  engine.SetSerialDevicePath(3, "/nonexistent/ttyZEL");
  EXPECT_EQ(engine.Open("COM3", nullptr, 0, nullptr, 0, nullptr), kOpenNotFound);
  EXPECT_EQ(engine.Kind(), kLinkClosed);
}

TEST(SerialEngine, LostDeviceIsAnnounced) {
  PtyUnit unit;
  CCommCmdAll engine;
  RecordingTarget target;
  engine.SetSerialDevicePath(kPort, unit.SlavePath());
  ASSERT_EQ(engine.Open("COM7", nullptr, 0, nullptr, 0, &target), kOpenOk);
  unit.HangUp();
  EXPECT_TRUE(target.WaitFor(UM_SERIAL_DEVICE_LOST, kPort, 2000));
}
