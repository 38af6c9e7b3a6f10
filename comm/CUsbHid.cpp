/*
 * Finds HID devices through a backend, opens one by its table index and moves reports in both
 * directions. FindDevices fills a table shared by the whole process, and OpenDevice takes a record
 * from it, opens the path and starts the reader thread, which passes input to OnReport. Writes run
 * on the caller's thread. A failed read or write and the backend's device watch both reach the
 * notify target as UM_DEVICE_CHANGE.
 */
#include "comm/CUsbHid.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "comm/CDynQueue.h"
#include "comm/WindowMessages.h"

namespace {
std::mutex gTableLock;
std::vector<HidFoundDevice> gTable;  // process-wide, rebuilt by FindDevices

std::u16string FieldText(const char16_t* field, size_t cap) {
  size_t n = 0;
  while (n < cap && field[n]) ++n;
  return std::u16string(field, n);
}
}  // namespace

CUsbHid::CUsbHid(std::shared_ptr<IHidBackend> backend)
    : backend_(backend ? std::move(backend) : MakeHidapiBackend()) {}

CUsbHid::~CUsbHid() {
  CloseDevice();
  UnregisterNotifyWindow();
}

void CUsbHid::SetBackend(std::shared_ptr<IHidBackend> backend) {
  CloseDevice();
  UnregisterNotifyWindow();
  backend_ = backend ? std::move(backend) : MakeHidapiBackend();
}

// An id of -1 matches any value and also ends the comparison early: the texts count only when both
// ids are given and equal. An empty wanted text accepts any device text. Trailing blanks are
// trimmed from the device's text but not from the wanted one.
bool CUsbHid::Matches(const UsbDeviceMatch& match, int vendorId, int productId,
                      const std::u16string& manufacturer, const std::u16string& product) {
  if (match.vendorId == -1) return match.productId == -1 || match.productId == productId;
  if (match.vendorId != vendorId) return false;
  if (match.productId == -1) return true;
  if (match.productId != productId) return false;
  const std::u16string wantManufacturer = FieldText(match.manufacturer, 260);
  const std::u16string wantProduct = FieldText(match.product, 260);
  if (!wantManufacturer.empty() && wantManufacturer != TrimTrailingBlanks(manufacturer)) {
    return false;
  }
  if (!wantProduct.empty() && wantProduct != TrimTrailingBlanks(product)) return false;
  return true;
}

int CUsbHid::FindDevices(const UsbDeviceMatch& match) {
  std::vector<HidFoundDevice> found;
  for (const HidDeviceEntry& entry : backend_->Enumerate()) {
    const std::u16string manufacturer = TrimTrailingBlanks(entry.manufacturer);
    const std::u16string product = TrimTrailingBlanks(entry.product);
    if (!Matches(match, entry.vendorId, entry.productId, manufacturer, product)) continue;
    HidFoundDevice device;
    device.vendorId = entry.vendorId;
    device.productId = entry.productId;
    char version[16];
    // High and low byte are each printed as two decimal digits, so 0x010A becomes "0110".
    std::snprintf(version, sizeof version, "%02d%02d", entry.releaseNumber >> 8,
                  entry.releaseNumber & 0xFF);
    device.version = version;
    device.manufacturer = manufacturer.substr(0, 260);
    device.product = product.substr(0, 260);
    device.devicePath = entry.path.substr(0, 260);
    device.description = entry.description.substr(0, 260);
    device.serialNumber = entry.serialNumber.substr(0, 40);
    int error = 0;
    // The probe handle is opened just to read the report lengths and is released at the end of
    // this if statement.
    if (auto probe = backend_->OpenPath(entry.path, &error)) {
      device.inputReportLength = probe->InputReportLength();
      device.outputReportLength = probe->OutputReportLength();
    } else {
      device.openFailed = true;  // held by another program or not permitted; still listed
    }
    found.push_back(std::move(device));
  }
  std::lock_guard<std::mutex> lock(gTableLock);
  // Swapped in whole, so readers never see a half-built list. Indices from an earlier search, by
  // any instance, may now mean another device.
  gTable = std::move(found);
  return int(gTable.size());
}

std::vector<HidFoundDevice> CUsbHid::FoundDevices() {
  std::lock_guard<std::mutex> lock(gTableLock);
  return gTable;
}

