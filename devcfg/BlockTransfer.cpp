/*
 * Moves a block of the central unit in slices of at most 40 bytes, each sent as one frame through
 * the caller's function. A slice must be answered before the next goes out, and the first failure
 * ends the transfer without a retry.
 */
#include "devcfg/BlockTransfer.h"

#include <algorithm>

#include "comm/CmdBuilder.h"
#include "comm/CmdDecoder.h"
#include "comm/Protocol.h"

namespace devcfg {

// The last slice is short: 127 x 40 is 5080, so the product is capped at 5072.
int WriteResult::BytesWritten() const { return std::min(slicesWritten * kSliceBytes, kBlockBytes); }

WriteResult WriteCenterBlock(const SendFn& send, const uint8_t block[kBlockBytes],
                             const ProgressFn& progress) {
  WriteResult r;
  if (progress) progress(1);
  for (int i = 0; i < kWriteSlices; ++i) {
    const int offset = i * kSliceBytes;
    // Slice 126 starts at 5040 and has 32 bytes left.
    const int count = std::min(kSliceBytes, kBlockBytes - offset);
    uint8_t frame[zelproto::kMaxFrameBytes];
    const int len =
        zelcmd::BuildWriteCenterBlock(frame, uint16_t(offset), block + offset, uint8_t(count));
    if (len == 0) {
      r.result = 2;
      return r;
    }
    if (send(frame, len, nullptr) == 0) {
      r.result = 1;
      return r;
    }
    ++r.slicesWritten;
    // Integer division: after 64 slices this reports 100.
    if (progress) progress((i + 1) * kProgressScale / kWriteSlices);
  }
  if (progress) progress(kProgressScale - 1);
  return r;
}

bool ReadBlock(const SendFn& send, uint8_t command, int offset, int count, uint8_t* out,
               const std::function<void()>& onBlock) {
  // A count of 0 sends nothing and succeeds.
  for (int done = 0; done < count;) {
    const int n = std::min(kSliceBytes, count - done);
    uint8_t frame[zelproto::kMaxFrameBytes];
    // Any command other than the parameter read is built as a state read.
    const int len = command == zelproto::kCmdReadCenterBlock
                        ? zelcmd::BuildReadCenterBlock(frame, uint16_t(offset + done), uint8_t(n))
                        : zelcmd::BuildReadStateBlock(frame, uint16_t(offset + done), uint8_t(n));
    uint8_t reply[zelproto::kParseBufferBytes] = {};
    if (len == 0) return false;
    const int got = send(frame, len, reply);
    if (got == 0 || !zelcmd::DecodeBlockRead(reply, got, command, n, out + done)) return false;
    done += n;
    if (onBlock) onBlock();
  }
  return true;
}

}  // namespace devcfg
