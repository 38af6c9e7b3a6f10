// Feeds arbitrary bytes to the frame parser, chunk by chunk as the receive thread does, and every
// decoded frame (and the raw input itself) to each reply decoder.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "comm/CmdDecoder.h"
#include "comm/FrameParser.h"

namespace {
void DecodeAll(const uint8_t* r, int len) {
  using namespace zelcmd;
  CenterInfo info;
  DecodeCenterInfo(r, len, &info);
  EventRecord events[16];
  DecodeEvents(r, len, events, 16);
  UnitList a, b;
  DecodeUnitList(r, len, zelproto::kCmdReadOpenMics, &a);
  DecodeUnitList(r, len, zelproto::kCmdReadSpeakRequests, &b);
  DecodeBothLists(r, len, &a, &b);
  uint8_t block[40];
  DecodeBlockRead(r, len, zelproto::kCmdReadCenterBlock, 40, block);
  DecodeBlockRead(r, len, zelproto::kCmdReadStateBlock, 32, block);
  uint16_t sign[32];
  DecodeSignEntries(r, len, sign, 32);
  VoteEntry votes[32];
  DecodeVoteEntries(r, len, votes, 32);
  UnitCounts counts;
  DecodeUnitCounts(r, len, &counts);
  bool finished;
  DecodeEndPoll(r, len, &finished);
  StatusPollHasEvents(r, len);
  IsLinkCheckReply(r, len);
  uint8_t status;
  DecodeStatusReply(r, len, r && len > 1 ? r[1] : 0, &status);
  IsRefusalOf(r, len, r && len > 1 ? r[1] : 0);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CFrameParser parser;
  uint8_t frame[zelproto::kParseBufferBytes];
  for (size_t i = 0; i < size; ++i) {
    int n = parser.ParseByte(frame, data[i]);
    if (n > 0) {
      if (n > zelproto::kParseBufferBytes || n != frame[0] + 1) __builtin_trap();
      // Exactly-sized heap copy, so ASan sees any read past the frame.
      uint8_t* copy = new uint8_t[size_t(n)];
      std::memcpy(copy, frame, size_t(n));
      DecodeAll(copy, n);
      delete[] copy;
    }
  }
  if (size > 0 && size < 4096) {
    uint8_t* raw = new uint8_t[size];
    std::memcpy(raw, data, size);
    DecodeAll(raw, int(size));
    delete[] raw;
  }
  return 0;
}
