#pragma once
// One builder per command sent to the central unit. Each writes the wire frame into `frame`
// (which must hold zelproto::kMaxFrameBytes = 60 bytes) and returns the frame length, or 0 when
// an argument is out of range; 0 means nothing is to be sent.
// Addresses: delegates 1..500, chairmen 501..512, interpreters 513..528, 0 = all units.
// A camera type code is 4 ASCII characters in character order.
#include <cstdint>

#include "comm/FrameParser.h"  // MakeFrame
#include "comm/Protocol.h"

namespace zelcmd {

constexpr uint16_t kMaxUnitAddress = 528;
constexpr uint16_t kMaxSeatAddress = 512;  // delegates and chairmen
constexpr uint8_t kVersionWithVideoOutput = 19;

// 0x0D unit attribute values (shared with the emulator)
using zelproto::kAttrAllowSpeak;
using zelproto::kAttrForbidSpeak;
using zelproto::kAttrVipOff;
using zelproto::kAttrVipOn;

// 0x27 field masks (one field per frame)
constexpr uint8_t kParamAutoOffTime = 0x01;   // 16-bit
constexpr uint8_t kParamTimedOffTime = 0x02;  // 16-bit
constexpr uint8_t kParamVoiceActivation = 0x04;
constexpr uint8_t kParamDiscussionMode = 0x08;
constexpr uint8_t kParamMaxOpenMics = 0x10;
constexpr uint8_t kParamQueueType = 0x20;
constexpr uint8_t kParamAutoTracking = 0x40;

// 0x2D sub-commands
enum NetIdentityItem : uint8_t {
  kNetIp = 0,
  kNetGateway = 1,
  kNetMask = 2,
  kNetDns = 3,
  kNetMac = 4,
  kNetUdpPort = 5,
  kNetDhcp = 6,
  kNetAutoDns = 7,
};

constexpr uint8_t kMaxWorkMode = zelproto::kHighestWorkMode;
constexpr int kMaxSignedUnitsPerFrame = 20;

int BuildLinkCheck(uint8_t* frame);                           // 0x04
int BuildShutdownNotice(uint8_t* frame, uint8_t value = 20);  // 0x05 (guarded)
int BuildFetchEvents(uint8_t* frame);                         // 0x07
// 0x08: type code, then 1..8 camera bytes (camera address, speed, action for a manual move).
int BuildCameraMove(uint8_t* frame, const char* typeCode, const uint8_t* cameraBytes, int count);
int BuildCameraMove(uint8_t* frame, const char* typeCode, uint8_t cameraAddress, uint8_t speed,
                    uint8_t action);
// 0x0A: kind 0 system, 1 use, 2 network; passwords are 6 bytes each.
int BuildChangePassword(uint8_t* frame, uint8_t kind, const uint8_t oldPassword[6],
                        const uint8_t newPassword[6]);
int BuildUnitAttribute(uint8_t* frame, uint16_t address, uint8_t value);  // 0x0D, 1..512
// 0x0E: video output only when the version byte is 19 or more (one byte longer then).
int BuildStorePreset(uint8_t* frame, const char* typeCode, uint8_t cameraAddress, uint16_t address,
                     uint8_t videoOutput, uint8_t version);
int BuildReadBothLists(uint8_t* frame);      // 0x11
int BuildReadOpenMics(uint8_t* frame);       // 0x12 (list A)
int BuildReadSpeakRequests(uint8_t* frame);  // 0x13 (list B)
int BuildSetClock(uint8_t* frame, uint16_t year, uint8_t month, uint8_t day, uint8_t hour,
                  uint8_t minute, uint8_t second);                     // 0x1D
int BuildDisplaySetting(uint8_t* frame, uint8_t item, uint8_t value);  // 0x1E, item 1..2
int BuildLanguage(uint8_t* frame, uint8_t index);                      // 0x1F
int BuildVolume(uint8_t* frame, uint8_t channel, uint8_t value);       // 0x21, channel 0..7
// 0x27: address or 0 (at most 512), exactly one field bit of 0x7F, its value (16-bit fields
// for 0x01/0x02, else at most 255).
int BuildUnitParam(uint8_t* frame, uint16_t address, uint8_t fieldMask, uint16_t value);
// 0x2D: data of the sub-command's size (4, 4, 4, 4, 6, 2 (port, little-endian), 1, 1).
int BuildNetIdentity(uint8_t* frame, uint8_t sub, const uint8_t* data, int len);
int BuildNetIdentityPort(uint8_t* frame, uint16_t port);
int BuildNetIdentitySwitch(uint8_t* frame, uint8_t sub, bool on);  // DHCP / auto DNS
int BuildUnitSetting(uint8_t* frame, uint16_t address, uint8_t item, uint8_t value);  // 0x32
int BuildCameraComm(uint8_t* frame, const char* typeCode, uint8_t setting);           // 0x37
int BuildCameraBaud(uint8_t* frame, const char* typeCode, uint16_t baudSetting);      // 0x39
int BuildStatusPoll(uint8_t* frame);                                                  // 0x3B
int BuildNetLogin(uint8_t* frame, const uint8_t password[6]);  // 0x3C, kind 2
// 0x3F / 0x41: count 1..40 bytes from offset; offset + count within the 5072-byte block.
int BuildReadCenterBlock(uint8_t* frame, uint16_t offset, uint8_t count);
int BuildReadStateBlock(uint8_t* frame, uint16_t offset, uint8_t count);
// 0x40: count 1..40 bytes; refused when offset + count > 5072.
int BuildWriteCenterBlock(uint8_t* frame, uint16_t offset, const uint8_t* data, uint8_t count);
int BuildAddressEndPoll(uint8_t* frame);                      // 0x44
int BuildOpenMic(uint8_t* frame, bool on, uint16_t address);  // 0x45, 0 = all
int BuildTimeFormat(uint8_t* frame, uint8_t index);           // 0x46, 0..1
int BuildDateFormat(uint8_t* frame, uint8_t index);           // 0x47, 0..2
int BuildTimeServer(uint8_t* frame, const uint8_t ip[4]);     // 0x4C
int BuildQueueNotice(uint8_t* frame, bool on);                // 0x4E
int BuildNoticeChannel(uint8_t* frame, uint8_t channel);      // 0x50
int BuildLoadGroup(uint8_t* frame, uint8_t group);            // 0x52, non-zero
int BuildStoreGroup(uint8_t* frame, uint8_t group);           // 0x53
int BuildAutoTimeUpdate(uint8_t* frame, bool on);             // 0x55
int BuildGotoPreset(uint8_t* frame, uint16_t address);        // 0x58, 0..512
int BuildClearPreset(uint8_t* frame, uint16_t address);       // 0x59, 0..512
// 0x5A: mode 0..12 and 8 parameter bytes (null: zeros).
int BuildWorkMode(uint8_t* frame, uint8_t mode, const uint8_t params[8]);
// 0x5C: camera address minus the type's lowest; video output when version >= 19.
int BuildSelectCamera(uint8_t* frame, uint8_t cameraIndex, uint8_t videoOutput, uint8_t version);
int BuildChairmanPriority(uint8_t* frame, bool on);                                // 0x5D
int BuildCameraMaxAddress(uint8_t* frame, const char* typeCode, uint8_t highest);  // 0x5F
int BuildCameraMaxPreset(uint8_t* frame, const char* typeCode, uint8_t highest);   // 0x61
int BuildStoreUnitCounts(uint8_t* frame, uint16_t delegates, uint8_t chairmen,
                         uint8_t third);                           // 0x63
int BuildReadUnitCounts(uint8_t* frame);                           // 0x64
int BuildActivateUnit(uint8_t* frame, uint16_t address, bool on);  // 0x66, 0 = all
int BuildReadSignEntries(uint8_t* frame, uint16_t startIndex);     // 0x68
// 0x69: 1..20 addresses.
int BuildSendSignedUnits(uint8_t* frame, uint16_t startIndex, const uint16_t* addresses, int n);
int BuildReadVoteEntries(uint8_t* frame, uint16_t startIndex);  // 0x6A
// 0x6E: bitCount 1..255 bits, flag 0/1, ceil(bitCount / 8) bitmap bytes.
int BuildExpectedUnits(uint8_t* frame, uint16_t firstBit, uint8_t bitCount, uint8_t flag,
                       const uint8_t* bitmap);
int BuildSerialBaud(uint8_t* frame, uint8_t index);  // 0x6F

}  // namespace zelcmd
