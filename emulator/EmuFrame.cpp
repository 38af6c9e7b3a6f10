/*
 * Splits the incoming byte stream into commands and packs outgoing data into frames. LEN counts
 * the code and the data but not the marks, so a command without payload has LEN 1.
 */
#include "emulator/EmuFrame.h"

bool EmuFrameParser::Feed(uint8_t byte, EmuCommand& out) {
  switch (state_) {
    case State::Start:
      if (byte == zelproto::kFrameStart) state_ = State::Length;
      return false;
    case State::Length:
      // Keeps buf_ from overflowing and guarantees that buf_[0], the code, was received.
      if (byte == 0 || byte > kMaxCommandLen) {
        state_ = State::Start;
        return false;
      }
      len_ = byte;
      count_ = 0;
      state_ = State::Collect;
      return false;
    case State::Collect:
      buf_[count_++] = byte;
      if (count_ == len_) state_ = State::End;
      return false;
    case State::End:
      state_ = State::Start;
      if (byte != zelproto::kFrameEnd) return false;
      out.code = buf_[0];
      out.payload.assign(buf_ + 1, buf_ + len_);
      return true;
  }
  return false;
}

std::vector<uint8_t> EmuMakeFrame(uint8_t code, const uint8_t* data, size_t len) {
  std::vector<uint8_t> f;
  f.reserve(len + 4);
  f.push_back(zelproto::kFrameStart);
  f.push_back(static_cast<uint8_t>(len + 1));
  f.push_back(code);
  if (len) f.insert(f.end(), data, data + len);
  f.push_back(zelproto::kFrameEnd);
  return f;
}

std::vector<uint8_t> EmuMakeReply(uint8_t code, const std::vector<uint8_t>& data, uint8_t status) {
  // The status travels as the last data byte and counts in LEN: two data bytes give LEN 4 and
  // seven bytes on the wire.
  std::vector<uint8_t> body(data);
  body.push_back(status);
  return EmuMakeFrame(code, body.data(), body.size());
}
