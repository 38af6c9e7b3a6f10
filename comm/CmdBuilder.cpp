/*
 * Turns typed arguments into wire frames for the central unit, one function per command. Each
 * builder checks its arguments, then chains the fields into a Payload, which stores them behind
 * the command byte and lets MakeFrame complete the frame. A result of 0 means there is nothing to
 * send, whether an argument was refused, the frame pointer was null or the content was too long.
 * The functions share no state, so the caller's buffer is the only thing written. Field order in a
 * chain is the order on the wire.
 */
#include "comm/CmdBuilder.h"

#include <cstring>

#include "comm/Protocol.h"

namespace zelcmd {
namespace {

// Collects command and payload at offset 2 and frames them.
class Payload {
 public:
  // A null frame is tolerated throughout: nothing is stored, and Done returns 0.
  Payload(uint8_t* frame, uint8_t command) : frame_(frame) {
    if (frame_) frame_[2] = command;
  }
  // The position advances even when the byte no longer fits, so Done can recognise an overlong
  // payload instead of framing a truncated one.
  Payload& U8(uint8_t v) {
    if (frame_ && pos_ < zelproto::kMaxFrameBytes - 1) frame_[pos_] = v;
    ++pos_;
    return *this;
  }
  // Low byte first: 0x0201 is stored as 0x01, 0x02.
  Payload& U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }
  // A null source yields n zero bytes; BuildWorkMode relies on this for omitted parameters.
  Payload& Bytes(const uint8_t* p, int n) {
    for (int i = 0; i < n; ++i) U8(p ? p[i] : 0);
    return *this;
  }
  // Reads four characters unchecked, so ValidType must have accepted the code first.
  Payload& Type(const char* code) {
    for (int i = 0; i < 4; ++i) U8(uint8_t(code[i]));
    return *this;
  }
  Payload& OnOff(bool on) { return U8(on ? zelproto::kOn : zelproto::kOff); }
  // The length passed on counts the command byte plus the payload: with no payload pos_ is 3 and
  // the length is 1. One byte behind the payload must still fit in the buffer, which limits the
  // payload to 56 bytes.
  int Done() {
    return (frame_ && pos_ + 1 <= zelproto::kMaxFrameBytes) ? MakeFrame(frame_, pos_ - 2) : 0;
  }

 private:
  uint8_t* frame_;
  // Offsets 0 and 1 are left to MakeFrame and offset 2 holds the command, so the payload starts at
  // 3.
  int pos_ = 3;
};

// The code must be zero-terminated for strlen. CameraTypeDesc::TypeCode meets this because zero
// bytes follow its four characters. Longer strings pass, but only their first four characters are
// sent.
bool ValidType(const char* code) { return code && std::strlen(code) >= 4; }

}  // namespace

int BuildLinkCheck(uint8_t* frame) { return Payload(frame, zelproto::kCmdLinkCheck).Done(); }

int BuildShutdownNotice(uint8_t* frame, uint8_t value) {
  return Payload(frame, zelproto::kCmdShutdownNotice)
      .Bytes(zelproto::kShutdownGuard, 2)
      .U8(value)
      .Done();
}

int BuildFetchEvents(uint8_t* frame) { return Payload(frame, zelproto::kCmdFetchEvents).Done(); }

// The camera bytes are passed through unchecked, since their meaning depends on the camera type;
// only their number is limited.
int BuildCameraMove(uint8_t* frame, const char* typeCode, const uint8_t* cameraBytes, int count) {
  if (!ValidType(typeCode) || !cameraBytes || count < 1 || count > 8) return 0;
  return Payload(frame, zelproto::kCmdCameraMove).Type(typeCode).Bytes(cameraBytes, count).Done();
}

int BuildCameraMove(uint8_t* frame, const char* typeCode, uint8_t cameraAddress, uint8_t speed,
                    uint8_t action) {
  const uint8_t bytes[3] = {cameraAddress, speed, action};
  return BuildCameraMove(frame, typeCode, bytes, 3);
}

// Six bytes are read from each password whatever its text length, so shorter ones must be padded
// by the caller.
int BuildChangePassword(uint8_t* frame, uint8_t kind, const uint8_t oldPassword[6],
                        const uint8_t newPassword[6]) {
  if (kind > 2 || !oldPassword || !newPassword) return 0;
  return Payload(frame, zelproto::kCmdChangePassword)
      .U8(kind)
      .Bytes(oldPassword, 6)
      .Bytes(newPassword, 6)
      .Done();
}

