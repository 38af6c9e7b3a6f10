// USB HID transport and the engine's "USB" kind, on a fake HID backend.
#include <gtest/gtest.h>

#include <cerrno>
#include <condition_variable>
#include <deque>

#include "CentralUnitStandIn.h"
#include "RecordingTarget.h"
#include "comm/CCommCmdAll.h"
#include "comm/CmdBuilder.h"
#include "comm/SendChecked.h"
#include "comm/WindowMessages.h"
#include "text/Utf.h"

namespace {

// Script for one device on the fake bus: what enumeration reports for it and how an attempt to
// open its path ends. Both ints have defaults, so a test can brace-initialise the entry alone or
// the entry plus an errno.
struct FakeDevicePlan {
  HidDeviceEntry entry;
  int openError = 0;      // errno to fail OpenPath with
  int outputLength = 65;  // report id byte included
};

// A HID bus with scripted devices. Output reports of the open device go to the stand-in; its
// frames come back as 64-byte input reports (report id 0, zero padding).
class FakeHidBackend : public IHidBackend {
 public:
  std::vector<FakeDevicePlan> devices;
  // When false, OnWrite still records the report but queues no reply, so a test can count what was
  // sent to a mute unit.
  bool answer = true;
  // Atomic because tests set it while a link is open, and it is tested without taking mutex_. Once
  // true, Read and the device's Write return -1; Enumerate and OpenPath do not look at it.
  std::atomic<bool> unplugged{false};

  // Devices scripted to fail their open are listed too, so a test can tell "not found" from "found
  // but refused".
  std::vector<HidDeviceEntry> Enumerate() override {
    std::vector<HidDeviceEntry> out;
    for (const auto& d : devices) out.push_back(d.entry);
    return out;
  }
  std::unique_ptr<IHidDevice> OpenPath(const std::string& path, int* error) override;
  bool WatchDevices(std::function<void(bool)> onChange) override {
    std::lock_guard<std::mutex> lock(mutex_);
    watcher_ = std::move(onChange);
    return true;
  }
  void StopWatching() override {
    std::lock_guard<std::mutex> lock(mutex_);
    watcher_ = nullptr;
  }

  // The callback is copied under the lock and called after it is released: mutex_ is not
  // recursive, so a callback that came back into the bus, for instance to StopWatching, would
  // otherwise deadlock.
  void Plug(bool arrived) {
    std::function<void(bool)> w;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      w = watcher_;
    }
    if (w) w(arrived);
  }
  void OnWrite(const Bytes& report) {
    {
      // Recorded before the test of answer, so reports to a silent unit are counted as well.
      std::lock_guard<std::mutex> lock(mutex_);
      written.push_back(report);
    }
    if (!answer) return;
    for (const Bytes& frame : unit_.Respond(report.data() + 1, report.size() - 1)) {
      // Byte 0 stays zero as the report id and the frame starts at byte 1, which leaves room for
      // 63 bytes. A 70-byte frame would lose its last 7.
      Bytes input(64, 0);
      std::copy(frame.begin(), frame.begin() + std::min<size_t>(frame.size(), 63),
                input.begin() + 1);
      std::lock_guard<std::mutex> lock(mutex_);
      input_.push_back(input);
      cv_.notify_all();
    }
  }
  // Hands out one queued report per call: -1 when unplugged, 0 when the timeout passes with
  // nothing queued, otherwise the number of bytes copied. The report leaves the queue whole, so
  // bytes beyond cap are gone.
  int Read(uint8_t* buf, int cap, int timeoutMs) {
    // Looked at only on entry: a reader already waiting finishes its wait and gets the -1 on its
    // next call.
    if (unplugged) return -1;
    std::unique_lock<std::mutex> lock(mutex_);
    if (!cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                      [&] { return !input_.empty(); })) {
      return 0;
    }
    Bytes r = input_.front();
    input_.pop_front();
    int n = std::min<int>(cap, int(r.size()));
    std::copy(r.begin(), r.begin() + n, buf);
    return n;
  }
  // Returns a copy, so a test can index it while further reports are being written.
  std::vector<Bytes> Written() {
    std::lock_guard<std::mutex> lock(mutex_);
    return written;
  }
  // Counts open attempts on a listed path, including those that then fail with openError.
  int opens = 0;

 private:
  // Guards input_, written and watcher_. The script fields, opens and unit_ are used without it.
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<Bytes> input_;
  std::vector<Bytes> written;
  std::function<void(bool)> watcher_;
  CentralUnitStandIn unit_;
};

