#pragma once
// What the sign-in and vote runs send to the central unit and read from the live state,
// through IMainFrame only. The senders run on the link's worker: they read only what they are
// given and never the settings blocks.
#include <cstdint>
#include <string>
#include <vector>

#include <QString>

#include "data/MeetRecords.h"
#include "data/WorkMode.h"

class IMainFrame;

namespace signvote {

// Units present now: both bytes of their live-state entry are non-zero.
int PresentUnits(const _tagNpar& npar);
// Expected count of a fresh sign-in: the fixed total, or the expected seats that have a hall
// seat and a present unit; never more than the present units.
int ExpectedSignIns(const _tagSignAgendar& item, const _tagPar& par, const _tagNpar& npar);

// The parameter bytes of a work-mode command, kept in the live-state block (the event pump
// decodes vote keys by them). On the user-interface thread, before the command is sent.
void StoreWorkParams(_tagNpar& npar, const uint8_t params[8]);
// 0x5A with a mode and its parameter bytes; true when the central unit accepted it.
bool SendWorkMode(IMainFrame& frame, uint8_t mode, const uint8_t params[8]);
// 0x5A to idle with zero parameters: the end of a sign-in or vote.
bool SendIdleMode(IMainFrame& frame);
// 0x6E: the expected-units bitmap in chunks of at most 248 bits.
bool SendExpectedUnits(IMainFrame& frame, const _tagSignAgendar& item);
// 0x69: the addresses that are expected and signed in the item's result, 20 per frame. The
// addresses are returned in out (when given).
bool SendSignedUnits(IMainFrame& frame, const _tagSignAgendar& item,
                     std::vector<uint16_t>* out = nullptr);
std::vector<uint16_t> SignedUnitsOf(const _tagSignAgendar& item);

// Countdown texts: "%02d:%02d".
QString CountdownText(int seconds);

// The central unit's version byte.
uint8_t CenterVersion(IMainFrame& frame);
constexpr uint8_t kVersionWithExpectedUnits = 20;

// Work modes of sign-in and votes.
using zelmode::IsSignMode;
using zelmode::IsVoteMode;
using zelmode::kModeIdle;
using zelmode::kModeReset;
using zelmode::kModeSignCard;
using zelmode::kModeSignKey;
using zelmode::kModeSignReported;
using zelmode::kModeVoteCard;
using zelmode::kModeVoteKey;
using zelmode::kModeVoteReported;

// The work-mode notice's lParam: old mode in bits 0-7, new mode in bits 8-15.
inline intptr_t ModeChange(uint8_t oldMode, uint8_t newMode) {
  return intptr_t(oldMode | (newMode << 8));
}

}  // namespace signvote
