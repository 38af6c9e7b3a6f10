#pragma once
// Fields of the central unit's parameter block that only the device configuration edits, and
// the item numbers of the unit setting command 0x32.
#include <cstddef>
#include <cstdint>

namespace devcfg {

constexpr std::size_t kUnitLocks = 527;  // bit 0 microphone lock, bit 1 headphone lock
constexpr uint8_t kMicLockBit = 0x01;
constexpr uint8_t kPhoneLockBit = 0x02;
constexpr std::size_t kIpAddress = 4696;  // four bytes each, index 0 first
constexpr std::size_t kGateway = 4700;
constexpr std::size_t kSubnetMask = 4704;
constexpr std::size_t kDnsServer = 4708;
constexpr std::size_t kTimeServer = 4722;
constexpr std::size_t kAutoTimeUpdate = 4726;

// 0x32 items.
enum UnitItem : uint8_t {
  kItemMicVolume = 0,
  kItemPhoneVolume = 1,
  kItemThirdVolume = 2,
  kItemBacklight = 3,
  kItemBrightness = 4,
  kItemLanguage = 6,
  kItemMicLock = 7,
  kItemPhoneLock = 8,
};

// 0x1E items.
constexpr uint8_t kDisplayBacklight = 1;
constexpr uint8_t kDisplayBrightness = 2;

constexpr int kMaxVolume = 31;
constexpr int kMaxUnitBrightness = 9;
constexpr int kMaxCenterBrightness = 5;
constexpr int kPasswordBytes = 6;
constexpr int kParameterGroups = 5;
constexpr uint8_t kFactoryGroup = 255;  // the load list's first entry

// Unit addresses.
constexpr int kFirstChairman = 501;
constexpr int kMaxDelegates = 500;
constexpr int kMaxChairmen = 12;
constexpr int kLastSeatAddress = 512;

}  // namespace devcfg