// An open handle that forwards to the bus, where queue and log live. The bus pointer is not owned;
// the tests create the bus before the engine, so the engine and its handle are destroyed first.
class FakeHidDevice : public IHidDevice {
 public:
  FakeHidDevice(FakeHidBackend* bus, int outputLength) : bus_(bus), outputLength_(outputLength) {}
  int Read(uint8_t* buf, int cap, int timeoutMs) override {
    return bus_->Read(buf, cap, timeoutMs);
  }
  int Write(const uint8_t* buf, int len) override {
    if (bus_->unplugged) return -1;
    bus_->OnWrite(Bytes(buf, buf + len));
    return len;
  }
  // One more than the 64 bytes the bus queues per report, so a read into a buffer of this length
  // returns 64 and leaves the last byte alone.
  int InputReportLength() const override { return 65; }
  int OutputReportLength() const override { return outputLength_; }

 private:
  FakeHidBackend* bus_;
  int outputLength_;
};

// Defined down here because it needs the complete FakeHidDevice. Both failures set *error, to the
// scripted errno or to ENOENT for an unlisted path; on success *error is left as it was.
std::unique_ptr<IHidDevice> FakeHidBackend::OpenPath(const std::string& path, int* error) {
  for (const auto& d : devices) {
    if (d.entry.path != path) continue;
    ++opens;
    if (d.openError) {
      *error = d.openError;
      return nullptr;
    }
    return std::make_unique<FakeHidDevice>(this, d.outputLength);
  }
  *error = ENOENT;
  return nullptr;
}

// The fixed release number 0x0102 is what FindDevicesTrimsAndRecords expects back as the version
// text "0102".
HidDeviceEntry Entry(const char* path, uint16_t vid, uint16_t pid, const char* manufacturer,
                     const char* product) {
  HidDeviceEntry e;
  e.path = path;
  e.vendorId = vid;
  e.productId = pid;
  e.releaseNumber = 0x0102;
  e.manufacturer = Utf8ToUtf16(manufacturer);
  e.product = Utf8ToUtf16(product);
  e.serialNumber = u"0001";
  return e;
}

// A device that CentralUnitUsbMatch accepts; the product text can be varied to add trailing
// blanks.
FakeDevicePlan CentralUnit(const char* product = "QX4R USB") {
  return {Entry("/dev/hidraw7", 0x0483, 0x5751, "Korvanta Electronics", product)};
}

// Open takes its argument as raw memory and a size, so the match struct is passed by address with
// sizeof.
int OpenUsb(CCommCmdAll& engine, RecordingTarget* target, uint8_t* reply = nullptr, int cap = 0) {
  UsbDeviceMatch match = CentralUnitUsbMatch();
  return engine.Open("USB", &match, sizeof match, reply, cap, target);
}
}  // namespace

TEST(UsbHidMatch, FourCriteria) {
  const std::u16string kMaker = u"Korvanta Electronics", kProduct = u"QX4R USB";
  struct Case {
    const char* name;
    UsbDeviceMatch match;
    int vid, pid;
    std::u16string manufacturer, product;
    bool matches;
  } cases[] = {
      {"exact", CentralUnitUsbMatch(), 0x0483, 0x5751, kMaker, kProduct, true},
      {"blanks after the product", CentralUnitUsbMatch(), 0x0483, 0x5751, kMaker, u"QX4R USB   ",
       true},
      {"other product text", CentralUnitUsbMatch(), 0x0483, 0x5751, kMaker, u"QX4R USB2", false},
      {"case matters", CentralUnitUsbMatch(), 0x0483, 0x5751, u"korvanta electronics", kProduct,
       false},
      {"other product id", CentralUnitUsbMatch(), 0x0483, 0x5752, kMaker, kProduct, false},
      {"empty texts match any", MakeUsbDeviceMatch(0x0483, 0x5751, nullptr, ""), 0x0483, 0x5751,
       u"X", u"Y", true},
      {"any vendor, product id given", MakeUsbDeviceMatch(-1, 0x5751, "A", "B"), 0x1234, 0x5751,
       u"X", u"Y", true},
      {"any vendor, other product id", MakeUsbDeviceMatch(-1, 0x5751, "A", "B"), 0x1234, 0x1, u"A",
       u"B", false},
      {"vendor only: texts ignored", MakeUsbDeviceMatch(0x0483, -1, "A", "B"), 0x0483, 0x9, u"X",
       u"Y", true},
      {"vendor only: other vendor", MakeUsbDeviceMatch(0x0483, -1, "", ""), 0x0484, 0x5751, u"",
       u"", false},
      // An overlong form of "/" is no slash: a device reporting "QX4R/USB" is not matched by a
      // pattern whose bytes only look like it.
      {"overlong UTF-8 in the pattern", MakeUsbDeviceMatch(0x0483, 0x5751, "A", "QX4R\xC0\xAFUSB"),
       0x0483, 0x5751, u"A", u"QX4R/USB", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CUsbHid::Matches(c.match, c.vid, c.pid, c.manufacturer, c.product), c.matches)
        << c.name;
  }
}