int CUsbHid::OpenDevice(int index) {
  HidFoundDevice record;
  {
    std::lock_guard<std::mutex> lock(gTableLock);
    if (index < 0 || index >= int(gTable.size())) return kErrorInvalidParameter;
    record = gTable[size_t(index)];
  }
  // A bad index returns above and leaves the current device open; from here on the old one is
  // closed, even if the new open fails.
  CloseDevice();
  int error = 0;
  std::unique_ptr<IHidDevice> device = backend_->OpenPath(record.devicePath, &error);
  if (!device) return error ? error : ENODEV;
  // Flush what the device queued before we came.
  uint8_t scratch[kReadReportBytes];
  // A zero time-out makes this stop at the first empty or failed read. It must run before the
  // reader starts, or old reports would reach OnReport.
  while (device->Read(scratch, sizeof scratch, 0) > 0) {
  }
  record.inputReportLength = device->InputReportLength();
  record.outputReportLength = device->OutputReportLength();
  {
    std::lock_guard<std::mutex> lock(handleLock_);
    handle_ = std::move(device);
  }
  deviceIndex_ = index;
  device_ = record;
  // Re-arms the loss message, which is posted at most once per successful open.
  lostAnnounced_ = false;
  if (!reader_.Start([this] { ReaderLoop(); })) {
    CloseDevice();
    return EAGAIN;
  }
  return 0;
}

bool CUsbHid::IsDeviceOpen() const {
  std::lock_guard<std::mutex> lock(handleLock_);
  return handle_ != nullptr;
}

int CUsbHid::WriteReport(const uint8_t* bytes, int len) {
  if (!bytes || len <= 0) return 0;
  std::lock_guard<std::mutex> lock(handleLock_);
  if (!handle_) return -1;
  // A short report is padded and a longer one is not cut: 3 bytes with an output length of 65 go
  // out as 65, the last 62 zero. The result is the backend's count, so it can exceed len.
  const int reportLen = std::max(len, device_.outputReportLength);
  std::vector<uint8_t> report(size_t(reportLen), 0);  // zero padding up to the report length
  std::memcpy(report.data(), bytes, size_t(len));
  int written = handle_->Write(report.data(), reportLen);
  if (written < 0) {
    OnDeviceLost();
    return -1;
  }
  return written;
}

void CUsbHid::CloseDevice() {
  // The reader uses the device through a plain pointer without the lock, so it must have ended
  // before the handle is reset.
  reader_.Stop(kReadWaitMs);
  std::lock_guard<std::mutex> lock(handleLock_);
  handle_.reset();
  deviceIndex_ = -1;
}

int CUsbHid::RegisterNotifyWindow(INotifyTarget* target) {
  if (!target) return kErrorInvalidParameter;
  notify_.store(target);
  // A second registration just replaces the target, as the running watch loads notify_ on each
  // event. If the watch did not start, the next call tries again, and the result is 0 either way.
  if (!watching_) {
    watching_ = backend_->WatchDevices([this](bool arrived) {
      if (INotifyTarget* t = notify_.load()) {
        t->post(UM_DEVICE_CHANGE, arrived ? kDeviceArrival : kDeviceRemoval, 0);
      }
    });
  }
  return 0;
}

void CUsbHid::UnregisterNotifyWindow() {
  // Cleared first, so an event arriving while the watch shuts down finds no target.
  notify_.store(nullptr);
  if (watching_) backend_->StopWatching();
  watching_ = false;
}

void CUsbHid::OnDeviceLost() {
  // Reader and writer can both hit the failure; the exchange lets just the first one post.
  if (lostAnnounced_.exchange(true)) return;
  if (INotifyTarget* t = notify_.load()) t->post(UM_DEVICE_CHANGE, kDeviceRemoval, 0);
}

void CUsbHid::ReaderLoop() {
  uint8_t report[kReadReportBytes];
  const auto& running = reader_.RunningFlag();
  while (running) {
    int got;
    {
      // Reads wait at most 100 ms, so the run flag is seen that often.
      std::unique_lock<std::mutex> lock(handleLock_);
      if (!handle_) break;
      IHidDevice* device = handle_.get();
      // Released before the blocking read, so WriteReport need not wait up to 100 ms for the lock.
      // The pointer stays valid because CloseDevice joins this thread before it frees the device.
      lock.unlock();
      got = device->Read(report, sizeof report, kReadWaitMs);
    }
    if (got < 0) {
      OnDeviceLost();
      break;
    }
    if (got > 0) OnReport(report, got);
  }
}

// Closes here and not just in the base destructor, because the reader calls this class's OnReport
// and uses queue_, which are gone by the time the base destructor runs.
CUsbHidMt::~CUsbHidMt() { CloseDevice(); }

void CUsbHidMt::OnReport(const uint8_t* bytes, int len) {
  if (CDynQueue* queue = queue_.load()) queue->Push(bytes, len);
}