int BuildUnitAttribute(uint8_t* frame, uint16_t address, uint8_t value) {
  // Address 0 is refused here, unlike in most builders that take an address, so this command
  // cannot be aimed at all units at once.
  if (address < 1 || address > kMaxSeatAddress) return 0;
  if (value != kAttrAllowSpeak && value != kAttrForbidSpeak && value != kAttrVipOn &&
      value != kAttrVipOff) {
    return 0;
  }
  return Payload(frame, zelproto::kCmdUnitAttribute).U16(address).U8(value).Done();
}

int BuildStorePreset(uint8_t* frame, const char* typeCode, uint8_t cameraAddress, uint16_t address,
                     uint8_t videoOutput, uint8_t version) {
  if (!ValidType(typeCode) || address > kMaxSeatAddress) return 0;
  Payload p(frame, zelproto::kCmdStorePreset);
  p.Type(typeCode).U8(cameraAddress).U16(address);
  // The frame length depends on the version: the payload is 7 bytes at version 18 and 8 at version
  // 19.
  if (version >= kVersionWithVideoOutput) p.U8(videoOutput);
  return p.Done();
}

int BuildReadBothLists(uint8_t* frame) {
  return Payload(frame, zelproto::kCmdReadBothLists).Done();
}
int BuildReadOpenMics(uint8_t* frame) { return Payload(frame, zelproto::kCmdReadOpenMics).Done(); }
int BuildReadSpeakRequests(uint8_t* frame) {
  return Payload(frame, zelproto::kCmdReadSpeakRequests).Done();
}

// Each field is checked by itself; whether the day exists in that month is up to the caller, and
// the year is not checked. A fixed zero byte sits between day and hour and must stay for the later
// fields to keep their places.
int BuildSetClock(uint8_t* frame, uint16_t year, uint8_t month, uint8_t day, uint8_t hour,
                  uint8_t minute, uint8_t second) {
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) {
    return 0;
  }
  return Payload(frame, zelproto::kCmdSetClock)
      .U16(year)
      .U8(month)
      .U8(day)
      .U8(0)
      .U8(hour)
      .U8(minute)
      .U8(second)
      .Done();
}

int BuildDisplaySetting(uint8_t* frame, uint8_t item, uint8_t value) {
  if (item < 1 || item > 2) return 0;
  return Payload(frame, zelproto::kCmdDisplaySetting).U8(item).U8(value).Done();
}

int BuildLanguage(uint8_t* frame, uint8_t index) {
  return Payload(frame, zelproto::kCmdLanguage).U8(index).Done();
}

int BuildVolume(uint8_t* frame, uint8_t channel, uint8_t value) {
  if (channel > 7) return 0;
  return Payload(frame, zelproto::kCmdVolume).U8(channel).U8(value).Done();
}

int BuildUnitParam(uint8_t* frame, uint16_t address, uint8_t fieldMask, uint16_t value) {
  if (address > kMaxSeatAddress) return 0;
  // Exactly one known field per frame.
  if (fieldMask == 0 || (fieldMask & 0x80) || (fieldMask & (fieldMask - 1))) return 0;
  Payload p(frame, zelproto::kCmdUnitParam);
  p.U16(address).U8(fieldMask);
  if (fieldMask == kParamAutoOffTime || fieldMask == kParamTimedOffTime) {
    p.U16(value);
  } else {
    // Refused rather than cut down, as 300 would otherwise go out as 44. The frame buffer has
    // already been partly written by then, so its contents mean nothing after a 0.
    if (value > 0xFF) return 0;
    p.U8(uint8_t(value));
  }
  return p.Done();
}

int BuildNetIdentity(uint8_t* frame, uint8_t sub, const uint8_t* data, int len) {
  // Indexed by NetIdentityItem, so the order must follow that enum. The length has to match
  // exactly; a 4-byte value for kNetMac is refused.
  static const int kSizes[8] = {4, 4, 4, 4, 6, 2, 1, 1};
  if (sub > 7 || !data || len != kSizes[sub]) return 0;
  return Payload(frame, zelproto::kCmdNetIdentity).U8(sub).Bytes(data, len).Done();
}

int BuildNetIdentityPort(uint8_t* frame, uint16_t port) {
  const uint8_t bytes[2] = {uint8_t(port), uint8_t(port >> 8)};
  return BuildNetIdentity(frame, kNetUdpPort, bytes, 2);
}

// Limited to the two items whose data is a single on/off byte.
int BuildNetIdentitySwitch(uint8_t* frame, uint8_t sub, bool on) {
  if (sub != kNetDhcp && sub != kNetAutoDns) return 0;
  const uint8_t value = on ? zelproto::kOn : zelproto::kOff;
  return BuildNetIdentity(frame, sub, &value, 1);
}

