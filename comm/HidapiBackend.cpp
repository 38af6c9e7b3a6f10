// The production HID backend: hidapi over hidraw, with a libudev monitor for device notices.
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <hidapi.h>
#include <iterator>
#include <libudev.h>
#include <mutex>
#include <poll.h>
#include <thread>

#include "comm/IHidBackend.h"
#include "comm/UsbDeviceMatch.h"

namespace {

// On Linux a wchar_t holds a whole code point, so one above U+FFFF becomes a surrogate pair. A
// null text gives an empty string.
std::u16string WideToU16(const wchar_t* text) {
  std::u16string out;
  if (!text) return out;
  for (; *text; ++text) AppendUtf16(out, uint32_t(*text));
  return out;
}

// Longest output report (bytes, report id byte included) from a HID report descriptor.
int OutputReportLengthFromDescriptor(const std::vector<uint8_t>& d) {
  // Report size, count and id stay in force until a later item changes them, so an Output item
  // uses the latest values.
  int reportSize = 0, reportCount = 0, reportId = 0;
  bool numbered = false;
  int bits[256] = {};
  for (size_t i = 0; i < d.size();) {
    const uint8_t prefix = d[i];
    if (prefix == 0xFE) {  // long item
      if (i + 1 >= d.size()) break;
      // Skips the prefix, the length byte, the tag byte and as many data bytes as the length byte
      // says.
      i += 3 + d[i + 1];
      continue;
    }
    // Size code 3 stands for four data bytes; 0, 1 and 2 mean themselves.
    const int size = (prefix & 3) == 3 ? 4 : (prefix & 3);
    // An item cut off by the end of the data ends the walk; the reports summed so far still count.
    if (i + 1 + size > d.size()) break;
    uint32_t value = 0;
    for (int k = 0; k < size; ++k) value |= uint32_t(d[i + 1 + k]) << (8 * k);
    switch (prefix & 0xFC) {
      case 0x74:
        reportSize = int(value);
        break;  // Report Size
      case 0x94:
        reportCount = int(value);
        break;  // Report Count
      case 0x84:
        reportId = int(value & 0xFF);
        numbered = true;
        break;  // Report ID
      case 0x90:
        // Bits are summed per report id, since several Output items can belong to one report. The
        // 0xFF mask above keeps the index inside the table.
        bits[reportId] += reportSize * reportCount;
        break;  // Output
      default:
        break;
    }
    i += 1 + size;
  }
  int best = 0;
  for (int b : bits) best = std::max(best, b);
  if (best == 0) return 0;
  (void)numbered;
  // Rounds up to whole bytes: 64 fields of 8 bits are 512 bits, (512 + 7) / 8 is 64, and the id
  // byte makes 65.
  return (best + 7) / 8 + 1;  // plus the report id byte, as the device is addressed
}

int ReadOutputReportLength(const std::string& path) {
  // path is /dev/hidrawN; its descriptor lives in sysfs.
  const size_t slash = path.rfind('/');
  const std::string node = slash == std::string::npos ? path : path.substr(slash + 1);
  std::ifstream in("/sys/class/hidraw/" + node + "/device/report_descriptor", std::ios::binary);
  if (!in) return 0;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  return OutputReportLengthFromDescriptor(bytes);
}

class HidapiDevice : public IHidDevice {
 public:
  // Takes ownership of the open handle, which the destructor closes.
  HidapiDevice(hid_device* device, int outputLength)
      : device_(device), outputLength_(outputLength) {}
  ~HidapiDevice() override { hid_close(device_); }
  int Read(uint8_t* buf, int cap, int timeoutMs) override {
    int got = hid_read_timeout(device_, buf, size_t(cap), timeoutMs);
    return got < 0 ? -1 : got;
  }
  int Write(const uint8_t* buf, int len) override {
    int written = hid_write(device_, buf, size_t(len));
    if (written >= 0) return written;
    // Only these two errors count as a lost device; other failures return 0, so that the caller
    // can tell them apart.
    return (errno == ENODEV || errno == EIO) ? -1 : 0;
  }
  int InputReportLength() const override { return 65; }
  int OutputReportLength() const override { return outputLength_; }

