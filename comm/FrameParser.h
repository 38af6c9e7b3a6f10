#pragma once
// Finds frames in a byte stream by their marks and length: E1, LEN, LEN bytes, 1E.
// A completed frame is handed on without its marks, LEN first (LEN + 1 bytes).
#include <cstdint>

#include "comm/Protocol.h"

class CFrameParser {
 public:
  // Feeds one byte. Returns 0, or the length of the completed decoded frame written to out,
  // which must hold zelproto::kParseBufferBytes (44) bytes.
  int ParseByte(uint8_t* out, uint8_t byte);
  void Reset() { state_ = kWaitStart; }

 private:
  enum State { kWaitStart = 1, kLength = 2, kCollect = 3, kEnd = 4 };
  State state_ = kWaitStart;
  int expected_ = 0;
  int count_ = 0;
  uint8_t bytes_[zelproto::kParseBufferBytes] = {};
};

// Writes the marks and LEN around a frame whose command code is at offset 2 and payload at 3.
// Returns the wire length LEN + 3, or 0 for a null buffer, LEN 0 or a frame too long to send.
int MakeFrame(uint8_t* frame, int len);
