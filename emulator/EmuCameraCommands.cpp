// Camera commands: manual movement, presets in the parameter block, camera selection.
#include <sstream>

#include "emulator/EmuCameraTypes.h"
#include "emulator/EmuCore.h"
#include "emulator/EmuLayout.h"

using namespace emulayout;

namespace {

// Reads a little-endian pair. The caller must have checked the payload length first.
int U16(const std::vector<uint8_t>& p, size_t offset) { return p[offset] | (p[offset + 1] << 8); }

// The upper limits come from the parameter block and not from the type table, so a limit changed
// by CameraTypeSetting applies at once. type must be a valid index.
int HighestAddress(const EmuBlocks& b, int type) {
  return b.center[kCameraTypeSettings + 4 * type + 3];
}
int HighestPreset(const EmuBlocks& b, int type) {
  return b.center[kCameraTypeSettings + 4 * type + 2];
}

bool CameraAddressOk(const EmuBlocks& b, int type, int address) {
  return address >= kEmuCameraTypes[type].lowestAddress && address <= HighestAddress(b, type);
}

}  // namespace

// Payload: four code bytes, camera address, speed, action bits. The move is only checked and
// noted; no preset or selected camera changes.
uint8_t EmuCore::CameraMove(const Data& p) {
  if (p.size() != 7) return kEmuBadLength;
  int type = EmuCameraTypeIndex(p.data());
  if (type < 0 || !CameraAddressOk(blocks_, type, p[4])) return kEmuOutOfRange;
  // A move carries its direction in the action byte; the stop frame carries action 0 and the
  // released direction in the speed byte.
  const bool stop = p[6] == 0;
  std::ostringstream s;
  s << "camera " << kEmuCameraTypes[type].code << " " << int(p[4]) << ": ";
  if (stop)
    s << "stop " << EmuCameraActionText(p[5]);
  else
    s << EmuCameraActionText(p[6]) << ", speed " << int(p[5]);
  Note(s.str());
  return kEmuOk;
}

// Payload: four code bytes, camera address, 16-bit unit address. From version 19 on an eighth byte
// is required, which may be 0 to 7.
uint8_t EmuCore::CameraSavePreset(const Data& p) {
  const size_t need = config_.version >= 19 ? 8 : 7;
  if (p.size() != need) return kEmuBadLength;
  int type = EmuCameraTypeIndex(p.data());
  int camera = p[4], a = U16(p, 5);
  // The type test has to come first, because CameraAddressOk would index the tables with -1.
  if (type < 0 || !CameraAddressOk(blocks_, type, camera) || a > 511) return kEmuOutOfRange;
  if (need == 8 && p[7] > 7) return kEmuOutOfRange;
  uint8_t* rec = blocks_.center.data() + kPresets + kPresetRecordBytes * a;
  const EmuCameraType& t = kEmuCameraTypes[type];
  rec[0] = static_cast<uint8_t>(type);
  // The whole byte: Pelco-D cameras go up to 32, beyond what five bits hold.
  rec[1] = static_cast<uint8_t>(camera);
  if (t.presetsByPosition) {
    // A made-up position that differs per unit: tilt, pan, zoom (high byte first in each pair).
    int tilt = 0x0100 + a, pan = 0x0200 + 2 * a, zoom = 0x0400;
    // Unit 5 gives tilt 0x0105, pan 0x020A and zoom 0x0400, stored as the bytes 05 01, 0A 02 and
    // 00 04.
    rec[2] = static_cast<uint8_t>(tilt & 0xFF);
    rec[3] = static_cast<uint8_t>(tilt >> 8);
    rec[4] = static_cast<uint8_t>(pan & 0xFF);
    rec[5] = static_cast<uint8_t>(pan >> 8);
    rec[6] = static_cast<uint8_t>(zoom & 0xFF);
    rec[7] = static_cast<uint8_t>(zoom >> 8);
  } else {
    // Spreads the units over the presets the camera has. With presets 1 to 128, unit 2 gets preset
    // 3 and unit 130 gets it too, since 130 % 128 is 2. A highest preset below the lowest makes
    // span zero or less; the lowest preset is used then, which also avoids a division by zero.
    int span = HighestPreset(blocks_, type) - t.lowestPreset + 1;
    rec[2] = static_cast<uint8_t>(t.lowestPreset + (span > 0 ? a % span : 0));
    // Clears what an earlier position record may have left in these bytes.
    for (int i = 3; i < 8; ++i) rec[i] = 0;
  }
  Note("camera preset stored for unit " + std::to_string(a) + ": " + kEmuCameraTypes[type].code +
       " camera " + std::to_string(camera) +
       (t.presetsByPosition ? ", position" : ", preset " + std::to_string(rec[2])));
  return kEmuOk;
}