// Accepts addresses up to 528, so interpreter units are included here, where the seat commands
// stop at 512.
int BuildUnitSetting(uint8_t* frame, uint16_t address, uint8_t item, uint8_t value) {
  if (address > kMaxUnitAddress || item > 10) return 0;
  return Payload(frame, zelproto::kCmdUnitSetting).U16(address).U8(item).U8(value).Done();
}

int BuildCameraComm(uint8_t* frame, const char* typeCode, uint8_t setting) {
  if (!ValidType(typeCode)) return 0;
  return Payload(frame, zelproto::kCmdCameraComm).Type(typeCode).U8(setting).Done();
}

int BuildCameraBaud(uint8_t* frame, const char* typeCode, uint16_t baudSetting) {
  if (!ValidType(typeCode)) return 0;
  return Payload(frame, zelproto::kCmdCameraBaud).Type(typeCode).U16(baudSetting).Done();
}

int BuildStatusPoll(uint8_t* frame) { return Payload(frame, zelproto::kCmdStatusPoll).Done(); }

int BuildNetLogin(uint8_t* frame, const uint8_t password[6]) {
  if (!password) return 0;
  return Payload(frame, zelproto::kCmdNetLogin).U8(0x02).Bytes(password, 6).Done();
}

namespace {
// The sum is formed as int, so a high 16-bit offset cannot wrap round and pass. Offset 5032 with
// 40 bytes ends exactly at 5072 and is accepted; 5033 with 40 is refused.
int BuildBlockRead(uint8_t* frame, uint8_t command, uint16_t offset, uint8_t count) {
  if (count < 1 || count > zelproto::kBlockReadBytes ||
      int(offset) + count > zelproto::kCenterBlockBytes) {
    return 0;
  }
  return Payload(frame, command).U16(offset).U8(count).Done();
}
}  // namespace

int BuildReadCenterBlock(uint8_t* frame, uint16_t offset, uint8_t count) {
  return BuildBlockRead(frame, zelproto::kCmdReadCenterBlock, offset, count);
}

int BuildReadStateBlock(uint8_t* frame, uint16_t offset, uint8_t count) {
  return BuildBlockRead(frame, zelproto::kCmdReadStateBlock, offset, count);
}

// Applies the same limits as the block reads, and data must hold count bytes. The largest payload
// is 2 + 1 + 40 = 43 bytes, well within the frame.
int BuildWriteCenterBlock(uint8_t* frame, uint16_t offset, const uint8_t* data, uint8_t count) {
  if (!data || count < 1 || count > zelproto::kBlockReadBytes ||
      int(offset) + count > zelproto::kCenterBlockBytes) {
    return 0;
  }
  return Payload(frame, zelproto::kCmdWriteCenterBlock)
      .U16(offset)
      .U8(count)
      .Bytes(data, count)
      .Done();
}

int BuildAddressEndPoll(uint8_t* frame) {
  return Payload(frame, zelproto::kCmdAddressEndPoll).Done();
}

// The switch byte comes before the address here, while BuildActivateUnit sends the address first.
int BuildOpenMic(uint8_t* frame, bool on, uint16_t address) {
  if (address > kMaxUnitAddress) return 0;
  return Payload(frame, zelproto::kCmdOpenMic).OnOff(on).U16(address).Done();
}

int BuildTimeFormat(uint8_t* frame, uint8_t index) {
  if (index > 1) return 0;
  return Payload(frame, zelproto::kCmdTimeFormat).U8(index).Done();
}

int BuildDateFormat(uint8_t* frame, uint8_t index) {
  if (index > 2) return 0;
  return Payload(frame, zelproto::kCmdDateFormat).U8(index).Done();
}

int BuildTimeServer(uint8_t* frame, const uint8_t ip[4]) {
  if (!ip) return 0;
  return Payload(frame, zelproto::kCmdTimeServer).Bytes(ip, 4).Done();
}

int BuildQueueNotice(uint8_t* frame, bool on) {
  return Payload(frame, zelproto::kCmdQueueNotice).OnOff(on).Done();
}

int BuildNoticeChannel(uint8_t* frame, uint8_t channel) {
  return Payload(frame, zelproto::kCmdNoticeChannel).U8(channel).Done();
}

// Group 0 is refused and a zero byte follows the group number; BuildStoreGroup has neither rule.
int BuildLoadGroup(uint8_t* frame, uint8_t group) {
  if (group == 0) return 0;
  return Payload(frame, zelproto::kCmdLoadGroup).U8(group).U8(0).Done();
}

int BuildStoreGroup(uint8_t* frame, uint8_t group) {
  return Payload(frame, zelproto::kCmdStoreGroup).U8(group).Done();
}

int BuildAutoTimeUpdate(uint8_t* frame, bool on) {
  return Payload(frame, zelproto::kCmdAutoTimeUpdate).OnOff(on).Done();
}

