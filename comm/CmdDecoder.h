#pragma once
// Decoders for what the program reads from the central unit. Every decoder takes a decoded
// reply (LEN, command, data..., status) and its length, checks command and size, and returns
// false / 0 for anything malformed without writing beyond its outputs.
#include <cstdint>

#include "comm/Protocol.h"

namespace zelcmd {

constexpr int kCenterInfoBytes = 28;
constexpr int kMaxListUnits = 10;  // never more than 10 kept per unit list

// Whether reply is a consistent decoded frame of the given command: len == LEN + 1 >= 2.
bool IsReplyOf(const uint8_t* reply, int len, uint8_t command);

// The 28 bytes after LEN and command of the 0x04 reply.
struct CenterInfo {
  uint8_t raw[kCenterInfoBytes];
  uint8_t versionA, versionB;  // versionB is the version byte
  uint8_t version2A, version2B;
  uint8_t number[4];
  uint8_t extra[4];
  uint16_t usedTableLength;
  uint16_t totalTableLength;
  uint32_t buildCount;
  uint16_t buildYear;
  uint8_t buildMonth, buildDay, buildHour, buildMinute, buildSecond;
  uint8_t edition;
  uint8_t VersionByte() const { return versionB; }
};
bool DecodeCenterInfo(const uint8_t* reply, int len, CenterInfo* out);
// Fills a CenterInfo from the 28 raw bytes (as kept by the main window).
void CenterInfoFromRaw(const uint8_t raw[kCenterInfoBytes], CenterInfo* out);

// 0x07: records of 4 bytes; none unless the reply is at least 7 bytes long.
struct EventRecord {
  uint8_t type;
  uint8_t value;
  uint16_t number;  // a unit address for type 12
};
enum EventType : uint8_t {
  kEventRequestsChanged = 1,
  kEventOpenMicsChanged = 2,
  kEventSignEntries = 3,
  kEventVoteEntries = 4,
  kEventBothListsChanged = 7,
  kEventUnitFlag = 12,
};
// Returns the number of records written (at most maxOut).
int DecodeEvents(const uint8_t* reply, int len, EventRecord* out, int maxOut);

struct UnitList {
  int count = 0;  // at most kMaxListUnits
  uint16_t address[kMaxListUnits] = {};
};
// 0x12 (list A) or 0x13 (list B): count, count addresses. False when the addresses the count
// announces are not all there.
bool DecodeUnitList(const uint8_t* reply, int len, uint8_t command, UnitList* out);
// 0x11: count A, A addresses, count B, B addresses.
bool DecodeBothLists(const uint8_t* reply, int len, UnitList* listA, UnitList* listB);

// 0x3F / 0x41: valid only when the reply is exactly 3 bytes longer than the block.
bool DecodeBlockRead(const uint8_t* reply, int len, uint8_t command, int blockBytes, uint8_t* out);

// 0x68: (LEN - 2) / 2 addresses. Returns how many were written (at most maxOut).
int DecodeSignEntries(const uint8_t* reply, int len, uint16_t* out, int maxOut);

// 0x6A: (LEN - 2) / 3 entries of address and key byte.
struct VoteEntry {
  uint16_t address;
  uint8_t key;
};
int DecodeVoteEntries(const uint8_t* reply, int len, VoteEntry* out, int maxOut);

// 0x64: delegate count (16-bit), chairman count, third count.
struct UnitCounts {
  uint16_t delegates = 0;
  uint8_t chairmen = 0;
  uint8_t third = 0;
};
bool DecodeUnitCounts(const uint8_t* reply, int len, UnitCounts* out);

// 0x44: *finished = data byte 0 is 0.
bool DecodeEndPoll(const uint8_t* reply, int len, bool* finished);

// 0x3B: events are waiting (reply of 3 bytes, status exactly 0x80).
bool StatusPollHasEvents(const uint8_t* reply, int len);

// 0x04: a link-check reply that carries information bytes (decoded length above 4). Shorter
// blocks than 28 bytes are taken as they come; DecodeCenterInfo wants the whole block.
bool IsLinkCheckReply(const uint8_t* reply, int len);

// A reply of the command that is its status byte alone (3 bytes); false for anything else.
bool DecodeStatusReply(const uint8_t* reply, int len, uint8_t command, uint8_t* status);
// A status-only reply of the command whose error bits are set: the central unit refused it.
bool IsRefusalOf(const uint8_t* reply, int len, uint8_t command);

}  // namespace zelcmd
