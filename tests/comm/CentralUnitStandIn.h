#pragma once
// What stands in for the central unit behind the HID and serial tests: the emulator's protocol
// core when it is built, else a minimal script (link check and plain acceptance).
#include <cstdint>
#include <mutex>
#include <vector>

#include "ScriptedPeer.h"

#ifdef ZEL_HAVE_EMUCORE
#include "emulator/EmuCore.h"
#endif

class CentralUnitStandIn {
 public:
  CentralUnitStandIn() {
#ifdef ZEL_HAVE_EMUCORE
    core_.SetOutput(
        [this](const uint8_t* data, size_t n) { pending_.emplace_back(data, data + n); });
#endif
  }
  // Bytes in (any chunking), wire frames out.
  std::vector<Bytes> Respond(const uint8_t* data, size_t len) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.clear();
#ifdef ZEL_HAVE_EMUCORE
    core_.Input(data, len);
#else
    for (size_t i = 0; i + 3 < len; ++i) {
      if (data[i] != 0xE1) continue;
      const uint8_t command = data[i + 2];
      pending_.push_back(command == 0x04 ? InfoReply() : Frame(command, {0x00}));
      break;
    }
#endif
    return pending_;
  }

 private:
  std::mutex mutex_;
  std::vector<Bytes> pending_;
#ifdef ZEL_HAVE_EMUCORE
  EmuCore core_;
#endif
};
