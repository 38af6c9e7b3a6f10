#pragma once
// The central unit's 5072-byte blocks moved slice by slice: writing the parameter block with
// 0x40 and reading parts of either block with 0x3F / 0x41. Runs on any thread: it only sends
// through the given function (IMainFrame::SendChecked) and reports progress.
#include <cstdint>
#include <functional>

namespace devcfg {

// Sends a frame, waits and checks the reply: its length (reply copied when given), else 0.
using SendFn = std::function<int(const uint8_t* frame, int len, uint8_t* reply)>;
// Progress on the scale 0..200.
using ProgressFn = std::function<void(int value)>;

constexpr int kBlockBytes = 5072;
constexpr int kSliceBytes = 40;
constexpr int kWriteSlices = 127;  // 126 of 40 bytes, one of 32
constexpr int kProgressScale = 200;

struct WriteResult {
  int result = 0;         // 0 written, 1 a slice was refused or unanswered, 2 a slice not built
  int slicesWritten = 0;  // slices the central unit accepted, from offset 0
  int BytesWritten() const;
};

// Writes the parameter block: progress 1 first, count x 200 / 127 after each slice, 199 at the
// end. Stops at the first slice that fails.
WriteResult WriteCenterBlock(const SendFn& send, const uint8_t block[kBlockBytes],
                             const ProgressFn& progress);

// Reads `count` bytes from `offset` of the block behind `command` (0x3F parameters, 0x41 live
// state) in blocks of 40 bytes; `out` receives them. `onBlock` (optional) after each block.
// False at the first block not answered in full; `out` then holds the blocks read before it.
bool ReadBlock(const SendFn& send, uint8_t command, int offset, int count, uint8_t* out,
               const std::function<void()>& onBlock = {});

}  // namespace devcfg
