#pragma once
// Serial transport over termios: "COM<n>" (n in 1..1024) names a device path through a map
// (default COM<n> -> /dev/ttyS<n-1>, overridable per number, e.g. COM5 -> /dev/ttyUSB0).
// 38400 8N1 raw, no flow control; a reader thread pushes received pieces on a private queue.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "comm/CDynQueue.h"
#include "comm/CThread.h"
#include "comm/INotifyTarget.h"

class CSerComm {
 public:
  static constexpr int kMaxPortNumber = 1024;
  static constexpr int kPieceBytes = 64;

  CSerComm();
  virtual ~CSerComm();
  CSerComm(const CSerComm&) = delete;
  CSerComm& operator=(const CSerComm&) = delete;

  // Where COM<n> lives. An empty path removes the override.
  void SetDevicePath(int portNumber, const std::string& path);
  std::string DevicePath(int portNumber) const;
  static std::string DefaultDevicePath(int portNumber);

  // 0 on success; -2 for a number outside 1..1024; an errno value when the port cannot be
  // opened (EBUSY when another program holds it); -1 when the line cannot be set up.
  virtual int OpenPort(int portNumber, int baud);
  // Bytes written, 0 on an ordinary failure, -1 when the device is gone or the port closed.
  // A line that takes no byte for 1000 ms (the write time-out) ends the write with what got out.
  int WritePort(const uint8_t* bytes, int len);
  // Bytes read, 0 (nothing, or discarded after a line error), -1 when the device is gone.
  int ReadPort(uint8_t* buf, int len, int timeoutMs);
  virtual void Close();
  void SetNotifyWindow(INotifyTarget* target) { notify_.store(target); }

  bool IsPortOpen() const { return fd_.load() >= 0; }
  int PortNumber() const { return portNumber_; }
  const std::string& DeviceName() const { return deviceName_; }

 protected:
  // Called by the reader after it queued `count` bytes on receiveQueue_.
  virtual void OnReceived(int count);
  virtual void OnDeviceLost(int errorWord);
  CDynQueue receiveQueue_{"ComRec", 64, 100};

 private:
  bool Setup(int baud);
  bool LineErrorSinceLastCheck();
  void ReaderLoop();

  mutable std::mutex mapLock_;
  std::map<int, std::string> paths_;
  std::atomic<int> fd_{-1};
  int portNumber_ = 0;
  std::string deviceName_;
  std::mutex writeLock_;
  CThread reader_{"SerComm Reader"};
  std::atomic<INotifyTarget*> notify_{nullptr};
  bool haveCounters_ = false;
  int lastErrorCount_ = 0;
};

#include "comm/ISetRecQueuePtr.h"

// Hands what the reader collected to the engine's raw receive queue, in chunks no larger than
// that queue's slot (so nothing is refused and lost).
class CSerMt : public CSerComm, public ISetRecQueuePtr {
 public:
  static constexpr int kMaxChunk = 256;
  ~CSerMt() override;
  void SetRecQueuePtr(CDynQueue* queue) override { queue_.store(queue); }

 protected:
  void OnReceived(int count) override;

 private:
  std::atomic<CDynQueue*> queue_{nullptr};
};
