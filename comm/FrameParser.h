#pragma once
// Finds frames in a byte stream by their marks and length: E1, LEN, LEN bytes, 1E.
// A completed frame is handed on without its marks, LEN first (LEN + 1 bytes).
//
// There is no checksum, so a stray 0xE1 in front of a frame looks like a start. When a candidate
// fails (a length out of range or a wrong end mark), the search resumes at the byte after the
// 0xE1 that started it: the stray byte costs only itself, never the real frame behind it.
#include <cstdint>

#include "comm/Protocol.h"

class CFrameParser {
 public:
  // Feeds one byte. Returns 0, or the length of a completed decoded frame written to out, which
  // must hold zelproto::kParseBufferBytes (44) bytes. A failed candidate may hold more than one
  // frame: the next ones come from Drain (or from the next calls, before the new byte).
  int ParseByte(uint8_t* out, uint8_t byte);
  // A further frame completed by bytes already fed, or 0 when none is left.
  int Drain(uint8_t* out);
  // The input paused or ended (a datagram or report is over, a serial line went quiet): an
  // unfinished candidate cannot be a frame any more, so it is given up like a failed one. Call
  // until it returns 0.
  int Flush(uint8_t* out);
  // The frame just returned is nobody's (no request could take it): it may be a stray start
  // mark's candidate that happened to end on the real frame's end mark, so what followed its
  // start mark is searched again (Drain then returns what it finds). Only right after a frame.
  void Retract();
  // A candidate is open or bytes are pending: more input, or a Flush, may complete a frame.
  bool Busy() const { return state_ != kWaitStart || pendingHead_ < pendingEnd_; }
  void Reset();

 private:
  enum State { kWaitStart = 1, kLength = 2, kCollect = 3, kEnd = 4 };
  // E1, LEN, up to 43 bytes, end mark: the raw bytes of one candidate.
  static constexpr int kRawBytes = zelproto::kMaxRecvLen + 3;
  // Bytes fed but not yet looked at: a failed candidate's bytes after its 0xE1, and whatever
  // followed them.
  static constexpr int kPendingBytes = 4 * kRawBytes;

  int Step(uint8_t* out, uint8_t byte);
  void Fail(const uint8_t* byte);
  void Again(const uint8_t* bytes, int n);

  State state_ = kWaitStart;
  int expected_ = 0;
  uint8_t raw_[kRawBytes] = {};
  int rawLen_ = 0;
  int lastLen_ = 0;  // the raw length of the frame just completed, its end mark included
  uint8_t pending_[kPendingBytes] = {};
  int pendingHead_ = 0;
  int pendingEnd_ = 0;
};

// Writes the marks and LEN around a frame whose command code is at offset 2 and payload at 3.
// Returns the wire length LEN + 3, or 0 for a null buffer, LEN 0 or a frame too long to send.
int MakeFrame(uint8_t* frame, int len);
