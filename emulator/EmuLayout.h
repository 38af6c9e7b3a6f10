#pragma once
// Byte offsets inside the central unit's two 5072-byte blocks that the emulator reads or keeps.
#include <cstdint>

namespace emulayout {

// Parameter block (_tagCenterPar).
constexpr uint32_t kMagic = 0xA55AAA55;
constexpr int kUnitConfigFlags = 7;  // + address: configured flag byte of a unit (1..512)
constexpr int kVolumeMic = 520;
constexpr int kVolumePhone = 521;
constexpr int kVolumeThird = 522;
constexpr int kUnitBacklight = 523;
constexpr int kUnitBrightness = 524;
constexpr int kUnitLanguage = 526;
constexpr int kUnitLocks = 527;      // bit 0 microphone lock, bit 1 headphone lock
constexpr int kDelegateCount = 528;  // uint16
constexpr int kChairmanCount = 530;
constexpr int kThirdCount = 531;
constexpr int kMainBacklight = 532;
constexpr int kMainBrightness = 533;
constexpr int kPresetEditAddress = 536;  // uint16
constexpr int kCameraType = 538;
constexpr int kCameraAddress = 539;
constexpr int kCameraTracking = 540;
constexpr int kQueueNotify = 541;
constexpr int kNotifyChannel = 542;
constexpr int kVideoOutput = 543;
constexpr int kCameraTypeSettings =
    544;                       // + 4t: communication, baud, highest preset, highest address
constexpr int kPresets = 572;  // + 8a: preset record of unit address a (0..511)
constexpr int kPresetRecordBytes = 8;
constexpr int kInputVolume = 4668;
constexpr int kOutputVolume = 4669;
constexpr int kChannelVolumes = 4670;  // six bytes
constexpr int kUnitTotal = 4678;       // uint16
constexpr int kAutoOffTime = 4680;     // uint16
constexpr int kTimedOffTime = 4682;    // uint16
constexpr int kVoiceActivation = 4684;
constexpr int kDiscussionMode = 4688;
constexpr int kMaxOpenMics = 4689;
constexpr int kQueueType = 4690;
constexpr int kChairmanPriority = 4692;
constexpr int kIpAddress = 4696;
constexpr int kGateway = 4700;
constexpr int kSubnetMask = 4704;
constexpr int kDnsServer = 4708;
constexpr int kMacAddress = 4712;
constexpr int kUdpPort = 4718;  // uint16
constexpr int kDhcp = 4720;
constexpr int kAutoDns = 4721;
constexpr int kTimeServer = 4722;
constexpr int kAutoTimeUpdate = 4726;
constexpr int kTimeZone = 4727;
constexpr int kDateFormat = 4728;
constexpr int kTimeFormat = 4729;
constexpr int kMainLanguage = 4748;
constexpr int kSerialBaud = 4752;

// State block (_tagNpar).
constexpr int kPresence = 254;    // + 2a: two bytes, both non-zero = present
constexpr int kLiveFlags = 1311;  // + a: live flag byte of a unit
constexpr int kCameraTypeMask = 3919;
constexpr int kWorkMode = 5045;
constexpr int kBusy = 5046;
constexpr int kModeParams = 5048;  // eight bytes of the last work-mode command
constexpr int kModel = 5064;
constexpr int kMeetingMode1Enable = 5065;
constexpr int kMeetingMode2Enable = 5067;

// Flag bits shared by the configured and the live flag byte.
constexpr uint8_t kFlagSignIn = 0x02;
constexpr uint8_t kFlagSpeak = 0x08;
constexpr uint8_t kFlagVip = 0x10;
constexpr uint8_t kDefaultUnitFlags = 0x0F;

// Unit addresses.
constexpr int kMaxDelegates = 500;
constexpr int kFirstChairman = 501;
constexpr int kMaxChairmen = 12;
constexpr int kMaxAddress = 512;

}  // namespace emulayout