// The two guard bytes must precede the address, as in BuildClearPreset; the two frames differ only
// in their command byte.
int BuildGotoPreset(uint8_t* frame, uint16_t address) {
  if (address > kMaxSeatAddress) return 0;
  return Payload(frame, zelproto::kCmdGotoPreset)
      .Bytes(zelproto::kPresetGuard, 2)
      .U16(address)
      .Done();
}

int BuildClearPreset(uint8_t* frame, uint16_t address) {
  if (address > kMaxSeatAddress) return 0;
  return Payload(frame, zelproto::kCmdClearPreset)
      .Bytes(zelproto::kPresetGuard, 2)
      .U16(address)
      .Done();
}

// A non-null params must hold eight bytes, because all eight are sent whatever the mode.
int BuildWorkMode(uint8_t* frame, uint8_t mode, const uint8_t params[8]) {
  if (mode > kMaxWorkMode) return 0;
  return Payload(frame, zelproto::kCmdWorkMode).U8(mode).Bytes(params, 8).Done();
}

// Expects the index counted from the type's lowest address, not the camera address itself; the
// subtraction is the caller's task and the result is not checked.
int BuildSelectCamera(uint8_t* frame, uint8_t cameraIndex, uint8_t videoOutput, uint8_t version) {
  Payload p(frame, zelproto::kCmdSelectCamera);
  p.U8(cameraIndex);
  if (version >= kVersionWithVideoOutput) p.U8(videoOutput);
  return p.Done();
}

int BuildChairmanPriority(uint8_t* frame, bool on) {
  return Payload(frame, zelproto::kCmdChairmanPriority).OnOff(on).Done();
}

int BuildCameraMaxAddress(uint8_t* frame, const char* typeCode, uint8_t highest) {
  if (!ValidType(typeCode)) return 0;
  return Payload(frame, zelproto::kCmdCameraMaxAddress).Type(typeCode).U8(highest).Done();
}

int BuildCameraMaxPreset(uint8_t* frame, const char* typeCode, uint8_t highest) {
  if (!ValidType(typeCode)) return 0;
  return Payload(frame, zelproto::kCmdCameraMaxPreset).Type(typeCode).U8(highest).Done();
}

int BuildStoreUnitCounts(uint8_t* frame, uint16_t delegates, uint8_t chairmen, uint8_t third) {
  return Payload(frame, zelproto::kCmdStoreUnitCounts).U16(delegates).U8(chairmen).U8(third).Done();
}

int BuildReadUnitCounts(uint8_t* frame) {
  return Payload(frame, zelproto::kCmdReadUnitCounts).Done();
}

int BuildActivateUnit(uint8_t* frame, uint16_t address, bool on) {
  if (address > kMaxUnitAddress) return 0;
  return Payload(frame, zelproto::kCmdActivateUnit).U16(address).OnOff(on).Done();
}

int BuildReadSignEntries(uint8_t* frame, uint16_t startIndex) {
  return Payload(frame, zelproto::kCmdReadSignEntries).U16(startIndex).Done();
}

int BuildSendSignedUnits(uint8_t* frame, uint16_t startIndex, const uint16_t* addresses, int n) {
  if (!addresses || n < 1 || n > kMaxSignedUnitsPerFrame) return 0;
  Payload p(frame, zelproto::kCmdSendSignedUnits);
  // The length byte counts bytes, not units: three addresses give 6, and the maximum of 20 gives
  // 40.
  p.U16(startIndex).U8(uint8_t(2 * n));
  for (int i = 0; i < n; ++i) p.U16(addresses[i]);
  return p.Done();
}

int BuildReadVoteEntries(uint8_t* frame, uint16_t startIndex) {
  return Payload(frame, zelproto::kCmdReadVoteEntries).U16(startIndex).Done();
}

int BuildExpectedUnits(uint8_t* frame, uint16_t firstBit, uint8_t bitCount, uint8_t flag,
                       const uint8_t* bitmap) {
  if (bitCount < 1 || flag > 1 || !bitmap) return 0;
  // Rounds up to whole bytes: 8 bits need 1 byte, 9 need 2, and 255 need 32. The bitmap must hold
  // that many, and unused bits of the last byte are sent as they are.
  const int bytes = (bitCount + 7) / 8;
  return Payload(frame, zelproto::kCmdExpectedUnits)
      .U16(firstBit)
      .U8(bitCount)
      .U8(flag)
      .Bytes(bitmap, bytes)
      .Done();
}

// The index goes out unchecked, so the caller must keep it within what the central unit knows.
int BuildSerialBaud(uint8_t* frame, uint8_t index) {
  return Payload(frame, zelproto::kCmdSerialBaud).U8(index).Done();
}

}  // namespace zelcmd
