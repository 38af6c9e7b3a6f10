#pragma once
// What the HID transport needs from the system, so that tests can plug in a fake device.
// The production backend is hidapi (hidraw) with a libudev monitor for arrival/removal.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct HidDeviceEntry {
  std::string path;
  uint16_t vendorId = 0;
  uint16_t productId = 0;
  uint16_t releaseNumber = 0;
  std::u16string manufacturer;
  std::u16string product;
  std::u16string serialNumber;
  std::string description;
};

class IHidDevice {
 public:
  virtual ~IHidDevice() = default;
  // One input report into buf: bytes read, 0 when none came within timeoutMs, -1 when gone.
  virtual int Read(uint8_t* buf, int cap, int timeoutMs) = 0;
  // One output report, report id first: bytes written, -1 when gone, 0 on another failure.
  virtual int Write(const uint8_t* buf, int len) = 0;
  virtual int InputReportLength() const = 0;   // report id byte included
  virtual int OutputReportLength() const = 0;  // report id byte included
};

class IHidBackend {
 public:
  virtual ~IHidBackend() = default;
  virtual std::vector<HidDeviceEntry> Enumerate() = 0;
  // Opens for reading and writing; on failure returns null and sets *error to an errno value
  // (EACCES, EPERM or EBUSY mean the device is refused or held by another program).
  virtual std::unique_ptr<IHidDevice> OpenPath(const std::string& path, int* error) = 0;
  // Calls onChange(true) on arrival and onChange(false) on removal of a HID device, from a
  // thread of the backend, until StopWatching. Returns false when watching is not possible.
  virtual bool WatchDevices(std::function<void(bool arrived)> onChange) = 0;
  virtual void StopWatching() = 0;
};

std::shared_ptr<IHidBackend> MakeHidapiBackend();
