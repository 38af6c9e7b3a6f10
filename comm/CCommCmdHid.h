#pragma once
// Engine level for the USB HID device ("USB"; the argument is a UsbDeviceMatch record).
#include <memory>

#include "comm/CCommCmdSer.h"
#include "comm/CUsbHid.h"

class CCommCmdHid : public CCommCmdSer {
 public:
  CCommCmdHid();
  ~CCommCmdHid() override;

  int Open(const char* name, const void* arg, int argLen, uint8_t* reply, int replyCap,
           INotifyTarget* notify) override;
  int Write(const uint8_t* bytes, int len, int timeoutMs) override;
  // On USB the target is also registered for device arrival and removal notices.
  INotifyTarget* SetNotifyWindow(INotifyTarget* target) override;

  // Tests plug a fake device here; the default is hidapi.
  void SetHidBackend(std::shared_ptr<IHidBackend> backend);
  const CUsbHidMt& Usb() const { return usb_; }

 protected:
  void CloseTransport() override;
  bool ChunksAreWholeFrames() const override;

 private:
  CUsbHidMt usb_;
};
