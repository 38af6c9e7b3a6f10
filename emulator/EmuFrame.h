#pragma once
// Frames as the central unit sees them: a parser for what the program sends and a reply builder.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "comm/Protocol.h"

// A received command: code and payload (marks and LEN removed).
struct EmuCommand {
  uint8_t code = 0;
  std::vector<uint8_t> payload;
};

// Finds frames by their marks and length, byte by byte, across chunk boundaries. The program may
// send frames up to its 60-byte limit, so LEN up to 57 is accepted here.
class EmuFrameParser {
 public:
  static constexpr int kMaxCommandLen = zelproto::kMaxFrameBytes - 3;
  // True when byte completes a frame; the command is then in out.
  bool Feed(uint8_t byte, EmuCommand& out);
  void Reset() { state_ = State::Start; }

 private:
  enum class State { Start, Length, Collect, End };
  State state_ = State::Start;
  int len_ = 0;
  int count_ = 0;
  uint8_t buf_[kMaxCommandLen] = {};
};

// Wire frame: E1, LEN, code, data..., 1E.
std::vector<uint8_t> EmuMakeFrame(uint8_t code, const uint8_t* data, size_t len);
// Reply: the data bytes followed by the status byte.
std::vector<uint8_t> EmuMakeReply(uint8_t code, const std::vector<uint8_t>& data, uint8_t status);
