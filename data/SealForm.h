#pragma once
// The canonical byte form of a sealed result: what the seal store hashes, chains and signs.
// It is a stored format: a database sealed by one build is verified by every later one, so
// nothing here may change its bytes; a new form gets a new mark.
//
// Form (all integers little-endian; a text is a uint32 byte count and UTF-8):
//   "ZELSEAL" 0x01              8 bytes
//   uint32 seq                  the seal's place in the chain, from 1
//   uint8  kind                 1 sign-in item, 2 vote item
//   uint8  event                1 result final, 2 earlier run kept, 3 result cleared or
//                               reopened, 4 item deleted
//   text   serial               the item's serial
//   uint32 run                  1 + the earlier runs the item had when its result was made
//   int64  earlier run          the earlier-run row of event 2, else 0
//   uint32 continues            the result seal (seq) that events 2-4 carry on, else 0
//   text   sealed at            UTC "YYYY-MM-DDTHH:MM:SSZ": when the result was stored
//   text   started at           the same form, when the run's start was seen; else empty
//   uint8  state                the item's state byte when sealed
//   uint32 n, n bytes           the result (events 1 and 2; empty for 3 and 4)
//
// Sign-in result:
//   uint8 1, uint8 state, int32 mode of the run, int32 expected, int32 signed,
//   uint16 expected total, uint8 fixed expected count,
//   uint32 n + n × uint16  the units expected (addresses 1..512, ascending),
//   uint32 n + n × uint16  the units signed in (final flags, ascending).
// Vote result:
//   uint8 2, uint8 state, uint8 type, uint8 candidates, uint8 selections, uint8 named,
//   uint8 pass rule, int64 threshold in hundredths of a percent, int32 mode of the run,
//   uint16 expected, uint16 voted,
//   7 × uint32 counts: resolution agree, abstain, oppose, not voted, 0, 0, not voted;
//                      election candidates 1-5, pressed without a candidate, not voted;
//                      other types 0,
//   uint8 verdict: 0 none (not a resolution), 1 passed, 2 not passed,
//   uint8 1, uint32 n + n × (uint16 address, int32 key): a named vote's every unit with a key;
//   or uint8 0, 32 bytes: a secret vote's SHA-256 of its 512 final keys (int32 each), so no
//   unit's choice is written twice yet none can be changed unseen.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/MeetRecords.h"

namespace sealform {

enum Kind : uint8_t { kSignIn = 1, kVote = 2 };
enum Event : uint8_t { kResult = 1, kKept = 2, kCleared = 3, kRemoved = 4 };

struct Header {
  uint32_t seq = 0;
  uint8_t kind = 0;
  uint8_t event = 0;
  std::string serial;
  uint32_t run = 0;
  int64_t earlierRun = 0;
  uint32_t continues = 0;
  std::string sealedAt;
  std::string startedAt;
  uint8_t state = 0;
};

std::string ResultBytes(const _tagSignAgendar& item);
std::string ResultBytes(const _tagVoteAgendar& item);

std::string Encode(const Header& header, std::string_view result);
// False for anything that is not a whole form of this version.
bool Decode(std::string_view form, Header& header, std::string& result);

// A result's fields by name, in the form's order, as texts ("expected" → "30"); empty for
// bytes that are no result.
using Fields = std::vector<std::pair<std::string, std::string>>;
Fields Describe(std::string_view result);
// "signed: sealed 28, stored 29" for every field that differs.
std::vector<std::string> Differences(std::string_view sealed, std::string_view stored);

// The seven counts and the verdict of a vote record, as the form defines them.
struct VoteCounts {
  uint32_t slots[kVoteResultSlots] = {};
  uint8_t verdict = 0;
};
VoteCounts CountVote(const _tagVoteAgendar& item);

// UTC now as "YYYY-MM-DDTHH:MM:SSZ".
std::string UtcNow();

}  // namespace sealform
