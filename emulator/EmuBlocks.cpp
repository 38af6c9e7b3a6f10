/*
 * Builds the two blocks the emulated central unit starts with. DefaultCenter fills the parameter
 * block from the configuration and fixed factory values, and also serves when a parameter group is
 * loaded that was never stored. DefaultState fills the live-state block. Both start from zeroed
 * bytes, so an offset not set here reads as 0.
 */
#include "emulator/EmuBlocks.h"

#include <algorithm>

#include "emulator/EmuCameraTypes.h"
#include "emulator/EmuCore.h"
#include "emulator/EmuLayout.h"

using namespace emulayout;

EmuBlocks::Block EmuBlocks::DefaultCenter(const EmuConfig& config) {
  Block b{};
  Set32(b, 0, kMagic);
  // Indexed by unit address, which starts at 1, so the entry for address 0 stays zero.
  for (int a = 1; a <= kMaxAddress; ++a) b[kUnitConfigFlags + a] = kDefaultUnitFlags;
  b[kVolumeMic] = b[kVolumePhone] = b[kVolumeThird] = 20;
  b[kUnitBrightness] = 7;
  Set16(b, kDelegateCount, static_cast<uint16_t>(config.delegates));
  b[kChairmanCount] = static_cast<uint8_t>(config.chairmen);
  b[kMainBrightness] = 4;
  b[534] = 4;
  b[kCameraType] = 2;  // Pelco-D
  b[kCameraAddress] = 1;
  b[kCameraTracking] = 1;
  b[kNotifyChannel] = 3;
  // Four bytes per camera type: communication, baud, highest preset, highest address.
  // CameraTypeSetting writes the same layout.
  for (int t = 0; t < kEmuCameraTypeCount; ++t) {
    const EmuCameraType& type = kEmuCameraTypes[t];
    b[kCameraTypeSettings + 4 * t] = type.defaultCommunication;
    b[kCameraTypeSettings + 4 * t + 1] = 0;
    b[kCameraTypeSettings + 4 * t + 2] = type.defaultHighestPreset;
    b[kCameraTypeSettings + 4 * t + 3] = type.defaultHighestAddress;
  }
  // 0xFF in the first byte of a record means no preset is stored; zero would read as camera type
  // 0.
  std::fill(b.begin() + kPresets, b.begin() + kPresets + 512 * kPresetRecordBytes, uint8_t{0xFF});
  b[kInputVolume] = 15;
  b[kOutputVolume] = 20;
  for (int i = 0; i < 6; ++i) b[kChannelVolumes + i] = 20;
  Set16(b, kUnitTotal, static_cast<uint16_t>(config.delegates + config.chairmen));
  b[4685] = b[4686] = b[4687] = 99;
  // Kept within 1 to 9, so a configured 0 becomes 1 and 12 becomes 9.
  b[kMaxOpenMics] = static_cast<uint8_t>(std::clamp(config.maxOpenMics, 1, 9));
  b[4694] = 5;
  b[4695] = 1;
  const uint8_t ip[4] = {192, 168, 1, 254}, gw[4] = {192, 168, 1, 1}, mask[4] = {255, 255, 255, 0};
  const uint8_t mac[6] = {0x00, 0x1A, 0x4B, 0x5A, 0x45, 0x4C};
  std::copy(ip, ip + 4, b.begin() + kIpAddress);
  std::copy(gw, gw + 4, b.begin() + kGateway);
  std::copy(mask, mask + 4, b.begin() + kSubnetMask);
  std::copy(gw, gw + 4, b.begin() + kDnsServer);
  std::copy(mac, mac + 6, b.begin() + kMacAddress);
  Set16(b, kUdpPort, config.udpPort >= 6000 ? config.udpPort : 6000);
  std::copy(gw, gw + 4, b.begin() + kTimeServer);
  b[kTimeZone] = 8;
  b[4753] = 3;
  return b;
}

EmuBlocks::Block EmuBlocks::DefaultState(const EmuConfig& config) {
  Block b{};
  b[kCameraTypeMask] = 0x7F;  // all seven camera types offered
  b[kModel] = config.model;
  b[kMeetingMode1Enable] = 1;
  b[kMeetingMode2Enable] = 1;
  return b;
}
