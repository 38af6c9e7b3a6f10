// The central unit on USB leaves: the main window checks the link and logs in again, once.
// The HID bus is a fake wired to the emulator's protocol core.
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>

#include "ShellHarness.h"
#include "comm/IHidBackend.h"
#include "comm/WindowMessages.h"

namespace {

class EmulatedHidBus : public IHidBackend {
 public:
  EmulatedHidBus() {
    core_.SetOutput([this](const uint8_t* data, size_t n) {
      std::vector<uint8_t> report(64, 0);  // report id 0, then the frame
      std::copy(data, data + std::min<size_t>(n, 63), report.begin() + 1);
      std::lock_guard<std::mutex> lock(mutex_);
      input_.push_back(report);
      cv_.notify_all();
    });
  }
  std::atomic<bool> answering{true};

  std::vector<HidDeviceEntry> Enumerate() override {
    HidDeviceEntry e;
    e.path = "/dev/hidraw-zel";
    e.vendorId = 0x0483;
    e.productId = 0x5751;
    e.manufacturer = u"Korvanta Electronics";
    e.product = u"QX4R USB";
    return {e};
  }
  std::unique_ptr<IHidDevice> OpenPath(const std::string&, int*) override {
    return std::make_unique<Device>(*this);
  }
  bool WatchDevices(std::function<void(bool)>) override { return true; }
  void StopWatching() override {}

 private:
  class Device : public IHidDevice {
   public:
    explicit Device(EmulatedHidBus& bus) : bus_(bus) {}
    int Read(uint8_t* buf, int cap, int timeoutMs) override {
      std::unique_lock<std::mutex> lock(bus_.mutex_);
      if (!bus_.cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return !bus_.input_.empty(); }))
        return 0;
      auto r = bus_.input_.front();
      bus_.input_.pop_front();
      const int n = std::min<int>(cap, int(r.size()));
      std::copy(r.begin(), r.begin() + n, buf);
      return n;
    }
    int Write(const uint8_t* buf, int len) override {
      if (bus_.answering && len > 1) bus_.core_.Input(buf + 1, size_t(len - 1));
      return len;  // a unit that left swallows what is sent
    }
    int InputReportLength() const override { return 65; }
    int OutputReportLength() const override { return 65; }

   private:
    EmulatedHidBus& bus_;
  };

  EmuCore core_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::vector<uint8_t>> input_;
};

TEST(DeviceRemoval, LogsInAgainOnceWhenTheCentralUnitLeft) {
  ShellHarness h;
  auto bus = std::make_shared<EmulatedHidBus>();
  h.frame->Engine().SetHidBackend(bus);
  h.frame->Par().interfaceIndex = kLoginUsb;
  int loginsDuringSecondRemoval = -1;
  h.script = {ShellHarness::Confirm, [&](CLoginDlg& d) {
                // A second removal while this login window is open opens no other one.
                h.frame->PostToMain(UM_DEVICE_CHANGE, kDeviceRemoval, 0);
                // Posted after it, so this runs once the removal was handled.
                QTimer::singleShot(0, &d, [&, dp = &d] {
                  loginsDuringSecondRemoval = h.logins;
                  dp->Cancel();
                });
              }};
  ASSERT_TRUE(h.Start());
  ASSERT_TRUE(h.MainShown());
  ASSERT_EQ(h.frame->Engine().Kind(), kLinkUsb);

  // Another device left: the central unit still answers the link check.
  h.frame->PostToMain(UM_DEVICE_CHANGE, kDeviceRemoval, 0);
  Drain();
  EXPECT_EQ(h.logins, 1);
  EXPECT_TRUE(h.MainShown());

  // Now it is the central unit: three unanswered checks, then the login window again.
  bus->answering = false;
  h.frame->PostToMain(UM_DEVICE_CHANGE, kDeviceRemoval, 0);
  ASSERT_TRUE(WaitFor([&] { return !h.quits.empty(); }, 20000));
  EXPECT_EQ(h.logins, 2);
  EXPECT_EQ(loginsDuringSecondRemoval, 2);
  EXPECT_EQ(h.quits, std::vector<int>{102}) << "cancelled: the program ends";
}

}  // namespace
