// Answers of the central unit to the program's commands (camera commands: EmuCameraCommands.cpp).
#include <algorithm>
#include <sstream>

#include "data/WorkMode.h"
#include "emulator/EmuCore.h"
#include "emulator/EmuLayout.h"

using namespace emulayout;

namespace {

// Reads two bytes, low byte first, so 0x2C 0x01 gives 300. There is no bounds check here: callers
// test the payload's length before they call it.
int U16(const std::vector<uint8_t>& p, size_t offset) { return p[offset] | (p[offset + 1] << 8); }

void Put16(std::vector<uint8_t>& d, int v) {
  d.push_back(static_cast<uint8_t>(v & 0xFF));
  d.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// 0xAA on, 0x55 off, -1 anything else.
int OnOff(uint8_t v) { return v == zelproto::kOn ? 1 : v == zelproto::kOff ? 0 : -1; }

}  // namespace

// The return value is the status of the answer, while reply bytes go into data. Simple commands
// are handled in their case; the others go to a method that gets the payload and returns the
// status itself. A length test has to come before the first access to p, because neither p[i] nor
// U16 checks its index.
uint8_t EmuCore::Dispatch(const EmuCommand& cmd, Data& data) {
  const Data& p = cmd.payload;
  auto exact = [&](size_t n) { return p.size() == n; };
  switch (cmd.code) {
    case zelproto::kCmdLinkCheck:
      return Info(data);
    case zelproto::kCmdShutdownNotice:
      if (!exact(3)) return kEmuBadLength;
      // The first two bytes must match the guard, otherwise the notice is refused. The third is
      // only written to the note.
      if (p[0] != zelproto::kShutdownGuard[0] || p[1] != zelproto::kShutdownGuard[1])
        return kEmuRefused;
      Note("program closing notice (" + std::to_string(p[2]) + ")");
      return kEmuOk;
    case zelproto::kCmdFetchEvents:
      return exact(0) ? Events(data) : kEmuBadLength;
    case zelproto::kCmdCameraMove:
      return CameraMove(p);
    case zelproto::kCmdChangePassword:
      return ChangePassword(p);
    case zelproto::kCmdUnitAttribute:
      return UnitAttribute(p);
    case zelproto::kCmdStorePreset:
      return CameraSavePreset(p);
    case zelproto::kCmdReadBothLists:
    case zelproto::kCmdReadOpenMics:
    case zelproto::kCmdReadSpeakRequests:
      return exact(0) ? Lists(cmd.code, data) : kEmuBadLength;
    case zelproto::kCmdSetClock:
      return Clock(p);
    case zelproto::kCmdDisplaySetting:
      if (!exact(2)) return kEmuBadLength;
      // The first byte picks the setting and the second is its value: 1 takes 0 to 3, 2 takes 0 to
      // 5. Both tests are in one condition, so a value too high for its setting falls through to
      // the out-of-range answer.
      if (p[0] == 1 && p[1] <= 3)
        blocks_.center[kMainBacklight] = p[1];
      else if (p[0] == 2 && p[1] <= 5)
        blocks_.center[kMainBrightness] = p[1];
      else
        return kEmuOutOfRange;
      return kEmuOk;
    case zelproto::kCmdLanguage:
      return StoreByte(p, kMainLanguage, 2);
    case zelproto::kCmdVolume:
      if (!exact(2)) return kEmuBadLength;
      if (p[0] > 7 || p[1] > 31) return kEmuOutOfRange;
      // The eight input volumes lie one after the other, so input 7 is stored at kInputVolume + 7.
      // The check above keeps the index from reaching the bytes behind them.
      blocks_.center[kInputVolume + p[0]] = p[1];
      return kEmuOk;
    case zelproto::kCmdUnitParam:
      return MeetingParameters(p);
    case zelproto::kCmdNetIdentity:
      return NetworkIdentity(p);
    case zelproto::kCmdUnitSetting:
      return UnitSetting(p);
    case zelproto::kCmdCameraComm:
    case zelproto::kCmdCameraBaud:
    case zelproto::kCmdCameraMaxAddress:
    case zelproto::kCmdCameraMaxPreset:
      return CameraTypeSetting(cmd.code, p);
    case zelproto::kCmdStatusPoll:
      if (!exact(0)) return kEmuBadLength;
      // Waiting events are announced through the status alone; the reply carries no data. The
      // events themselves are read with kCmdFetchEvents.
      return hall_.EventsPending() ? zelproto::kStatusFlag : kEmuOk;
    case zelproto::kCmdNetLogin:
      return Login(p);
    case zelproto::kCmdReadCenterBlock:
      return BlockRead(blocks_.center, p, data);
    case zelproto::kCmdWriteCenterBlock:
      return BlockWrite(p);
    case zelproto::kCmdReadStateBlock:
      return BlockRead(blocks_.state, p, data);
    case zelproto::kCmdAddressEndPoll:
      if (!exact(0)) return kEmuBadLength;
      data.push_back(hall_.EndPoll());
      // data[0] is the byte just pushed, which relies on data being empty on entry. The note needs
      // both a zero answer and a hall that is back in idle mode.
      if (data[0] == 0 && hall_.WorkMode() == zelmode::kModeIdle)
        Note("address configuration finished");
      return kEmuOk;
    case zelproto::kCmdOpenMic:
      return Microphone(p);
    case zelproto::kCmdTimeFormat:
      return StoreByte(p, kTimeFormat, 1);
    case zelproto::kCmdDateFormat:
      return StoreByte(p, kDateFormat, 2);
    case zelproto::kCmdTimeServer:
      if (!exact(4)) return kEmuBadLength;
      std::copy(p.begin(), p.end(), blocks_.center.begin() + kTimeServer);
      return kEmuOk;
    case zelproto::kCmdQueueNotice:
      return StoreOnOff(p, kQueueNotify);
    case zelproto::kCmdNoticeChannel:
      return StoreByte(p, kNotifyChannel, 3);
    case zelproto::kCmdLoadGroup:
    case zelproto::kCmdStoreGroup:
      return Groups(cmd.code, p);
    case zelproto::kCmdAutoTimeUpdate:
      return StoreOnOff(p, kAutoTimeUpdate);
    case zelproto::kCmdGotoPreset:
    case zelproto::kCmdClearPreset:
      return CameraPreset(cmd.code, p);
    case zelproto::kCmdWorkMode:
      return WorkModeCommand(p);
    case zelproto::kCmdSelectCamera:
      return CameraSelect(p);
    case zelproto::kCmdChairmanPriority:
      return StoreOnOff(p, kChairmanPriority);
    case zelproto::kCmdStoreUnitCounts:
      if (!exact(4)) return kEmuBadLength;
      // The delegates are compared as a full 16-bit number before the count is stored, so a
      // refused command leaves the old counts in place.
      if (U16(p, 0) > kMaxDelegates || p[2] > kMaxChairmen) return kEmuOutOfRange;
      hall_.StoreCounts(static_cast<uint16_t>(U16(p, 0)), p[2], p[3]);
      Note("unit counts stored: " + std::to_string(U16(p, 0)) + " delegates, " +
           std::to_string(p[2]) + " chairmen");
      return kEmuOk;
    case zelproto::kCmdReadUnitCounts:
      if (!exact(0)) return kEmuBadLength;
      Put16(data, hall_.ConfigDelegates());
      data.push_back(hall_.ConfigChairmen());
      data.push_back(hall_.ConfigThird());
      return kEmuOk;
    case zelproto::kCmdActivateUnit:
      return CameraActivate(p);
    case zelproto::kCmdReadSignEntries:
      if (!exact(2)) return kEmuBadLength;
      // The payload is the index to read from, and each entry adds two bytes to the reply. No
      // entries give an empty reply that is still kEmuOk.
      for (uint16_t a : hall_.ReadSignEntries(static_cast<size_t>(U16(p, 0)))) Put16(data, a);
      return kEmuOk;
    case zelproto::kCmdSendSignedUnits:
      return SignedUnits(p);
    case zelproto::kCmdReadVoteEntries:
      if (!exact(2)) return kEmuBadLength;
      // Vote entries take three bytes each: the address, low byte first, then the key.
      for (const EmuVoteEntry& e : hall_.ReadVoteEntries(static_cast<size_t>(U16(p, 0)))) {
        Put16(data, e.address);
        data.push_back(e.key);
      }
      return kEmuOk;
    case zelproto::kCmdExpectedUnits:
      return ExpectedUnits(p);
    case zelproto::kCmdSerialBaud:
      return StoreByte(p, kSerialBaud, 6);
    default:
      return kEmuUnknown;
  }
}

// Stores a one-byte setting in the parameter block. max is itself allowed, so a max of 2 accepts
// 0, 1 and 2; a refused value leaves the block as it was.
uint8_t EmuCore::StoreByte(const Data& p, int offset, int max) {
  if (p.size() != 1) return kEmuBadLength;
  if (p[0] > max) return kEmuOutOfRange;
  blocks_.center[offset] = p[0];
  return kEmuOk;
}

// The command sends a switch as 0xAA or 0x55, but the block keeps 1 or 0. Sending a plain 1 is
// therefore out of range, although 1 is what gets stored for on.
uint8_t EmuCore::StoreOnOff(const Data& p, int offset) {
  if (p.size() != 1) return kEmuBadLength;
  int on = OnOff(p[0]);
  if (on < 0) return kEmuOutOfRange;
  blocks_.center[offset] = static_cast<uint8_t>(on);
  return kEmuOk;
}

// The payload is not looked at, so a link check of whatever length gets the information back.
uint8_t EmuCore::Info(Data& data) {
  auto info = Information();
  data.assign(info.begin(), info.end());
  return kEmuOk;
}

uint8_t EmuCore::Events(Data& data) {
  // Each event takes four bytes: type, value and the 16-bit address. kEventsPerReply bounds the
  // request, so a longer queue needs several fetches.
  for (const EmuEvent& e : hall_.TakeEvents(EmuHall::kEventsPerReply)) {
    data.push_back(e.type);
    data.push_back(e.value);
    Put16(data, e.address);
  }
  return kEmuOk;
}

// Each list is sent as a count byte followed by two bytes per address, so a list holding 7 and 300
// becomes 2, 7, 0, 44, 1. An empty list is a single 0, which lets the reader find the second list.
uint8_t EmuCore::Lists(uint8_t code, Data& data) {
  auto put = [&](const std::vector<uint16_t>& list) {
    data.push_back(static_cast<uint8_t>(list.size()));
    for (uint16_t a : list) Put16(data, a);
  };
  // Each test names the command that leaves the list out: open microphones get only A, speak
  // requests only B, and the command for both gets A and then B.
  if (code != zelproto::kCmdReadSpeakRequests) put(hall_.ListA());
  if (code != zelproto::kCmdReadOpenMics) put(hall_.ListB());
  return kEmuOk;
}

// The payload is the password number, which must be 2 here, and six password bytes.
uint8_t EmuCore::Login(const Data& p) {
  if (p.size() != 7) return kEmuBadLength;
  if (p[0] != 2) return kEmuOutOfRange;
  bool required = passwords_[2] != std::array<uint8_t, 6>{};
  // The flag is set on every comparison, so a wrong password also ends an earlier login. A frame
  // refused for its length or number leaves the flag alone.
  loggedIn_ = !required || std::equal(p.begin() + 1, p.end(), passwords_[2].begin());
  Note(loggedIn_ ? "network login accepted" : "network login refused: wrong password");
  return loggedIn_ ? kEmuOk : kEmuRefused;
}

// The 13 bytes are the password number (0 to 2), the six old bytes and the six new ones. The old
// ones must match before anything is copied.
uint8_t EmuCore::ChangePassword(const Data& p) {
  if (p.size() != 13) return kEmuBadLength;
  if (p[0] > 2) return kEmuOutOfRange;
  auto& stored = passwords_[p[0]];
  if (!std::equal(p.begin() + 1, p.begin() + 7, stored.begin())) return kEmuRefused;
  std::copy(p.begin() + 7, p.end(), stored.begin());
  Note("password " + std::to_string(p[0]) + " changed");
  return kEmuOk;
}

uint8_t EmuCore::BlockRead(const EmuBlocks::Block& block, const Data& p, Data& data) {
  if (p.size() != 3) return kEmuBadLength;
  int offset = U16(p, 0), count = p[2];
  // A reply carries at most 41 data bytes.
  if (count == 0 || count > zelproto::kMaxRecvLen - 2 ||
      offset + count > zelproto::kCenterBlockBytes)
    return kEmuOutOfRange;
  data.assign(block.begin() + offset, block.begin() + offset + count);
  return kEmuOk;
}

uint8_t EmuCore::BlockWrite(const Data& p) {
  if (p.size() < 3) return kEmuBadLength;
  int offset = U16(p, 0), count = p[2];
  // The count in the header must agree with the bytes that follow: a count of 5 needs a payload of
  // exactly 8. The copy below takes everything after the header and relies on this.
  if (p.size() != static_cast<size_t>(3 + count)) return kEmuBadLength;
  if (count == 0 || offset + count > zelproto::kCenterBlockBytes) return kEmuOutOfRange;
  std::copy(p.begin() + 3, p.end(), blocks_.center.begin() + offset);
  hall_.ApplyMaxOpen();  // the slice may hold a new maximum of open microphones
  return kEmuOk;
}

uint8_t EmuCore::UnitAttribute(const Data& p) {
  if (p.size() != 3) return kEmuBadLength;
  int a = U16(p, 0);
  // Address 0 is refused here, unlike in Microphone, where it stands for no single unit.
  if (a < 1 || a > kMaxAddress) return kEmuOutOfRange;
  switch (p[2]) {
    case zelproto::kAttrAllowSpeak:
      hall_.SetSpeakingAllowed(a, true);
      break;
    case zelproto::kAttrForbidSpeak:
      hall_.SetSpeakingAllowed(a, false);
      break;
    case zelproto::kAttrVipOn:
      hall_.SetVip(a, true);
      break;
    case zelproto::kAttrVipOff:
      hall_.SetVip(a, false);
      break;
    default:
      return kEmuOutOfRange;
  }
  return kEmuOk;
}

uint8_t EmuCore::Microphone(const Data& p) {
  if (p.size() != 3) return kEmuBadLength;
  int on = OnOff(p[0]), a = U16(p, 1);
  if (on < 0 || a > kMaxAddress) return kEmuOutOfRange;
  // With address 0, on goes to the request queue and off is passed to the hall as a close of
  // address 0. The answer is kEmuOk whatever came of it.
  if (a == 0) {
    if (on)
      hall_.OperatorOpenQueue();
    else
      hall_.OperatorClose(0);
    return kEmuOk;
  }
  // An address within range that is no unit of the hall is out of range; kEmuRefused is kept for a
  // unit whose opening or closing the hall turned down.
  if (!hall_.IsUnit(a)) return kEmuOutOfRange;
  bool ok = on ? hall_.OperatorOpen(a) : hall_.OperatorClose(a);
  return ok ? kEmuOk : kEmuRefused;
}

// Sets up to seven parameters in one frame: an address, a mask, then the values of the set bits in
// rising order. The first pass checks and collects, the second writes.
uint8_t EmuCore::MeetingParameters(const Data& p) {
  if (p.size() < 3) return kEmuBadLength;
  int a = U16(p, 0);
  uint8_t mask = p[2];
  if (a > kMaxAddress || (mask & 0x80)) return kEmuOutOfRange;
  // Bits 0 and 1 bring two bytes each, the others one. Mask 0x05 (bits 0 and 2) therefore needs 3
  // + 2 + 1 = 6 bytes. With the length settled here, the loop below can read without further
  // checks.
  size_t need = 3;
  for (int bit = 0; bit < 7; ++bit) {
    if (mask & (1 << bit)) need += bit < 2 ? 2 : 1;
  }
  if (p.size() != need) return kEmuBadLength;
  // Check every field first so that a refused frame changes nothing.
  struct Field {
    int bit, offset, max, size;
  };
  // The rows must stay in bit order, because the values are read from the frame one after the
  // other as the rows are visited. The sizes must agree with the length computed above.
  const Field fields[] = {{0, kAutoOffTime, 999, 2},   {1, kTimedOffTime, 999, 2},
                          {2, kVoiceActivation, 1, 1}, {3, kDiscussionMode, 4, 1},
                          {4, kMaxOpenMics, 9, 1},     {5, kQueueType, 1, 1},
                          {6, kCameraTracking, 1, 1}};
  size_t at = 3;
  std::vector<std::pair<const Field*, int>> values;
  for (const Field& f : fields) {
    if (!(mask & (1 << f.bit))) continue;
    int v = f.size == 2 ? U16(p, at) : p[at];
    at += f.size;
    if (v > f.max) return kEmuOutOfRange;
    // Zero passes the test against the maximum, so the number of open microphones needs a lower
    // limit of its own.
    if (f.bit == 4 && v == 0) return kEmuOutOfRange;
    // Discussion modes 1 and 2 are accepted only while the state block enables them; 0, 3 and 4 do
    // not depend on it.
    if (f.bit == 3 && ((v == 1 && !blocks_.state[kMeetingMode1Enable]) ||
                       (v == 2 && !blocks_.state[kMeetingMode2Enable])))
      return kEmuOutOfRange;
    values.push_back({&f, v});
  }
  for (auto& [f, v] : values) {
    if (f->size == 2)
      EmuBlocks::Set16(blocks_.center, f->offset, static_cast<uint16_t>(v));
    else
      blocks_.center[f->offset] = static_cast<uint8_t>(v);
  }
  // The hall has to take over the maximum again, as bit 4 may have changed it in the block.
  hall_.ApplyMaxOpen();
  return kEmuOk;
}

// The first byte picks the item and with it the length: 0 to 3 are four-byte addresses, 4 the MAC
// address, 5 the UDP port, 6 and 7 the switches for DHCP and automatic DNS. Each branch checks
// before it writes.
uint8_t EmuCore::NetworkIdentity(const Data& p) {
  if (p.empty()) return kEmuBadLength;
  const uint8_t sub = p[0];
  static const int addressOffsets[4] = {kIpAddress, kGateway, kSubnetMask, kDnsServer};
  if (sub <= 3) {
    if (p.size() != 5) return kEmuBadLength;
    std::copy(p.begin() + 1, p.end(), blocks_.center.begin() + addressOffsets[sub]);
  } else if (sub == 4) {
    if (p.size() != 7) return kEmuBadLength;
    if (p[1] & 1) return kEmuOutOfRange;  // a multicast address cannot be a unit's own
    std::copy(p.begin() + 1, p.end(), blocks_.center.begin() + kMacAddress);
  } else if (sub == 5) {
    if (p.size() != 3) return kEmuBadLength;
    if (U16(p, 1) == 0) return kEmuOutOfRange;
    EmuBlocks::Set16(blocks_.center, kUdpPort, static_cast<uint16_t>(U16(p, 1)));
  } else if (sub == 6 || sub == 7) {
    if (p.size() != 2) return kEmuBadLength;
    int on = OnOff(p[1]);
    if (on < 0) return kEmuOutOfRange;
    blocks_.center[sub == 6 ? kDhcp : kAutoDns] = static_cast<uint8_t>(on);
  } else {
    return kEmuOutOfRange;
  }
  return kEmuOk;
}

// The address is only checked for its range. A kept value has one place in the parameter block,
// whichever unit was named.
uint8_t EmuCore::UnitSetting(const Data& p) {
  if (p.size() != 4) return kEmuBadLength;
  int a = U16(p, 0), item = p[2], v = p[3];
  // The item must be checked before it is used as an index, since both tables below have 11
  // entries.
  if (a > kMaxAddress || item > 10) return kEmuOutOfRange;
  // item: offset, highest value (-1: passed to the units, not kept here)
  static const int offsets[11] = {
      kVolumeMic, kVolumePhone,  kVolumeThird, kUnitBacklight, kUnitBrightness,
      -1,         kUnitLanguage, kUnitLocks,   kUnitLocks,     -1,
      -1};
  static const int maxima[11] = {31, 31, 31, 3, 9, 255, 2, 1, 1, 255, 255};
  if (v > maxima[item]) return kEmuOutOfRange;
  // Items 7 and 8 share one byte, as bits 1 and 2, so only the item's own bit may change. With
  // both locks set the byte is 3; item 7 with value 0 leaves 2.
  if (item == 7 || item == 8) {
    uint8_t bit = item == 7 ? 1 : 2;
    uint8_t& locks = blocks_.center[kUnitLocks];
    locks = v ? (locks | bit) : (locks & ~bit);
  } else if (offsets[item] >= 0) {
    blocks_.center[offsets[item]] = static_cast<uint8_t>(v);
  }
  return kEmuOk;
}

// The payload is the mode and exactly eight parameter bytes. The hall gets a bare pointer to them,
// so the length test is what guarantees that they are there.
uint8_t EmuCore::WorkModeCommand(const Data& p) {
  if (p.size() != 9) return kEmuBadLength;
  if (p[0] > zelproto::kHighestWorkMode) return kEmuOutOfRange;
  // The old mode must be read before the change, or the note would show the new one twice.
  uint8_t old = hall_.WorkMode();
  hall_.SetWorkMode(p[0], p.data() + 1);
  std::ostringstream s;
  s << "work mode " << int(old) << " -> " << int(p[0]) << " (parameters";
  // The conversion to int makes the stream write numbers; a uint8_t would come out as a character.
  for (size_t i = 1; i < 9; ++i) s << " " << int(p[i]);
  s << ")";
  Note(s.str());
  return kEmuOk;
}

// Takes a start index, a byte count and up to 20 addresses. All of them are checked before the
// hall is called, so one bad address drops the whole frame.
uint8_t EmuCore::SignedUnits(const Data& p) {
  if (p.size() < 3) return kEmuBadLength;
  size_t index = static_cast<size_t>(U16(p, 0));
  int bytes = p[2];
  if (bytes % 2 != 0 || bytes > 40) return kEmuOutOfRange;
  if (p.size() != static_cast<size_t>(3 + bytes)) return kEmuBadLength;
  std::vector<uint16_t> units;
  for (int i = 0; i < bytes / 2; ++i) {
    int a = U16(p, 3 + 2 * i);
    if (a < 1 || a > kMaxAddress) return kEmuOutOfRange;
    units.push_back(static_cast<uint16_t>(a));
  }
  // The slice must end within the hall's table: an index of kMaxEntries - 1 leaves room for one
  // address.
  if (index + units.size() > EmuHall::kMaxEntries) return kEmuOutOfRange;
  hall_.PresetUnits(index, units);
  return kEmuOk;
}

uint8_t EmuCore::ExpectedUnits(const Data& p) {
  if (p.size() < 4) return kEmuBadLength;
  int first = U16(p, 0), count = p[2];
  // One bit per unit, rounded up to whole bytes: 8 units need 1 byte, 9 need 2. The bits start
  // after a four-byte header.
  size_t bytes = static_cast<size_t>((count + 7) / 8);
  if (p.size() != 4 + bytes) return kEmuBadLength;
  // The range may end exactly at 512: first 500 with 12 units is accepted, with 13 it is not.
  if (first + count > 512) return kEmuOutOfRange;
  hall_.ExpectedBits(first, count, p.data() + 4);
  return kEmuOk;
}

// The clock is replaced only when every checked field is in range. The year comes low byte first,
// so 2024 arrives as 0xE8 0x07.
uint8_t EmuCore::Clock(const Data& p) {
  if (p.size() != 8) return kEmuBadLength;
  int year = U16(p, 0);
  if (year < 2000 || year > 2099 || p[2] < 1 || p[2] > 12 || p[3] < 1 || p[3] > 31 || p[5] > 23 ||
      p[6] > 59 || p[7] > 59)
    return kEmuOutOfRange;
  // The year stays as its two bytes, followed by month, day, hour, minute and second. p[4] is left
  // out, which is why the index jumps from 3 to 5.
  clock_ = {p[0], p[1], p[2], p[3], p[5], p[6], p[7]};
  return kEmuOk;
}

// Storing takes one byte and loading two, and the first is the group number in both. Group 0 is
// refused either way, leaving 1 to 255.
uint8_t EmuCore::Groups(uint8_t code, const Data& p) {
  if (code == zelproto::kCmdStoreGroup) {
    if (p.size() != 1) return kEmuBadLength;
    if (p[0] == 0) return kEmuOutOfRange;
    // The whole parameter block is copied, so later changes to the settings do not reach the
    // stored group, and storing again replaces it.
    groups_[p[0]] = blocks_.center;
    Note("parameters stored as group " + std::to_string(p[0]));
    return kEmuOk;
  }
  if (p.size() != 2) return kEmuBadLength;
  if (p[0] == 0) return kEmuOutOfRange;
  auto it = groups_.find(p[0]);
  // A group never stored loads the factory parameters.
  blocks_.center = it != groups_.end() ? it->second : EmuBlocks::DefaultCenter(config_);
  // Loading replaces the whole block, including the maximum of open microphones, so the hall must
  // apply it anew.
  hall_.ApplyMaxOpen();
  Note("parameter group " + std::to_string(p[0]) + " loaded");
  return kEmuOk;
}
