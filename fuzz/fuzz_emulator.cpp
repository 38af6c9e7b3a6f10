// The emulator's datagram input: arbitrary datagrams (with and without a logged-in peer) must
// never crash it, and everything it sends must be a well-formed frame.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "comm/Protocol.h"
#include "emulator/EmuCore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  EmuConfig config;
  if (data[0] & 1) config.netPassword = "abc";
  config.delegates = 1 + data[0] % 60;
  EmuCore core(config);
  core.SetOutput([](const uint8_t* out, size_t len) {
    if (len < 4 || out[0] != zelproto::kFrameStart || out[len - 1] != zelproto::kFrameEnd ||
        size_t(out[1]) + 3 != len || out[1] > zelproto::kMaxRecvLen) {
      std::abort();
    }
  });
  // Datagrams: a length byte and its bytes; a zero length starts a new session.
  size_t at = 1;
  while (at < size) {
    const size_t n = std::min<size_t>(data[at++], size - at);
    if (n == 0) {
      core.ResetSession();
      continue;
    }
    core.Input(data + at, n);
    at += n;
  }
  core.StatusText();
  return 0;
}
