/*
 * Passes variable-length byte blocks between threads through a ring of equal slots, with a length
 * in front of the data. Push copies into the slot at writeIndex_ and signals dataReady_; the pop
 * variants differ in how they wait, and all take the element through TakeLocked. Equal indexes
 * mean empty, so one slot stays free to tell full from empty. The mutex guards indexes, storage
 * and the two shutdown marks, aborted_ and wakeEpoch_.
 */
#include "comm/CDynQueue.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {
constexpr int kLengthPrefix = 4;

// Lowest byte first: 300 is stored as 44, 1, 0, 0.
void PutLength(uint8_t* slot, uint32_t len) {
  slot[0] = uint8_t(len);
  slot[1] = uint8_t(len >> 8);
  slot[2] = uint8_t(len >> 16);
  slot[3] = uint8_t(len >> 24);
}
uint32_t GetLength(const uint8_t* slot) {
  return uint32_t(slot[0]) | uint32_t(slot[1]) << 8 | uint32_t(slot[2]) << 16 |
         uint32_t(slot[3]) << 24;
}
}  // namespace

CDynQueue::CDynQueue(const char* name) : name_(name ? name : "") {}

CDynQueue::CDynQueue(const char* name, int capacity, int slotSize) : name_(name ? name : "") {
  Init(capacity, slotSize);
}

CDynQueue::~CDynQueue() { WakeWaiters(); }

uint8_t* CDynQueue::Init(int capacity, int slotSize) {
  std::lock_guard<std::mutex> lock(lock_);
  if (!storage_.empty()) {
    // A repeated call also ignores the new capacity. Keeping the storage means that its address
    // stays the same across calls.
    if (slotSize != slotSize_) return nullptr;  // geometry is fixed by the first call
    readIndex_ = writeIndex_ = 0;
    aborted_ = false;
    std::fill(storage_.begin(), storage_.end(), 0);
    return storage_.data();
  }
  if (capacity < 2 || slotSize <= 0) return nullptr;
  capacity_ = capacity;
  slotSize_ = slotSize;
  // With capacity 128 and slot size 132 a slot takes 136 bytes, and the ring holds up to 127
  // elements.
  storage_.assign(size_t(slotSize + kLengthPrefix) * size_t(capacity + 1), 0);
  readIndex_ = writeIndex_ = 0;
  aborted_ = false;
  return storage_.data();
}

uint8_t* CDynQueue::Push(const void* data, int length) {
  if (length < 0 || length > slotSize_ || (length > 0 && !data)) return nullptr;
  uint8_t* slot = nullptr;
  {
    std::lock_guard<std::mutex> lock(lock_);
    // The empty test must come first: before Init capacity_ is 0, and FullLocked would divide by
    // it.
    if (storage_.empty() || FullLocked()) return nullptr;
    slot = storage_.data() + size_t(writeIndex_) * size_t(slotSize_ + kLengthPrefix);
    PutLength(slot, uint32_t(length));
    if (length > 0) std::memcpy(slot + kLengthPrefix, data, size_t(length));
    writeIndex_ = (writeIndex_ + 1) % capacity_;
  }
  // Signalled after the lock is released, so the woken consumer does not run straight into a held
  // mutex.
  dataReady_.notify_one();
  return slot + kLengthPrefix;
}

int CDynQueue::Pop(int timeoutMs, uint8_t* out, int outCap) {
  std::unique_lock<std::mutex> lock(lock_);
  auto hasData = [this] { return !storage_.empty() && readIndex_ != writeIndex_; };
  if (aborted_) return 0;
  if (!hasData()) {
    if (timeoutMs == 0) return 0;
    // The waiter compares epochs rather than testing aborted_, because a Clear or Init right after
    // WakeWaiters resets aborted_ and the waiter could miss it. The epoch stays changed.
    const uint64_t epoch = wakeEpoch_;
    auto ready = [&] { return hasData() || wakeEpoch_ != epoch; };
    if (timeoutMs < 0) {
      dataReady_.wait(lock, ready);
    } else {
      dataReady_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
    }
    if (!hasData()) return 0;
  }
  return TakeLocked(out, outCap);
}

// The lock is dropped between looks so that producers can get in. The later Pop still gets the
// full timeoutMs, so the total wait can reach spinUs plus timeoutMs.
int CDynQueue::PopSpinning(int spinUs, int timeoutMs, uint8_t* out, int outCap) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(spinUs);
  while (std::chrono::steady_clock::now() < end) {
    {
      std::lock_guard<std::mutex> lock(lock_);
      if (aborted_) return 0;
      if (!storage_.empty() && readIndex_ != writeIndex_) return TakeLocked(out, outCap);
    }
    std::this_thread::yield();
  }
  return Pop(timeoutMs, out, outCap);
}

int CDynQueue::PopUntil(std::chrono::steady_clock::time_point deadline, uint8_t* out, int outCap) {
  std::unique_lock<std::mutex> lock(lock_);
  auto hasData = [this] { return !storage_.empty() && readIndex_ != writeIndex_; };
  if (aborted_) return 0;
  const uint64_t epoch = wakeEpoch_;
  // The condition is tested before sleeping and again at the deadline, so an element already
  // queued is returned even if the deadline has passed.
  if (!dataReady_.wait_until(lock, deadline, [&] { return hasData() || wakeEpoch_ != epoch; }) ||
      !hasData())
    return 0;
  return TakeLocked(out, outCap);
}

// The caller holds lock_. The return value is the stored length, which can exceed the number of
// bytes copied.
int CDynQueue::TakeLocked(uint8_t* out, int outCap) {
  const uint8_t* slot = storage_.data() + size_t(readIndex_) * size_t(slotSize_ + kLengthPrefix);
  int len = int(GetLength(slot));
  if (len > slotSize_) len = slotSize_;  // cannot happen; never read beyond the slot
  if (out && outCap > 0) std::memcpy(out, slot + kLengthPrefix, size_t(std::min(len, outCap)));
  readIndex_ = (readIndex_ + 1) % capacity_;
  return len;
}

void CDynQueue::Clear() {
  std::lock_guard<std::mutex> lock(lock_);
  readIndex_ = writeIndex_ = 0;
  aborted_ = false;
  std::fill(storage_.begin(), storage_.end(), 0);
}

void CDynQueue::WakeWaiters() {
  {
    std::lock_guard<std::mutex> lock(lock_);
    ++wakeEpoch_;
    aborted_ = true;
  }
  dataReady_.notify_all();
}

int CDynQueue::Capacity() const {
  std::lock_guard<std::mutex> lock(lock_);
  return capacity_;
}
int CDynQueue::SlotSize() const {
  std::lock_guard<std::mutex> lock(lock_);
  return slotSize_;
}
int CDynQueue::Count() const {
  std::lock_guard<std::mutex> lock(lock_);
  if (storage_.empty()) return 0;
  // Adding capacity_ keeps the difference from going negative after a wrap: with capacity 128,
  // read index 126 and write index 2 this gives 4.
  return (writeIndex_ - readIndex_ + capacity_) % capacity_;
}