 private:
  hid_device* device_;
  int outputLength_;
};

class HidapiBackend : public IHidBackend {
 public:
  HidapiBackend() {
    static std::once_flag once;
    // Runs once per process, however many backends are created.
    std::call_once(once, [] { hid_init(); });
  }
  ~HidapiBackend() override { StopWatching(); }

  std::vector<HidDeviceEntry> Enumerate() override {
    std::vector<HidDeviceEntry> out;
    // Zero for both ids matches any device, so choosing among them is left to the caller.
    hid_device_info* list = hid_enumerate(0, 0);
    for (hid_device_info* d = list; d; d = d->next) {
      HidDeviceEntry e;
      e.path = d->path ? d->path : "";
      e.vendorId = d->vendor_id;
      e.productId = d->product_id;
      e.releaseNumber = d->release_number;
      e.manufacturer = WideToU16(d->manufacturer_string);
      e.product = WideToU16(d->product_string);
      e.serialNumber = WideToU16(d->serial_number);
      e.description = "HID device " + e.path;
      out.push_back(std::move(e));
    }
    // The entries hold their own copies of the texts by now, so the list can be released.
    hid_free_enumeration(list);
    return out;
  }

  std::unique_ptr<IHidDevice> OpenPath(const std::string& path, int* error) override {
    // Cleared so that a value left by an earlier call is not reported; if the failed open sets
    // none, ENODEV stands in.
    errno = 0;
    hid_device* device = hid_open_path(path.c_str());
    if (!device) {
      if (error) *error = errno ? errno : ENODEV;
      return nullptr;
    }
    int outputLength = ReadOutputReportLength(path);
    // Reached when the descriptor cannot be read or declares no output report.
    if (outputLength <= 0) outputLength = 65;  // 64-byte reports and the id byte
    return std::make_unique<HidapiDevice>(device, outputLength);
  }

  bool WatchDevices(std::function<void(bool)> onChange) override {
    // Assigning to a std::thread that is still joinable would terminate the program, so a previous
    // watcher is joined first.
    StopWatching();
    udev* context = udev_new();
    if (!context) return false;
    udev_monitor* monitor = udev_monitor_new_from_netlink(context, "udev");
    if (!monitor ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor) < 0) {
      if (monitor) udev_monitor_unref(monitor);
      udev_unref(context);
      return false;
    }
    // Must be set before the thread starts, or its loop could end at once.
    watching_ = true;
    // From here the thread owns context and monitor, and releases both when its loop ends.
    watcher_ = std::thread([this, context, monitor, onChange = std::move(onChange)] {
      const int fd = udev_monitor_get_fd(monitor);
      while (watching_) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;  // re-check the flag every 100 ms
        udev_device* dev = udev_monitor_receive_device(monitor);
        if (!dev) {
          // A broken monitor socket stays "ready" for ever: stop watching rather than spin.
          // Removal is still seen by the link checks of the connection.
          if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) break;
          continue;
        }
        const char* action = udev_device_get_action(dev);
        if (action && std::strcmp(action, "add") == 0) onChange(true);
        if (action && std::strcmp(action, "remove") == 0) onChange(false);
        udev_device_unref(dev);
      }
      udev_monitor_unref(monitor);
      udev_unref(context);
    });
    return true;
  }

  // Once this returns, the callback no longer runs. The join can take one poll slice of about 100
  // ms, or as long as a callback in progress. It must not be called from onChange, where the
  // thread would join itself.
  void StopWatching() override {
    watching_ = false;
    if (watcher_.joinable()) watcher_.join();
  }

 private:
  std::atomic<bool> watching_{false};
  std::thread watcher_;
};

}  // namespace

std::shared_ptr<IHidBackend> MakeHidapiBackend() { return std::make_shared<HidapiBackend>(); }
