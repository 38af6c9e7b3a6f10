/*
 * Builds one default central-unit block and uses it in two ways: new parameter records start from
 * it, and the checks on a loaded block take replacement bytes from it. CheckPar passes the block
 * to CheckCenterPar, which either swaps a block without the magic value for the default or walks
 * kChecks row by row through ApplyCheck. Row order matters, because some special checks use fields
 * that earlier rows have already corrected. The seat functions at the end fill a new seat record
 * and form its picture names.
 */
#include "data/RecordDefaults.h"

#include <cstring>

#include "data/CameraTypeTable.h"

namespace {

namespace O = CenterParOffsets;

// Starts from a zeroed block, so a field that is not set below has the default 0, and that 0 is
// also what a kDefault row of the check table puts back.
_tagCenterPar BuildDefaultCenter() {
  _tagCenterPar c{};
  c.SetU32(O::kMagic, O::kMagicValue);
  std::memset(c.bytes + O::kUnitFlags, 15, O::kUnitFlagsEnd - O::kUnitFlags);
  c.SetU8(O::kMicVolume, 20);
  c.SetU8(O::kHeadphoneVolume, 20);
  c.SetU8(O::kThirdVolume, 20);
  c.SetU8(O::kUnitBrightness, 7);
  c.SetU8(O::kCenterBrightness, 4);
  c.SetU8(534, 4);
  // Camera: type 0 at its lowest address, tracking on, notification channel 3.
  c.SetU8(O::kCameraType, 0);
  // The type 0 entry is dereferenced without a null test, so the built-in camera table must have
  // it; the loop below needs the same for each type under kCameraTypes.
  c.SetU8(O::kCameraAddress, (*BuiltInCameraType(0))[CameraTypeField::kLowestAddress]);
  c.SetU8(O::kCameraTracking, 1);
  c.SetU8(O::kNotifyChannel, 3);
  // Each type owns four consecutive bytes, so type 2 starts 8 bytes after kCameraSettings.
  // CheckCameraSettings relies on the same byte order when it compares a loaded block with this
  // one.
  for (int t = 0; t < kCameraTypes; ++t) {
    const CameraTypeEntry& e = *BuiltInCameraType(t);
    uint8_t* s = c.bytes + O::kCameraSettings + 4 * t;
    s[0] = e[CameraTypeField::kDefaultCommunication];
    s[1] = e[CameraTypeField::kDefaultBaudRate];
    s[2] = e[CameraTypeField::kDefaultHighestPreset];
    s[3] = e[CameraTypeField::kDefaultHighestAddress];
  }
  std::memset(c.bytes + O::kPresets, 0xFF, O::kPresetsEnd - O::kPresets);
  c.SetU8(O::kInputVolume, 15);
  c.SetU8(O::kOutputVolume, 20);
  std::memset(c.bytes + O::kChannelVolumes, 20, 6);
  // A ceiling above ordinary unit counts; CheckUnitSum lowers it to the real number of units when
  // a loaded block is checked.
  c.SetU16(4678, 1000);
  c.SetU8(4685, 99);
  c.SetU8(4686, 99);
  c.SetU8(4687, 99);
  c.SetU8(O::kMaxOpenMics, 9);
  c.SetU8(4694, 5);
  c.SetU8(4695, 1);
  c.SetU16(O::kUdpPort, 6000);
  c.SetU8(O::kTimeZone, 8);
  c.SetU8(4753, 3);
  return c;
}

// One row of the check table. Rules compare the field with lo..hi; the replacement is either a
// value or the byte of the built-in block at the same offset.
enum class Rule { U8, U16, S8, Special };
// Can't be confused with a literal replacement, because those in the table are all 0 or more.
constexpr int kDefault = -1;

using SpecialCheck = void (*)(_tagCenterPar& c, const _tagCenterPar& def);

// Both lo and hi are accepted values. A Special row uses only its function: offset, lo, hi and
// replacement are not passed on, so changing them there has no effect on the check.
struct Check {
  uint16_t offset;
  Rule rule;
  int lo;
  int hi;
  int replacement;  // kDefault: the built-in block's value
  SpecialCheck special;
};

// Clears the lowest bit of the first MAC byte, which in Ethernet marks a group address; a unit's
// own address must have it 0. A first byte of 0x03 becomes 0x02.
void CheckMacBit(_tagCenterPar& c, const _tagCenterPar&) { c.bytes[O::kMac] &= 0xFE; }

// Automatic DNS is kept only together with DHCP. The row runs after the plain range check of byte
// 4721, so a value replaced there is tested here too.
void CheckAutoDnsAfterDhcp(_tagCenterPar& c, const _tagCenterPar&) {
  if (c.U8(O::kDhcp) == 0 && c.U8(O::kAutoDns) == 1) c.SetU8(O::kAutoDns, 0);
}

void CheckDiscussionMode(_tagCenterPar& c, const _tagCenterPar&) {
  const uint8_t v = c.U8(O::kDiscussionMode);
  if (v > 4 || v == 1) c.SetU8(O::kDiscussionMode, 0);
}

// Caps the field at delegates plus chairmen: with 20 delegates and 2 chairmen a stored 1000
// becomes 22. The sum is an int, so adding the counts can't wrap at 16 bits.
void CheckUnitSum(_tagCenterPar& c, const _tagCenterPar&) {
  const int sum = c.U16(O::kDelegateCount) + c.U8(O::kChairmanCount);
  if (c.U16(4678) > sum) c.SetU16(4678, uint16_t(sum));
}

// The upper limit is the neighbouring field 4694, which the row before has already brought into
// 2..5, so the default 1 fits whatever that field holds. With 4694 at 3, the values 1 to 3 stay
// and 4 becomes 1.
void Check4695(_tagCenterPar& c, const _tagCenterPar& def) {
  const uint8_t v = c.U8(4695);
  if (v < 1 || v > c.U8(4694)) c.SetU8(4695, def.U8(4695));
}

// Camera address: not below the type's lowest address, and not above the highest address the
// block stores for the type named in the low nibble of byte 580 (none above type 6).
void CheckCameraAddress(_tagCenterPar& c, const _tagCenterPar&) {
  const CameraTypeEntry* type = BuiltInCameraType(c.U8(O::kCameraType));
  const int lowest = type != nullptr ? (*type)[CameraTypeField::kLowestAddress] : 0;
  const int t = c.U8(580) & 0x0F;
  // For type 2 this reads byte 555. The camera settings row runs after this check, so the limit is
  // the byte as loaded, before any replacement there.
  const int highest = t <= 6 ? c.U8(547 + 4 * t) : 255;
  const int v = c.U8(O::kCameraAddress);
  if (v < lowest || v > highest) c.SetU8(O::kCameraAddress, uint8_t(lowest));
}

void CheckCameraSettings(_tagCenterPar& c, const _tagCenterPar& def) {
  for (int t = 0; t < kCameraTypes; ++t) {
    const size_t at = O::kCameraSettings + 4 * size_t(t);
    uint8_t* s = c.bytes + at;
    const uint8_t* d = def.bytes + at;
    if (s[0] > 2) s[0] = d[0];
    if (s[1] > 6) s[1] = d[1];
    // For the highest preset and highest address the built-in value is a minimum: with a built-in
    // 64, a stored 10 is raised to 64 while 200 stays.
    for (int i = 2; i < 4; ++i)
      if (s[i] == 0 || s[i] < d[i]) s[i] = d[i];
  }
}

// Keeps a text only if it is a run of printable ASCII followed by zeros up to the sixth byte;
// otherwise all six bytes are cleared. Six printable characters without a terminator are valid, so
// readers must stop at six.
void CheckSixCharText(_tagCenterPar& c, size_t at) {
  size_t i = 0;
  while (i < 6 && c.bytes[at + i] >= 32 && c.bytes[at + i] <= 126) ++i;
  bool ok = true;
  // Starts at the byte that ended the run, so a control or non-ASCII byte fails at once, as does a
  // character after a zero: "AB", 0, "C" is cleared.
  for (size_t j = i; j < 6; ++j)
    if (c.bytes[at + j] != 0) ok = false;
  if (!ok) std::memset(c.bytes + at, 0, 6);
}

void CheckTexts(_tagCenterPar& c, const _tagCenterPar&) {
  CheckSixCharText(c, 4730);
  CheckSixCharText(c, 4736);
}

// Covers 16 entries of 16 bytes. A first byte above 15 discards the whole entry, not just that
// byte.
void CheckTailEntries(_tagCenterPar& c, const _tagCenterPar&) {
  for (size_t at = 4816; at < 5072; at += 16)
    if (c.bytes[at] > 15) std::memset(c.bytes + at, 0, 16);
}

// The checks, in the order they run.
constexpr Check kChecks[] = {
    {522, Rule::U8, 0, 31, kDefault, nullptr},
    {521, Rule::U8, 0, 31, kDefault, nullptr},
    {520, Rule::U8, 0, 31, kDefault, nullptr},
    {526, Rule::U8, 0, 2, kDefault, nullptr},
    {524, Rule::U8, 0, 9, kDefault, nullptr},
    {523, Rule::U8, 0, 3, kDefault, nullptr},
    {4668, Rule::U8, 0, 31, kDefault, nullptr},
    {4669, Rule::U8, 0, 31, kDefault, nullptr},
    {4670, Rule::U8, 0, 31, kDefault, nullptr},
    {4671, Rule::U8, 0, 31, kDefault, nullptr},
    {4672, Rule::U8, 0, 31, kDefault, nullptr},
    {4673, Rule::U8, 0, 31, kDefault, nullptr},
    {4674, Rule::U8, 0, 31, kDefault, nullptr},
    {4675, Rule::U8, 0, 31, kDefault, nullptr},
    {4748, Rule::U8, 0, 2, 0, nullptr},
    {4749, Rule::S8, -128, 5, 0, nullptr},
    {530, Rule::U8, 0, 12, 0, nullptr},
    {528, Rule::U16, 0, 500, 0, nullptr},
    {531, Rule::U8, 0, 16, 0, nullptr},
    {534, Rule::U8, 0, 5, 4, nullptr},
    {533, Rule::U8, 0, 5, 4, nullptr},
    {532, Rule::U8, 0, 3, 0, nullptr},
    {4712, Rule::Special, 0, 0, 0, CheckMacBit},
    {4718, Rule::U16, 6000, 65534, 6000, nullptr},
    {4720, Rule::U8, 0, 1, kDefault, nullptr},
    {4721, Rule::U8, 0, 1, kDefault, nullptr},
    {4721, Rule::Special, 0, 0, 0, CheckAutoDnsAfterDhcp},
    {4680, Rule::U16, 0, 999, 0, nullptr},
    {4682, Rule::U16, 0, 999, 0, nullptr},
    {4685, Rule::U8, 0, 99, 99, nullptr},
    {4686, Rule::U8, 0, 99, 99, nullptr},
    {4687, Rule::U8, 0, 99, 99, nullptr},
    {4688, Rule::Special, 0, 0, 0, CheckDiscussionMode},
    {4689, Rule::U8, 1, 9, 9, nullptr},
    {4678, Rule::Special, 0, 0, 0, CheckUnitSum},
    {4690, Rule::U8, 0, 1, 0, nullptr},
    {4684, Rule::U8, 0, 1, 0, nullptr},
    {4692, Rule::U8, 0, 1, kDefault, nullptr},
    {4693, Rule::U8, 0, 3, kDefault, nullptr},
    {4694, Rule::U8, 2, 5, kDefault, nullptr},
    {4695, Rule::Special, 0, 0, 0, Check4695},
    {536, Rule::U16, 0, 512, 0, nullptr},
    {538, Rule::U8, 0, 6, 0, nullptr},
    {543, Rule::U8, 0, 7, 0, nullptr},
    {542, Rule::U8, 0, 3, 3, nullptr},
    {540, Rule::U8, 0, 1, 1, nullptr},
    {541, Rule::U8, 0, 1, 0, nullptr},
    {539, Rule::Special, 0, 0, 0, CheckCameraAddress},
    {544, Rule::Special, 0, 0, 0, CheckCameraSettings},
    {4730, Rule::Special, 0, 0, 0, CheckTexts},
    {4728, Rule::U8, 0, 2, kDefault, nullptr},
    {4729, Rule::U8, 0, 1, kDefault, nullptr},
    {4727, Rule::S8, -12, 13, kDefault, nullptr},
    {4752, Rule::U8, 0, 6, 0, nullptr},
    {4753, Rule::U8, 0, 6, 3, nullptr},
    {4754, Rule::U8, 0, 1, 0, nullptr},
    {4755, Rule::U8, 0, 1, 0, nullptr},
    {4756, Rule::U8, 0, 1, 0, nullptr},
    {4816, Rule::Special, 0, 0, 0, CheckTailEntries},
};

// Reads the field into an int, so one signed comparison serves all widths. A field within its
// limits is never written.
void ApplyCheck(const Check& k, _tagCenterPar& c, const _tagCenterPar& def) {
  switch (k.rule) {
    case Rule::U8: {
      const int v = c.U8(k.offset);
      if (v < k.lo || v > k.hi)
        c.SetU8(k.offset, k.replacement == kDefault ? def.U8(k.offset) : uint8_t(k.replacement));
      break;
    }
    case Rule::U16: {
      const int v = c.U16(k.offset);
      if (v < k.lo || v > k.hi)
        c.SetU16(k.offset, k.replacement == kDefault ? def.U16(k.offset) : uint16_t(k.replacement));
      break;
    }
    case Rule::S8: {
      // The cast restores the sign: a stored 0xF4 reads as -12 and passes the -12..13 row, while
      // 0xF3 is -13 and is replaced.
      const int v = static_cast<int8_t>(c.U8(k.offset));
      if (v < k.lo || v > k.hi)
        c.SetU8(k.offset, k.replacement == kDefault ? def.U8(k.offset) : uint8_t(k.replacement));
      break;
    }
    case Rule::Special:
      k.special(c, def);
      break;
  }
}

}  // namespace

