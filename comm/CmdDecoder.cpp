/*
 * Turns decoded replies from the central unit into plain structs, arrays and flags. The reply
 * decoders first pass the reply through IsReplyOf, then test the size their command needs, and
 * only then read the data, which starts at offset 2. No state is kept between calls, so they can
 * be used in any order. The data decoders do not look at the error bits of the status byte;
 * IsRefusalOf does that for status-only replies.
 */
#include "comm/CmdDecoder.h"

#include <algorithm>
#include <cstring>

#include "comm/Protocol.h"

namespace zelcmd {
namespace {
// Two-byte fields arrive low byte first: the bytes 34 12 read as 0x1234.
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
}  // namespace

bool IsReplyOf(const uint8_t* reply, int len, uint8_t command) {
  return reply && len >= 2 && len == reply[0] + 1 && reply[1] == command;
}

void CenterInfoFromRaw(const uint8_t raw[kCenterInfoBytes], CenterInfo* out) {
  std::memcpy(out->raw, raw, kCenterInfoBytes);
  out->versionA = raw[0];
  out->versionB = raw[1];
  out->version2A = raw[2];
  out->version2B = raw[3];
  std::memcpy(out->number, raw + 4, 4);
  std::memcpy(out->extra, raw + 8, 4);
  out->usedTableLength = U16(raw + 12);
  out->totalTableLength = U16(raw + 14);
  // Each byte is widened to uint32_t before its shift, because a promoted int could overflow when
  // shifted by 24.
  out->buildCount = uint32_t(raw[16]) | uint32_t(raw[17]) << 8 | uint32_t(raw[18]) << 16 |
                    uint32_t(raw[19]) << 24;
  out->buildYear = U16(raw + 20);
  out->buildMonth = raw[22];
  out->buildDay = raw[23];
  out->buildHour = raw[24];
  out->buildMinute = raw[25];
  out->buildSecond = raw[26];
  out->edition = raw[27];
}

bool DecodeCenterInfo(const uint8_t* reply, int len, CenterInfo* out) {
  if (!out || !IsReplyOf(reply, len, zelproto::kCmdLinkCheck) || len < 2 + kCenterInfoBytes)
    return false;
  CenterInfoFromRaw(reply + 2, out);
  return true;
}

int DecodeEvents(const uint8_t* reply, int len, EventRecord* out, int maxOut) {
  if (!out || maxOut <= 0 || !IsReplyOf(reply, len, zelproto::kCmdFetchEvents) || len < 7) return 0;
  // The integer division drops the trailing status byte: with len 11, (11 - 2) / 4 gives 2
  // records, at offsets 2 and 6.
  const int n = std::min((len - 2) / 4, maxOut);
  for (int i = 0; i < n; ++i) {
    const uint8_t* r = reply + 2 + 4 * i;
    out[i] = EventRecord{r[0], r[1], U16(r + 2)};
  }
  return n;
}

namespace {
// Reads count + addresses starting at data[pos]; dataEnd excludes the status byte.
bool ReadList(const uint8_t* reply, int& pos, int dataEnd, UnitList* out) {
  if (pos >= dataEnd) return false;
  const int count = reply[pos++];
  if (pos + 2 * count > dataEnd) return false;
  UnitList list;
  list.count = std::min(count, kMaxListUnits);
  for (int i = 0; i < list.count; ++i) list.address[i] = U16(reply + pos + 2 * i);
  // Moves past all announced addresses, kept or not: a count of 12 keeps 10 but advances 24 bytes,
  // so a following list is read from its own count byte.
  pos += 2 * count;
  if (out) *out = list;
  return true;
}
}  // namespace

bool DecodeUnitList(const uint8_t* reply, int len, uint8_t command, UnitList* out) {
  if (!IsReplyOf(reply, len, command) || len < 4) return false;
  int pos = 2;
  UnitList list;
  if (!ReadList(reply, pos, len - 1, &list)) return false;
  if (out) *out = list;
  return true;
}

bool DecodeBothLists(const uint8_t* reply, int len, UnitList* listA, UnitList* listB) {
  if (!IsReplyOf(reply, len, zelproto::kCmdReadBothLists) || len < 5) return false;
  int pos = 2;
  UnitList a, b;
  // pos carries over from the first list to the second. Both go into locals, so a broken second
  // list leaves *listA untouched too.
  if (!ReadList(reply, pos, len - 1, &a) || !ReadList(reply, pos, len - 1, &b)) return false;
  if (listA) *listA = a;
  if (listB) *listB = b;
  return true;
}

bool DecodeBlockRead(const uint8_t* reply, int len, uint8_t command, int blockBytes, uint8_t* out) {
  // The 3 extra bytes are LEN, command and status, so a 40-byte block needs len 43.
  if (blockBytes <= 0 || !IsReplyOf(reply, len, command) || len != blockBytes + 3) return false;
  if (out) std::memcpy(out, reply + 2, size_t(blockBytes));
  return true;
}

int DecodeSignEntries(const uint8_t* reply, int len, uint16_t* out, int maxOut) {
  if (!out || maxOut <= 0 || !IsReplyOf(reply, len, zelproto::kCmdReadSignEntries) || reply[0] < 2)
    return 0;
  // LEN also counts the command and status bytes, hence the 2: LEN 8 leaves 6 data bytes, which
  // are 3 addresses.
  const int n = std::min((reply[0] - 2) / 2, maxOut);
  for (int i = 0; i < n; ++i) out[i] = U16(reply + 2 + 2 * i);
  return n;
}

int DecodeVoteEntries(const uint8_t* reply, int len, VoteEntry* out, int maxOut) {
  if (!out || maxOut <= 0 || !IsReplyOf(reply, len, zelproto::kCmdReadVoteEntries) || reply[0] < 2)
    return 0;
  // LEN 8 leaves 6 data bytes, which are 2 entries, at offsets 2 and 5.
  const int n = std::min((reply[0] - 2) / 3, maxOut);
  for (int i = 0; i < n; ++i) {
    const uint8_t* e = reply + 2 + 3 * i;
    out[i] = VoteEntry{U16(e), e[2]};
  }
  return n;
}

bool DecodeUnitCounts(const uint8_t* reply, int len, UnitCounts* out) {
  if (!IsReplyOf(reply, len, zelproto::kCmdReadUnitCounts) || len < 7) return false;
  if (out) *out = UnitCounts{U16(reply + 2), reply[4], reply[5]};
  return true;
}

bool DecodeEndPoll(const uint8_t* reply, int len, bool* finished) {
  // A length of 4 ensures that reply[2] is data; in a 3-byte reply it would be the status.
  if (!IsReplyOf(reply, len, zelproto::kCmdAddressEndPoll) || len < 4) return false;
  if (finished) *finished = reply[2] == 0;
  return true;
}

bool IsLinkCheckReply(const uint8_t* reply, int len) {
  return IsReplyOf(reply, len, zelproto::kCmdLinkCheck) && len > 4;
}

bool DecodeStatusReply(const uint8_t* reply, int len, uint8_t command, uint8_t* status) {
  if (!IsReplyOf(reply, len, command) || len != 3) return false;
  if (status) *status = reply[2];
  return true;
}

bool IsRefusalOf(const uint8_t* reply, int len, uint8_t command) {
  uint8_t status = 0;
  // The flag bit is masked out: status 0x80 is no refusal, 0x81 is one.
  return DecodeStatusReply(reply, len, command, &status) &&
         (status & zelproto::kStatusErrorMask) != 0;
}

bool StatusPollHasEvents(const uint8_t* reply, int len) {
  return IsReplyOf(reply, len, zelproto::kCmdStatusPoll) && len == 3 &&
         reply[2] == zelproto::kStatusFlag;
}

}  // namespace zelcmd
