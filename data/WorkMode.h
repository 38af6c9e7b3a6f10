#pragma once
// The work mode: the byte of the live-state block that says what the central unit is doing.
// Set with command 0x5A; the values the central unit reports on its own (10..13) are handled like
// the ones the program starts.
#include <cstdint>

namespace zelmode {

enum WorkMode : uint8_t {
  kModeIdle = 0,
  kModeSignCard = 1,
  kModeSignKey = 2,
  kModeVoteCard = 3,
  kModeVoteKey = 4,
  kModeMeeting = 5,
  kModeMeetingTracking = 6,  // the meeting mode in which the cameras follow the speakers
  kModeAddressing = 8,       // unit address configuration
  kModeAddressClosing = 9,
  kModeSignReported = 10,
  kModeVoteReported = 11,
  kModeMeetingReported = 12,
  kModeReset = 13,  // reset to idle at the next start attempt
};

constexpr bool IsSignMode(uint8_t m) {
  return m == kModeSignCard || m == kModeSignKey || m == kModeSignReported;
}
constexpr bool IsVoteMode(uint8_t m) {
  return m == kModeVoteCard || m == kModeVoteKey || m == kModeVoteReported;
}
constexpr bool IsMeetingMode(uint8_t m) {
  return m == kModeMeeting || m == kModeMeetingTracking || m == kModeMeetingReported;
}

}  // namespace zelmode
