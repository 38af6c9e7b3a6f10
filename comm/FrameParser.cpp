/*
 * Consumes the stream one byte at a time through four states. LEN, not the end mark, decides where
 * the body stops, so mark values may occur inside the data. MakeFrame adds the same framing to
 * outgoing data.
 */
#include "comm/FrameParser.h"

#include <cstring>

int CFrameParser::ParseByte(uint8_t* out, uint8_t byte) {
  switch (state_) {
    case kWaitStart:
      if (byte == zelproto::kFrameStart) state_ = kLength;
      return 0;
    case kLength:
      // LEN counts the command byte, so 0 cannot be a frame.
      if (byte == 0 || byte > zelproto::kMaxRecvLen) {
        state_ = kWaitStart;
        return 0;
      }
      expected_ = byte;
      count_ = 0;
      state_ = kCollect;
      return 0;
    case kCollect:
      // Index 0 is left free for LEN; with LEN at most 43 the last index is 43, inside the 44-byte
      // buffer.
      bytes_[1 + count_++] = byte;
      if (count_ == expected_) state_ = kEnd;
      return 0;
    case kEnd:
      state_ = kWaitStart;
      if (byte != zelproto::kFrameEnd || !out) return 0;
      out[0] = uint8_t(expected_);
      std::memcpy(out + 1, bytes_ + 1, size_t(expected_));
      return expected_ + 1;
  }
  state_ = kWaitStart;
  return 0;
}

int MakeFrame(uint8_t* frame, int len) {
  if (!frame || len <= 0 || len + 3 > zelproto::kMaxFrameBytes) return 0;
  frame[0] = zelproto::kFrameStart;
  frame[1] = uint8_t(len);
  frame[len + 2] = zelproto::kFrameEnd;
  return len + 3;
}
