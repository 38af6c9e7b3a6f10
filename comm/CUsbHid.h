#pragma once
// USB HID transport: finds the central unit among the HID devices, opens it, reads 64-byte
// input reports on a thread of its own and writes output reports padded to the device's length.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "comm/CThread.h"
#include "comm/IHidBackend.h"
#include "comm/INotifyTarget.h"
#include "comm/UsbDeviceMatch.h"

struct HidFoundDevice {
  int vendorId = 0;
  int productId = 0;
  std::string version;  // "%02d%02d" of the release number's high and low byte
  int inputReportLength = 0;
  int outputReportLength = 0;
  std::u16string manufacturer;  // trailing blanks removed
  std::u16string product;       // trailing blanks removed
  std::string devicePath;
  std::string description;
  std::u16string serialNumber;
  bool openFailed = false;  // could not be opened during discovery
};

class CUsbHid {
 public:
  static constexpr int kErrorInvalidParameter = 87;
  static constexpr int kReadReportBytes = 64;
  static constexpr int kReadWaitMs = 100;

  explicit CUsbHid(std::shared_ptr<IHidBackend> backend = nullptr);  // null: hidapi
  virtual ~CUsbHid();
  void SetBackend(std::shared_ptr<IHidBackend> backend);

  // Rebuilds the process-wide table of matching devices; returns how many were found.
  int FindDevices(const UsbDeviceMatch& match);
  static std::vector<HidFoundDevice> FoundDevices();
  // Whether a device matches: ids first, then non-empty texts exactly (after trimming).
  static bool Matches(const UsbDeviceMatch& match, int vendorId, int productId,
                      const std::u16string& manufacturer, const std::u16string& product);

  // 0, kErrorInvalidParameter for an index outside the table, else an errno value.
  int OpenDevice(int index);
  // Pads to the output report length and writes: bytes written, 0 on failure, -1 when gone.
  virtual int WriteReport(const uint8_t* bytes, int len);
  virtual void CloseDevice();
  // Posts UM_DEVICE_CHANGE (arrival/removal) to target; replaces an earlier registration.
  // Returns 0, or kErrorInvalidParameter for a null target.
  int RegisterNotifyWindow(INotifyTarget* target);
  void UnregisterNotifyWindow();

  bool IsDeviceOpen() const;
  int DeviceIndex() const { return deviceIndex_; }
  const HidFoundDevice& Device() const { return device_; }

 protected:
  virtual void OnReport(const uint8_t* /*bytes*/, int /*len*/) {}
  // The device stopped answering reads or writes: announced as a removal (once per open), so the
  // main window reacts even where no device monitor runs.
  virtual void OnDeviceLost();

 private:
  void ReaderLoop();

  std::shared_ptr<IHidBackend> backend_;
  std::unique_ptr<IHidDevice> handle_;
  mutable std::mutex handleLock_;
  int deviceIndex_ = -1;
  HidFoundDevice device_;
  CThread reader_{"UsbHid Reader"};
  std::atomic<INotifyTarget*> notify_{nullptr};
  bool watching_ = false;
  std::atomic<bool> lostAnnounced_{false};
};

class CDynQueue;
#include "comm/ISetRecQueuePtr.h"

// Forwards every input report, as read, to the engine's raw receive queue.
class CUsbHidMt : public CUsbHid, public ISetRecQueuePtr {
 public:
  using CUsbHid::CUsbHid;
  ~CUsbHidMt() override;
  void SetRecQueuePtr(CDynQueue* queue) override { queue_.store(queue); }

 protected:
  void OnReport(const uint8_t* bytes, int len) override;

 private:
  std::atomic<CDynQueue*> queue_{nullptr};
};
