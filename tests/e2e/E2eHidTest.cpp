// The same core behind the USB HID transport: a fake HID backend whose only device carries the
// emulator's frames in 64-byte reports.
#include <condition_variable>
#include <deque>
#include <mutex>

#include "comm/CmdBuilder.h"
#include "comm/CmdDecoder.h"
#include "comm/IHidBackend.h"
#include "comm/UsbDeviceMatch.h"
#include "comm/WindowMessages.h"
#include "tests/e2e/E2eFixture.h"

namespace {

// Places an EmuCore behind the engine's HID interfaces, so that login, events and reads run over
// the USB path without hardware. The backend lists one device and opens it as a thin wrapper;
// backend and devices share a single EmuHidLink. Writes go straight to the core, while the core's
// output is cut into reports and queued until the engine reads them. The link keeps a reference to
// the core and detaches from it on destruction, so the core has to outlive the link.
constexpr int kReportBytes = 65;  // report id + 64

// The emulated central unit as a HID device: output reports go to the core, what the core
// sends comes back as input reports.
class EmuHidLink {
 public:
  explicit EmuHidLink(EmuCore& core) : core_(core) {
    core_.SetOutput([this](const uint8_t* d, size_t n) {
      std::lock_guard lock(mutex_);
      // Each report carries up to 64 bytes after the id byte, the rest staying zero. A 100-byte
      // output becomes two reports, with 64 and 36 bytes.
      for (size_t at = 0; at < n; at += kReportBytes - 1) {
        std::vector<uint8_t> report(kReportBytes, 0);
        size_t take = std::min(n - at, size_t(kReportBytes - 1));
        std::copy(d + at, d + at + take, report.begin() + 1);
        reports_.push_back(report);
      }
      ready_.notify_all();
    });
  }
  ~EmuHidLink() { core_.SetOutput(nullptr); }
  int Read(uint8_t* buf, int cap, int timeoutMs) {
    std::unique_lock lock(mutex_);
    // The predicate covers a report queued before the wait began as well as spurious wakeups; a
    // timeout gives 0.
    if (!ready_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                         [&] { return !reports_.empty(); }))
      return 0;
    // One call uses up one report, even when cap is smaller, so callers need room for 65 bytes.
    int n = std::min(cap, kReportBytes);
    std::copy(reports_.front().begin(), reports_.front().begin() + n, buf);
    reports_.pop_front();
    return n;
  }
  int Write(const uint8_t* buf, int len) {
    // mutex_ is not held here: if the core answers from within Input, the output callback takes
    // that lock itself.
    if (len > 1) core_.Input(buf + 1, size_t(len - 1));  // without the report id
    return len;
  }

 private:
  EmuCore& core_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::vector<uint8_t>> reports_;
};

class EmuHidDevice : public IHidDevice {
 public:
  explicit EmuHidDevice(std::shared_ptr<EmuHidLink> link) : link_(std::move(link)) {}
  int Read(uint8_t* buf, int cap, int timeoutMs) override {
    return link_->Read(buf, cap, timeoutMs);
  }
  int Write(const uint8_t* buf, int len) override { return link_->Write(buf, len); }
  int InputReportLength() const override { return kReportBytes; }
  int OutputReportLength() const override { return kReportBytes; }

 private:
  std::shared_ptr<EmuHidLink> link_;
};

class EmuHidBackend : public IHidBackend {
 public:
  explicit EmuHidBackend(std::shared_ptr<EmuHidLink> link) : link_(std::move(link)) {}
  std::vector<HidDeviceEntry> Enumerate() override {
    // These fields have to satisfy CentralUnitUsbMatch, or Open finds no device.
    HidDeviceEntry e;
    e.path = "emulator";
    e.vendorId = 0x0483;
    e.productId = 0x5751;
    e.manufacturer = u"Korvanta Electronics";
    e.product = u"QX4R USB   ";  // trailing blanks, as some devices report it
    return {e};
  }
  std::unique_ptr<IHidDevice> OpenPath(const std::string&, int*) override {
    return std::make_unique<EmuHidDevice>(link_);
  }
  bool WatchDevices(std::function<void(bool)>) override { return false; }
  void StopWatching() override {}

 private:
  std::shared_ptr<EmuHidLink> link_;
};

}  // namespace

TEST(E2eHid, EmulatorServesTheUsbTransport) {
  EmuCore core;
  RecordingTarget target;
  // Declared after core and so destroyed before it; the inner block ends the engine earlier still.
  auto link = std::make_shared<EmuHidLink>(core);
  {
    CCommCmdAll engine;
    engine.SetHidBackend(std::make_shared<EmuHidBackend>(link));
    UsbDeviceMatch match = CentralUnitUsbMatch();
    uint8_t info[64] = {};
    ASSERT_EQ(engine.Open("USB", &match, sizeof match, info, sizeof info, &target), kOpenOk);
    zelcmd::CenterInfo ci{};
    // The first byte counts the bytes behind it, hence the + 1.
    ASSERT_TRUE(zelcmd::DecodeCenterInfo(info, info[0] + 1, &ci));
    EXPECT_EQ(ci.totalTableLength, 5072);

    // 501 does not fit in one byte, so the address must survive as a wider value.
    core.PressMicKey(501);
    ASSERT_TRUE(target.WaitFor(UM_EVENTS_PENDING, 0x17));
    uint8_t frame[zelproto::kMaxFrameBytes], reply[128];
    int got = SendChecked(&engine, frame, zelcmd::BuildReadOpenMics(frame), -1, true, true, reply);
    zelcmd::UnitList list;
    ASSERT_TRUE(zelcmd::DecodeUnitList(reply, got, 0x12, &list));
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.address[0], 501);
    uint8_t block[40];
    got = SendChecked(&engine, frame, zelcmd::BuildReadStateBlock(frame, 5040, 32), -1, true, true,
                      reply);
    ASSERT_TRUE(zelcmd::DecodeBlockRead(reply, got, 0x41, 32, block));
    // The block was read from offset 5040, so table offset 5064 is index 24.
    EXPECT_EQ(block[5064 - 5040], 3);  // model byte
    engine.Close();
  }
}
