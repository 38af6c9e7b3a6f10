/*
 * Adds the USB link above the serial level by overriding its virtual calls. Open handles names
 * that start with "USB" and passes others down to CCommCmdSer. Once the link kind is kLinkUsb,
 * Write goes to usb_ and SetNotifyWindow updates both levels. CloseTransport takes the link down
 * from this level to the base.
 */
#include "comm/CCommCmdHid.h"

#include <cerrno>
#include <cstring>

CCommCmdHid::CCommCmdHid() = default;

// Closed here because virtual calls made from a base destructor no longer reach this class's
// CloseTransport.
CCommCmdHid::~CCommCmdHid() { Close(); }

void CCommCmdHid::SetHidBackend(std::shared_ptr<IHidBackend> backend) {
  usb_.SetBackend(std::move(backend));
}

int CCommCmdHid::Open(const char* name, const void* arg, int argLen, uint8_t* reply, int replyCap,
                      INotifyTarget* notify) {
  if (!name || std::strncmp(name, "USB", 3) != 0) {
    return CCommCmdSer::Open(name, arg, argLen, reply, replyCap, notify);
  }
  // Checked before Close, so a bad argument leaves the current link as it was.
  if (!arg || argLen < int(sizeof(UsbDeviceMatch))) return kOpenBadArgument;
  Close();
  StoreOpenArgument(arg, int(sizeof(UsbDeviceMatch)));
  UsbDeviceMatch match;
  std::memcpy(&match, arg, sizeof match);
  if (usb_.FindDevices(match) == 0) {
    Close();
    return kOpenNotFound;
  }
  SetDefaultTimeout(2000);
  InitQueues(128, 132);
  int result = StartWorkers(name, notify);
  if (result != kOpenOk) return result;
  if (notify) usb_.RegisterNotifyWindow(notify);
  usb_.SetRecQueuePtr(&RawQueue());
  int error = usb_.OpenDevice(0);  // the first match
  if (error != 0) {
    Close();
    return (error == EACCES || error == EBUSY || error == EPERM) ? kOpenAccessRefused
                                                                 : kOpenNotFound;
  }
  // Set before the handshake because Write picks USB by Kind(); until then it hands frames to the
  // serial level.
  SetKind(kLinkUsb);
  if (!Handshake(reply, replyCap, -1)) {
    Close();
    return kOpenNoHandshake;
  }
  ResetLinkState();
  return kOpenOk;
}

int CCommCmdHid::Write(const uint8_t* bytes, int len, int timeoutMs) {
  if (Kind() != kLinkUsb) return CCommCmdSer::Write(bytes, len, timeoutMs);
  if (!bytes || len <= 0 || len > zelproto::kMaxFrameBytes) return -1;
  // One byte more than the frame, for the report id in front: a 10-byte frame is passed on as 11
  // bytes. The length check above keeps the copy inside this buffer.
  uint8_t report[zelproto::kMaxFrameBytes + 1] = {};
  report[0] = 0x00;  // report id
  std::memcpy(report + 1, bytes, size_t(len));
  int written = usb_.WriteReport(report, len + 1);
  return written > 0 ? written : -1;
}

INotifyTarget* CCommCmdHid::SetNotifyWindow(INotifyTarget* target) {
  INotifyTarget* previous = CCommCmdSer::SetNotifyWindow(target);
  if (Kind() == kLinkUsb) {
    if (target) {
      usb_.RegisterNotifyWindow(target);
    } else {
      usb_.UnregisterNotifyWindow();
    }
  }
  return previous;
}

bool CCommCmdHid::ChunksAreWholeFrames() const { return Kind() == kLinkUsb; }

void CCommCmdHid::CloseTransport() {
  usb_.CloseDevice();
  usb_.UnregisterNotifyWindow();
  CCommCmdSer::CloseTransport();
}
