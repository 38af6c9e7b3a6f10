#pragma once
// Takes received chunks on the transport's own reader thread (instead of a queue), so that a
// reply reaches its waiting caller without a further hand-over between threads.
#include <cstdint>

class IChunkSink {
 public:
  virtual ~IChunkSink() = default;
  virtual void OnChunk(const uint8_t* bytes, int len) = 0;
};