// The block is built on the first call and shared from then on; C++ makes that initialization
// happen once even with several threads calling.
const _tagCenterPar& DefaultCenterPar() {
  static const _tagCenterPar block = BuildDefaultCenter();
  return block;
}

void CheckCenterPar(_tagCenterPar& center) {
  const _tagCenterPar& def = DefaultCenterPar();
  // Without the magic value no field of the block is kept. The early return skips the table, so
  // field 4678 stays at 1000 here instead of being cut to the unit sum.
  if (center.U32(O::kMagic) != O::kMagicValue) {
    center = def;
    std::memset(center.bytes + O::kUnitFlags, 15, O::kUnitFlagsEnd - O::kUnitFlags);
    return;
  }
  for (const Check& k : kChecks) ApplyCheck(k, center, def);
}

void CheckPar(_tagPar& par) {
  CheckCenterPar(par.center);
  // One side below 70 resets both, so a height of 60 with a width of 900 becomes 800 and 600, not
  // 800 and 900.
  if (par.hallHeight < 70 || par.hallWidth < 70) {
    par.hallHeight = 800;
    par.hallWidth = 600;
  }
}

void InitNewPar(_tagPar& par) {
  // Must come first: it would wipe the values set below, which cover only part of the record.
  ClearRecord(par);
  par.center = DefaultCenterPar();
  par.ip[0] = 192;
  par.ip[1] = 168;
  par.ip[2] = 1;
  par.ip[3] = 254;
  par.port = 6000;
  par.hallHeight = 800;
  par.hallWidth = 600;
}