// The first device does not match, so table index 0 is hidraw7 and index 1 is hidraw9. OpenDevice
// takes these table indexes, not positions on the bus.
TEST(UsbHid, FindDevicesTrimsAndRecords) {
  auto bus = std::make_shared<FakeHidBackend>();
  bus->devices = {
      {Entry("/dev/hidraw1", 0x046D, 0xC52B, "Logitech", "Receiver")},
      CentralUnit("QX4R USB   "),
      {Entry("/dev/hidraw9", 0x0483, 0x5751, "Korvanta Electronics", "QX4R USB"), EBUSY}};
  CUsbHid hid(bus);
  ASSERT_EQ(hid.FindDevices(CentralUnitUsbMatch()), 2);
  auto table = CUsbHid::FoundDevices();
  EXPECT_EQ(table[0].product, u"QX4R USB");
  EXPECT_EQ(table[0].version, "0102");
  EXPECT_EQ(table[0].outputReportLength, 65);
  EXPECT_FALSE(table[0].openFailed);
  EXPECT_TRUE(table[1].openFailed);  // held elsewhere, still listed
  // With two entries the valid indexes are 0 and 1, so 2 and -1 lie just outside on either side.
  EXPECT_EQ(hid.OpenDevice(2), CUsbHid::kErrorInvalidParameter);
  EXPECT_EQ(hid.OpenDevice(-1), CUsbHid::kErrorInvalidParameter);
  EXPECT_EQ(hid.OpenDevice(1), EBUSY);
  EXPECT_EQ(hid.RegisterNotifyWindow(nullptr), CUsbHid::kErrorInvalidParameter);
}

// Ids and manufacturer agree here; the product text alone rules the device out.
TEST(UsbHidEngine, NoMatchingDeviceIsNotFound) {
  auto bus = std::make_shared<FakeHidBackend>();
  bus->devices = {{Entry("/dev/hidraw1", 0x0483, 0x5751, "Korvanta Electronics", "Other")}};
  CCommCmdAll engine;
  engine.SetHidBackend(bus);
  EXPECT_EQ(OpenUsb(engine, nullptr), kOpenNotFound);
  EXPECT_EQ(bus->opens, 0);  // nothing was opened
  EXPECT_EQ(engine.Kind(), kLinkClosed);
}

// Both errno values must come out as the same result, and the second Open also shows that a
// refused one leaves the engine usable.
TEST(UsbHidEngine, DeviceHeldByAnotherProgramIsRefused) {
  auto bus = std::make_shared<FakeHidBackend>();
  FakeDevicePlan held = CentralUnit();
  held.openError = EBUSY;
  bus->devices = {held};
  CCommCmdAll engine;
  engine.SetHidBackend(bus);
  EXPECT_EQ(OpenUsb(engine, nullptr), kOpenAccessRefused);
  bus->devices[0].openError = EACCES;
  EXPECT_EQ(OpenUsb(engine, nullptr), kOpenAccessRefused);
  EXPECT_EQ(engine.Kind(), kLinkClosed);
}

