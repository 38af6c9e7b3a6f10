#pragma once
// Wire constants of the central-unit protocol, shared by the program and the emulator.
#include <cstddef>
#include <cstdint>

namespace zelproto {

constexpr uint8_t kFrameStart = 0xE1;  // first byte of every frame
constexpr uint8_t kFrameEnd = 0x1E;    // last byte of every frame
constexpr int kMaxRecvLen = 43;        // a received frame with a larger LEN is dropped
constexpr int kMaxFrameBytes = 60;     // no frame longer than this is ever sent
constexpr int kParseBufferBytes = 44;  // LEN byte + up to 43 bytes

// Command codes (frame byte 2). Replies carry the code of the command they answer; 0x17 is the
// one frame the central unit sends unasked.
enum Command : uint8_t {
  kCmdLinkCheck = 0x04,
  kCmdShutdownNotice = 0x05,
  kCmdFetchEvents = 0x07,
  kCmdCameraMove = 0x08,
  kCmdChangePassword = 0x0A,
  kCmdUnitAttribute = 0x0D,
  kCmdStorePreset = 0x0E,
  kCmdReadBothLists = 0x11,
  kCmdReadOpenMics = 0x12,       // list A
  kCmdReadSpeakRequests = 0x13,  // list B
  kCmdEventsWaiting = 0x17,      // unsolicited
  kCmdSetClock = 0x1D,
  kCmdDisplaySetting = 0x1E,
  kCmdLanguage = 0x1F,
  kCmdVolume = 0x21,
  kCmdUnitParam = 0x27,
  kCmdNetIdentity = 0x2D,
  kCmdUnitSetting = 0x32,
  kCmdCameraComm = 0x37,
  kCmdCameraBaud = 0x39,
  kCmdStatusPoll = 0x3B,
  kCmdNetLogin = 0x3C,
  kCmdReadCenterBlock = 0x3F,
  kCmdWriteCenterBlock = 0x40,
  kCmdReadStateBlock = 0x41,
  kCmdAddressEndPoll = 0x44,
  kCmdOpenMic = 0x45,
  kCmdTimeFormat = 0x46,
  kCmdDateFormat = 0x47,
  kCmdTimeServer = 0x4C,
  kCmdQueueNotice = 0x4E,
  kCmdNoticeChannel = 0x50,
  kCmdLoadGroup = 0x52,
  kCmdStoreGroup = 0x53,
  kCmdAutoTimeUpdate = 0x55,
  kCmdGotoPreset = 0x58,
  kCmdClearPreset = 0x59,
  kCmdWorkMode = 0x5A,
  kCmdSelectCamera = 0x5C,
  kCmdChairmanPriority = 0x5D,
  kCmdCameraMaxAddress = 0x5F,
  kCmdCameraMaxPreset = 0x61,
  kCmdStoreUnitCounts = 0x63,
  kCmdReadUnitCounts = 0x64,
  kCmdActivateUnit = 0x66,
  kCmdReadSignEntries = 0x68,
  kCmdSendSignedUnits = 0x69,
  kCmdReadVoteEntries = 0x6A,
  kCmdExpectedUnits = 0x6E,
  kCmdSerialBaud = 0x6F,
};

constexpr uint8_t kHighestWorkMode = 12;  // command 0x5A refuses higher modes

// Values of command 0x0D (a unit's attribute).
constexpr uint8_t kAttrAllowSpeak = 0xA5;
constexpr uint8_t kAttrForbidSpeak = 0x5A;
constexpr uint8_t kAttrVipOn = 0x99;
constexpr uint8_t kAttrVipOff = 0x66;

constexpr uint8_t kOn = 0xAA;  // on/off values inside commands
constexpr uint8_t kOff = 0x55;
constexpr uint8_t kStatusErrorMask = 0x7F;  // status bits 0-6: error code, 0 = accepted
constexpr uint8_t kStatusFlag = 0x80;       // status bit 7: per-command flag (0x3B: events waiting)

// Guard bytes that the central unit expects in front of the data of some commands.
constexpr uint8_t kShutdownGuard[2] = {0x5A, 0xC3};  // command 0x05
constexpr uint8_t kPresetGuard[2] = {0xA7, 0x3D};    // commands 0x58 and 0x59

constexpr int kCenterBlockBytes = 5072;  // _tagCenterPar and _tagNpar
constexpr int kBlockReadBytes = 40;      // block size of 0x3F / 0x41 reads and 0x40 writes

}  // namespace zelproto