// InitNewPar clears the whole record and doesn't set this name, so a caller that needs both must
// call this one second.
void SetDefaultAgendaName(_tagPar& par) { par.defaultAgenda.name.Set(kDefaultAgendaName); }

// Kind 1 with state 4 gives "Pic_Chief_Speak.bmp". An index out of range falls back to 0, and
// kSeatStates must not exceed the five names in kStates.
std::u16string BuiltInSeatPicture(int kind, int state) {
  static const char16_t* const kKinds[] = {u"Mem", u"Chief", u"Dragoman"};
  static const char16_t* const kStates[] = {u"Normal", u"Disabled", u"Active", u"Request",
                                            u"Speak"};
  if (kind < 0 || kind > 2) kind = 0;
  if (state < 0 || state >= kSeatStates) state = 0;
  return std::u16string(u"Pic_") + kKinds[kind] + u"_" + kStates[state] + u".bmp";
}

void InitNewSeat(_tagSeatProp& seat, int kind) {
  // Repeated here although BuiltInSeatPicture limits the kind too, because the number itself is
  // stored in the seat below.
  if (kind < 0 || kind > 2) kind = 0;
  ClearRecord(seat);
  for (int s = 0; s < kSeatStates; ++s) {
    seat.states[s].textColour = 0x00FFFFFF;
    seat.states[s].picture.Set(BuiltInSeatPicture(kind, s));
  }
  seat.captionFlags = 13;
  seat.alignment = 1;
  seat.state = kSeatNormal;
  seat.kind = uint8_t(kind);
}