TEST(UsbHidEngine, OpensTalksAndPadsReports) {
  auto bus = std::make_shared<FakeHidBackend>();
  bus->devices = {CentralUnit("QX4R USB   ")};
  CCommCmdAll engine;
  engine.SetHidBackend(bus);
  RecordingTarget target;
  uint8_t reply[64] = {};
  ASSERT_EQ(OpenUsb(engine, &target, reply, sizeof reply), kOpenOk);
  EXPECT_EQ(engine.Kind(), kLinkUsb);
  EXPECT_EQ(engine.DefaultTimeout(), 2000);
  EXPECT_EQ(reply[1], 0x04);
  EXPECT_GE(reply[0], 29);  // 28 information bytes after the command
  EXPECT_EQ(engine.OpenArgumentLength(), int(sizeof(UsbDeviceMatch)));

  uint8_t frame[60];
  int len = zelcmd::BuildVolume(frame, 1, 20);
  EXPECT_EQ(SendChecked(&engine, frame, len, -1, true, true, nullptr), 3);

  // A 45-byte frame goes out as one report: id 0, the frame, zeros up to the report length.
  uint16_t units[19];
  for (int i = 0; i < 19; ++i) units[i] = uint16_t(i + 1);
  len = zelcmd::BuildSendSignedUnits(frame, 0, units, 19);
  ASSERT_EQ(len, 45);
  // Opening and the volume command have already written reports, so the next one will sit at index
  // before.
  const size_t before = bus->Written().size();
  engine.SendCmd(frame, len, nullptr, nullptr, -1, false);
  // SendCmd may return before the report is out, so poll for up to 200 × 5 ms = 1 s. The ASSERT_GT
  // below turns a timeout into a failure before written[before] is touched.
  for (int i = 0; i < 200 && bus->Written().size() == before; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  auto written = bus->Written();
  ASSERT_GT(written.size(), before);
  const Bytes& report = written[before];
  // 65 bytes are 1 id byte, 45 frame bytes at 1 to 45 and 19 zeros at 46 to 64.
  ASSERT_EQ(report.size(), 65u);
  EXPECT_EQ(report[0], 0x00);
  EXPECT_TRUE(std::equal(frame, frame + 45, report.begin() + 1));
  EXPECT_TRUE(std::all_of(report.begin() + 46, report.end(), [](uint8_t b) { return b == 0; }));

  // Device notices reach the target while the link is open.
  bus->Plug(false);
  EXPECT_TRUE(target.WaitFor(UM_DEVICE_CHANGE, kDeviceRemoval, 1000));
  bus->Plug(true);
  EXPECT_TRUE(target.WaitFor(UM_DEVICE_CHANGE, kDeviceArrival, 1000));
  engine.Close();
  EXPECT_FALSE(engine.Usb().IsDeviceOpen());
}

TEST(UsbHidEngine, SilentDeviceGivesNoHandshake) {
  auto bus = std::make_shared<FakeHidBackend>();
  bus->devices = {CentralUnit()};
  bus->answer = false;
  CCommCmdAll engine;
  engine.SetHidBackend(bus);
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(OpenUsb(engine, nullptr), kOpenNoHandshake);
  // The link check is written three times, 2000 ms wait and 100 ms pause per attempt.
  EXPECT_EQ(bus->Written().size(), 3u);
  // Three waits of 2000 ms make the 6000 ms bound; the pauses come on top. This test therefore
  // takes over six seconds of real time.
  EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(6000));
  EXPECT_EQ(engine.Kind(), kLinkClosed);
}

// Plug is not called, so the removal notice has to come from the failing reads rather than from
// the device watcher.
TEST(UsbHidEngine, PulledDeviceIsAnnouncedOnceAndCommandsFail) {
  auto bus = std::make_shared<FakeHidBackend>();
  bus->devices = {CentralUnit()};
  CCommCmdAll engine;
  engine.SetHidBackend(bus);
  RecordingTarget target;
  ASSERT_EQ(OpenUsb(engine, &target), kOpenOk);
  bus->unplugged = true;
  EXPECT_TRUE(target.WaitFor(UM_DEVICE_CHANGE, kDeviceRemoval, 2000));
  uint8_t frame[60];
  int len = zelcmd::BuildVolume(frame, 1, 20);
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(SendChecked(&engine, frame, len, -1, true, true, nullptr), 0);  // write fails: dropped
  // Well below the 2000 ms default timeout, which shows that the command did not wait for a reply
  // after its write failed.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(1000));
  // Counted after the failed write, so this also proves that the write added no second notice.
  EXPECT_EQ(target.Count(UM_DEVICE_CHANGE, kDeviceRemoval), 1);
  EXPECT_EQ(target.Count(UM_CMD_NO_REPLY, 0x21), 0);  // a write failure is not a silent unit
}
