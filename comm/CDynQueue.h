#pragma once
// A fixed-geometry ring of length-prefixed slots with a blocking pop. Any number of producers,
// one consumer. Holds at most capacity - 1 elements; a full queue refuses and stays intact.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class CDynQueue {
 public:
  explicit CDynQueue(const char* name = nullptr);
  CDynQueue(const char* name, int capacity, int slotSize);
  virtual ~CDynQueue();
  CDynQueue(const CDynQueue&) = delete;
  CDynQueue& operator=(const CDynQueue&) = delete;

  // Waits up to timeoutMs (0: not at all, -1: without limit) for an element and copies it to
  // out (at most outCap bytes). Returns the element's length, 0 when nothing came.
  // An element longer than outCap is still taken off the queue; only outCap bytes are copied.
  virtual int Pop(int timeoutMs, uint8_t* out, int outCap);
  // Looks for an element for spinUs without sleeping first, then waits as Pop does: a thread put
  // to sleep takes tens of microseconds to wake.
  int PopSpinning(int spinUs, int timeoutMs, uint8_t* out, int outCap);
  // The same, waiting at most until deadline (finer than a millisecond).
  int PopUntil(std::chrono::steady_clock::time_point deadline, uint8_t* out, int outCap);
  // Stores a copy; returns the stored slot's data, or null when too long, full or not set up.
  virtual uint8_t* Push(const void* data, int length);
  virtual void Clear();

  // First call fixes the geometry and returns the storage. A later call with the same slot size
  // empties the queue; one with another slot size fails (null) and leaves the queue as it was.
  uint8_t* Init(int capacity, int slotSize);

  // Ends every pending Pop at once with 0, and makes later Pops return 0 at once until the
  // next Init or Clear (used when the owner shuts its consumer down).
  void WakeWaiters();

  int Capacity() const;
  int SlotSize() const;
  int Count() const;
  const std::string& Name() const { return name_; }

 private:
  int TakeLocked(uint8_t* out, int outCap);  // the oldest element; one must be there
  bool FullLocked() const { return (writeIndex_ + 1) % capacity_ == readIndex_; }

  std::string name_;
  int capacity_ = 0;
  int slotSize_ = 0;
  std::vector<uint8_t> storage_;
  int readIndex_ = 0;
  int writeIndex_ = 0;
  uint64_t wakeEpoch_ = 0;
  bool aborted_ = false;
  mutable std::mutex lock_;
  std::condition_variable dataReady_;
};
