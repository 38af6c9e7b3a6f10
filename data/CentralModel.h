#pragma once
// What the central unit's model byte (live-state block, NparOffsets::kModel, read at every login)
// allows: sign-in and voting, interpreter units, camera control.
#include <cstdint>

#include "data/MeetRecords.h"

namespace zelmodel {

enum CentralModel : uint8_t {
  kModelDiscussion = 0,         // discussion with cameras, no sign-in or voting
  kModelWithoutCameras = 1,     // discussion only
  kModelWithInterpreters = 2,   // sign-in, voting and interpreter units
  kModelWithSignInAndVote = 3,  // sign-in and voting
};

constexpr bool HasSignInAndVoting(uint8_t m) {
  return m == kModelWithInterpreters || m == kModelWithSignInAndVote;
}
constexpr bool HasCameras(uint8_t m) { return m != kModelWithoutCameras; }
constexpr bool AllowsInterpreters(uint8_t m) { return m == kModelWithInterpreters; }

inline uint8_t ModelOf(const _tagNpar& npar) { return npar.U8(NparOffsets::kModel); }

}  // namespace zelmodel