// Clears or calls the preset of one unit, depending on code. The first two payload bytes must
// match the guard, otherwise the command is refused before the address is looked at.
uint8_t EmuCore::CameraPreset(uint8_t code, const Data& p) {
  if (p.size() != 4) return kEmuBadLength;
  if (p[0] != zelproto::kPresetGuard[0] || p[1] != zelproto::kPresetGuard[1]) return kEmuRefused;
  int a = U16(p, 2);
  if (a > kMaxAddress) return kEmuOutOfRange;
  if (a > 511) return kEmuOk;  // no record behind the last address
  uint8_t* rec = blocks_.center.data() + kPresets + kPresetRecordBytes * a;
  if (code == zelproto::kCmdClearPreset) {
    std::fill(rec, rec + kPresetRecordBytes, uint8_t{0xFF});
    Note("camera preset of unit " + std::to_string(a) + " cleared");
  } else {
    // A call for a unit without a stored preset is still accepted and remembered.
    lastCalledPreset_ = a;
    Note("camera moves to the preset of unit " + std::to_string(a) +
         (rec[0] == 0xFF ? " (none stored)" : ""));
  }
  return kEmuOk;
}

uint8_t EmuCore::CameraSelect(const Data& p) {
  const size_t need = config_.version >= 19 ? 2 : 1;
  if (p.size() != need) return kEmuBadLength;
  // The selected type is a plain byte in the block, which BlockWrite can set to any value, so it
  // is checked before it indexes the table.
  int type = blocks_.center[kCameraType];
  if (type >= kEmuCameraTypeCount) return kEmuRefused;
  // The payload counts cameras from 0, while the block keeps the real address: with a lowest
  // address of 1, a payload of 0 selects camera 1.
  int camera = kEmuCameraTypes[type].lowestAddress + p[0];
  if (!CameraAddressOk(blocks_, type, camera)) return kEmuOutOfRange;
  if (need == 2 && p[1] > 7) return kEmuOutOfRange;
  blocks_.center[kCameraAddress] = static_cast<uint8_t>(camera);
  if (need == 2) blocks_.center[kVideoOutput] = p[1];
  return kEmuOk;
}

// Changes one of the four setting bytes of a camera type. The baud command is one byte longer
// because its value is sent as 16 bits.
uint8_t EmuCore::CameraTypeSetting(uint8_t code, const Data& p) {
  const size_t need = code == zelproto::kCmdCameraBaud ? 6 : 5;
  if (p.size() != need) return kEmuBadLength;
  int type = EmuCameraTypeIndex(p.data());
  if (type < 0) return kEmuOutOfRange;
  uint8_t* settings = blocks_.center.data() + kCameraTypeSettings + 4 * type;
  const EmuCameraType& t = kEmuCameraTypes[type];
  switch (code) {
    case zelproto::kCmdCameraComm:
      if (p[4] > 2) return kEmuOutOfRange;
      settings[0] = p[4];
      break;
    case zelproto::kCmdCameraBaud:
      if (U16(p, 4) > 6) return kEmuOutOfRange;
      // The value is at most 6 here, so the low byte holds all of it.
      settings[1] = p[4];
      break;
    case zelproto::kCmdCameraMaxAddress:
      if (p[4] == 0 || p[4] < t.lowestAddress) return kEmuOutOfRange;
      settings[3] = p[4];
      break;
    default:  // kCmdCameraMaxPreset
      if (p[4] < t.lowestPreset) return kEmuOutOfRange;
      settings[2] = p[4];
      break;
  }
  return kEmuOk;
}

