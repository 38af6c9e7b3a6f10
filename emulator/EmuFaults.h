#pragma once
// Faults the emulator injects into what it sends. Every field may be changed from any thread.
#include <atomic>
#include <cstdint>

struct EmuFaults {
  std::atomic<bool> silent{false};       // receive nothing, execute nothing, send nothing
  std::atomic<int> dropPercent{0};       // share of replies executed but not sent
  std::atomic<int> duplicatePercent{0};  // share of replies sent twice
  std::atomic<int> delayMs{0};           // every reply waits this long before it is sent
  std::atomic<int> wrongStatus{-1};      // >= 0: replaces the status byte of every reply
  std::atomic<int> garbageBytes{0};      // junk bytes (never 0xE1) in front of every reply
  std::atomic<bool> overlong{false};     // replies go out with LEN 44, which receivers drop
  std::atomic<bool> twoFrames{false};    // an event frame 0x17 follows each reply in its datagram
  std::atomic<bool> eventFirst{false};   // an event frame 0x17 precedes each reply in its datagram
  std::atomic<int> onlyCommand{-1};      // >= 0: reply faults apply to this command only
  std::atomic<bool> muteEvents{false};   // no unsolicited 0x17 frames

  void Clear() {
    silent = false;
    dropPercent = 0;
    duplicatePercent = 0;
    delayMs = 0;
    wrongStatus = -1;
    garbageBytes = 0;
    overlong = false;
    twoFrames = false;
    eventFirst = false;
    onlyCommand = -1;
    muteEvents = false;
  }
};
