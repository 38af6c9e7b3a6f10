#pragma once
// The rules that turn the central unit's reports into a unit's live state: presence from the
// live-state block, speaking from unit list A, requesting from unit list B.
#include <cstdint>

#include "data/MeetRecords.h"

namespace unitstate {

// Both bytes of the unit's 2-byte entry in the live-state block are non-zero.
bool IsPresent(const _tagNpar& npar, int address);
bool InListA(const _tagPar& par, int address);  // microphone open
bool InListB(const _tagPar& par, int address);  // asks to speak
// Seat state of an address: 3 when present and in list B, else 4 when in list A, else 0;
// 1 when the unit is not present.
int LiveState(const _tagPar& par, const _tagNpar& npar, int address);
// The speaking-allowed bit (bit 3) is set in the unit's parameter-table byte and in its live
// flag byte.
bool AllowsSpeaking(const _tagPar& par, const _tagNpar& npar, int address);

constexpr uint8_t kSpeakAllowedBit = 0x08;

// The addresses of a list, in reported order (at most 10).
int ListA(const _tagPar& par, uint16_t* out);
int ListB(const _tagPar& par, uint16_t* out);

}  // namespace unitstate