// At most one unit is active, with -1 for none. Address 0 switches everything off whether on or
// off was sent, and switching off a unit that isn't the active one leaves the active one alone.
uint8_t EmuCore::CameraActivate(const Data& p) {
  if (p.size() != 3) return kEmuBadLength;
  int a = U16(p, 0);
  uint8_t v = p[2];
  if (a > kMaxAddress || (v != zelproto::kOn && v != zelproto::kOff)) return kEmuOutOfRange;
  if (a == 0)
    activeUnit_ = -1;
  else if (v == zelproto::kOn)
    activeUnit_ = a;
  else if (activeUnit_ == a)
    activeUnit_ = -1;
  Note(activeUnit_ < 0 ? std::string("preset set-up: all units off")
                       : "preset set-up: only unit " + std::to_string(activeUnit_) + " active");
  return kEmuOk;
}

void EmuCore::TrackSpeaker() {
  // The central unit points the camera at the newest speaker whose preset is stored, and at
  // the overview preset (address 0) when no speaker has one.
  const auto hasPreset = [this](int a) {
    // The range test keeps addresses without a record from reading past the preset table.
    return a >= 0 && a < 512 && blocks_.center[kPresets + kPresetRecordBytes * a] != 0xFF;
  };
  const auto& speakers = hall_.ListA();
  int target = 0;
  // Walks from the back of the list, where the newest speaker stands, and stops at the first one
  // with a preset.
  for (auto it = speakers.rbegin(); it != speakers.rend(); ++it) {
    if (hasPreset(*it)) {
      target = *it;
      break;
    }
  }
  // Only a change of target moves the camera. The target is remembered even while tracking is off,
  // so switching tracking on doesn't move the camera until the target changes again.
  if (target == trackedSpeaker_) return;
  trackedSpeaker_ = target;
  const bool tracking =
      blocks_.center[kCameraTracking] != 0 || hall_.WorkMode() == zelmode::kModeMeetingTracking;
  // Target 0 was chosen without a check, so the overview preset itself may be missing.
  if (!tracking || !hasPreset(target)) return;
  lastCalledPreset_ = target;
  Note(target == 0 ? std::string("camera tracking: overview preset")
                   : "camera tracking: preset of unit " + std::to_string(target));
}

int EmuCore::LastCalledPreset() const {
  std::lock_guard lock(mutex_);
  return lastCalledPreset_;
}

int EmuCore::ActiveUnit() const {
  std::lock_guard lock(mutex_);
  return activeUnit_;
}

// Builds a one-line summary of the camera state under the lock. A type byte outside the table
// shows as "?", and only units with a stored preset are listed.
std::string EmuCore::CameraText() const {
  std::lock_guard lock(mutex_);
  const int type = blocks_.center[kCameraType];
  std::ostringstream s;
  s << "camera type " << (type < kEmuCameraTypeCount ? kEmuCameraTypes[type].code : "?")
    << ", address " << int(blocks_.center[kCameraAddress]) << ", video output "
    << int(blocks_.center[kVideoOutput]) << ", tracking "
    << (blocks_.center[kCameraTracking] ? "on" : "off") << ", presets [";
  int shown = 0;
  for (int a = 0; a < 512; ++a) {
    if (blocks_.center[kPresets + kPresetRecordBytes * a] == 0xFF) continue;
    s << (shown++ ? " " : "") << a;
  }
  s << "], last called " << lastCalledPreset_ << ", active unit " << activeUnit_;
  return s.str();
}
