#pragma once
// Engine level for the serial line: "COM<n>" at 38400 baud.
#include "comm/CCommCmdBase.h"
#include "comm/CSerComm.h"

class CCommCmdSer : public CCommCmdBase {
 public:
  CCommCmdSer();
  ~CCommCmdSer() override;

  int Open(const char* name, const void* arg, int argLen, uint8_t* reply, int replyCap,
           INotifyTarget* notify) override;
  int Write(const uint8_t* bytes, int len, int timeoutMs) override;
  INotifyTarget* SetNotifyWindow(INotifyTarget* target) override;

  // Where "COM<n>" points (a setting of the program); see CSerComm for the default mapping.
  void SetSerialDevicePath(int portNumber, const std::string& path);
  std::string SerialDevicePath(int portNumber) const;

 protected:
  void CloseTransport() override;

 private:
  CSerMt serial_;
};
