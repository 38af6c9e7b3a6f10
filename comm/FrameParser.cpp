#include "comm/FrameParser.h"

#include <cstring>

void CFrameParser::Reset() {
  state_ = kWaitStart;
  rawLen_ = lastLen_ = 0;
  pendingHead_ = pendingEnd_ = 0;
}

int CFrameParser::ParseByte(uint8_t* out, uint8_t byte) {
  if (pendingHead_ == pendingEnd_) {
    pendingHead_ = pendingEnd_ = 0;
    const int n = Step(out, byte);
    return n > 0 ? n : Drain(out);  // a failure leaves its bytes to be looked at again
  }
  if (pendingEnd_ == kPendingBytes) {
    // Cannot happen with the bounds above (each frame takes four bytes, each call adds one);
    // the oldest bytes give way rather than memory being overrun.
    std::memmove(pending_, pending_ + pendingHead_, size_t(pendingEnd_ - pendingHead_));
    pendingEnd_ -= pendingHead_;
    pendingHead_ = 0;
    if (pendingEnd_ == kPendingBytes) ++pendingHead_;
  }
  pending_[pendingEnd_++] = byte;
  return Drain(out);
}

int CFrameParser::Drain(uint8_t* out) {
  while (pendingHead_ < pendingEnd_) {
    const int n = Step(out, pending_[pendingHead_++]);
    if (n > 0) return n;
  }
  pendingHead_ = pendingEnd_ = 0;
  return 0;
}

int CFrameParser::Flush(uint8_t* out) {
  for (;;) {
    const int n = Drain(out);
    if (n > 0) return n;
    if (state_ == kWaitStart) return 0;
    Fail(nullptr);
  }
}

void CFrameParser::Fail(const uint8_t* byte) {
  // Everything after the candidate's 0xE1, the failing byte included, is looked at again ahead
  // of the bytes still pending.
  uint8_t again[kRawBytes + 1];
  int n = 0;
  for (int i = 1; i < rawLen_; ++i) again[n++] = raw_[i];
  if (byte) again[n++] = *byte;
  Again(again, n);
}

void CFrameParser::Retract() {
  if (lastLen_ < 2) return;
  uint8_t again[kRawBytes];
  int n = 0;
  for (int i = 1; i < lastLen_ - 1; ++i) again[n++] = raw_[i];
  again[n++] = zelproto::kFrameEnd;
  lastLen_ = 0;
  Again(again, n);
}

void CFrameParser::Again(const uint8_t* again, int n) {
  const int rest = pendingEnd_ - pendingHead_;
  if (n + rest > kPendingBytes) n = kPendingBytes - rest;
  std::memmove(pending_ + n, pending_ + pendingHead_, size_t(rest));
  std::memcpy(pending_, again, size_t(n));
  pendingHead_ = 0;
  pendingEnd_ = n + rest;
  state_ = kWaitStart;
  rawLen_ = 0;
}

int CFrameParser::Step(uint8_t* out, uint8_t byte) {
  switch (state_) {
    case kWaitStart:
      lastLen_ = 0;
      if (byte == zelproto::kFrameStart) {
        raw_[0] = byte;
        rawLen_ = 1;
        state_ = kLength;
      }
      return 0;
    case kLength:
      // LEN counts the command byte, so 0 cannot be a frame.
      if (byte == 0 || byte > zelproto::kMaxRecvLen) {
        Fail(&byte);
        return 0;
      }
      expected_ = byte;
      raw_[rawLen_++] = byte;
      state_ = kCollect;
      return 0;
    case kCollect:
      raw_[rawLen_++] = byte;
      if (rawLen_ == expected_ + 2) state_ = kEnd;
      return 0;
    case kEnd:
      if (byte != zelproto::kFrameEnd) {
        Fail(&byte);
        return 0;
      }
      state_ = kWaitStart;
      lastLen_ = rawLen_ + 1;
      rawLen_ = 0;
      if (!out) return 0;
      std::memcpy(out, raw_ + 1, size_t(expected_ + 1));
      return expected_ + 1;
  }
  state_ = kWaitStart;
  rawLen_ = 0;
  return 0;
}

int MakeFrame(uint8_t* frame, int len) {
  if (!frame || len <= 0 || len + 3 > zelproto::kMaxFrameBytes) return 0;
  frame[0] = zelproto::kFrameStart;
  frame[1] = uint8_t(len);
  frame[len + 2] = zelproto::kFrameEnd;
  return len + 3;
}
