#pragma once
// The meeting records: fixed-size packed little-endian byte images with UTF-16LE text. They are
// copied whole between windows and stored whole as database blobs, so every size and offset
// below is a stored format. Copying is a byte copy, clearing sets every byte to 0.
//
// The big records (_tagPar 6.5 MB, _tagMeetAgendar 2.6 MB) never go on the stack: use
// NewRecord<T>() (zeroed, on the heap).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

#include "data/RecordText.h"

// Unit addresses: delegates 1..500, chairmen 501..512, interpreters 513..528, 0 = all units.
// Tables indexed by unit address have 513 entries and never use entry 0.
constexpr int kUnitTableEntries = 513;
constexpr int kMaxUnitAddress = 512;
constexpr int kMaxDelegateAddress = 500;
constexpr int kFirstChairmanAddress = 501;
constexpr int kFirstInterpreterAddress = 513;
constexpr int kLastInterpreterAddress = 528;

// Agenda state byte of meeting agendas, sign-in items and vote items.
enum AgendaState : uint8_t {
  kAgendaEditing = 1,
  kAgendaRunning = 2,
  kAgendaNotStarted = 4,
  kAgendaFinished = 8,
};

// Unit kinds of a seat.
enum UnitKind : uint8_t { kUnitDelegate = 0, kUnitChairman = 1, kUnitInterpreter = 2 };

// Seat states: index of the state entry drawn.
enum SeatState : uint8_t {
  kSeatNormal = 0,
  kSeatDisabled = 1,
  kSeatActive = 2,
  kSeatRequest = 3,
  kSeatSpeak = 4,
};
constexpr int kSeatStates = 5;

// Result display of sign-in and vote pages.
enum ShowType : uint8_t { kShowText = 0, kShowPie = 1, kShowBars = 2 };

// Vote types.
enum VoteType : uint8_t {
  kVoteElection = 0,
  kVoteResolution = 1,
  kVoteScoring = 2,
  kVoteRating = 3
};

#pragma pack(push, 1)

struct _tagFontSet {  // 140 bytes
  UText<64> face;     // 0
  LeI32 size;         // 128
  uint8_t bold;       // 132
  uint8_t italic;     // 133
  uint8_t underline;  // 134
  uint8_t unused135;  // 135
  LeU32 unused136;    // 136
};

struct _tagUnitMemberProp {  // 1869 bytes: one delegate
  UText<64> name;            // 0
  UText<32> post;            // 128
  UText<64> delegation;      // 192
  UText<64> nation;          // 320
  UText<64> language;        // 448
  UText<64> workPlace;       // 576
  UText<64> email;           // 704
  UText<128> address;        // 832
  UText<32> telephone;       // 1088
  UText<32> postCode;        // 1152
  UText<260> photo;          // 1216: picture path while editing, "MemberImage<n>" once saved
  UText<64> number;          // 1736: member number 1..512 in decimal; empty = free entry
  LeU16 seatNumber;          // 1864
  uint8_t unused1866;        // 1866
  uint8_t sex;               // 1867: 0 shows "Men.png", other values "Women.png"
  uint8_t unused1868;        // 1868

  bool IsFree() const { return number.Empty(); }
};

struct _tagSeatStateEntry {  // 524 bytes
  LeU32 textColour;          // 0x00RRGGBB
  UText<260> picture;        // built-in "Pic_<kind>_<state>.bmp" or a photo-table name
};

struct _tagSeatProp {                      // 3314 bytes: one seat of the hall
  UText<64> value;                         // 0: caption value (member name in control windows)
  UText<128> title;                        // 128
  _tagSeatStateEntry states[kSeatStates];  // 384
  _tagFontSet font;                        // 3004
  LeU16 address;                           // 3144: bound unit address
  UText<64> label;                         // 3146: seat sequence number in decimal
  LeI32 rect[4];                           // 3274: left, top, right, bottom
  LeI32 fixedX;                            // 3290
  LeI32 fixedY;                            // 3294
  LeU16 seatNumber;                        // 3298
  LeU16 rowNumber;                         // 3300
  LeU16 lineNumber;                        // 3302
  LeU16 areaNumber;                        // 3304
  LeI32 alignment;                         // 3306: 0 left, 1 centre, 2 right
  uint8_t captionFlags;                    // 3310: bits 0..3
  uint8_t state;                           // 3311: SeatState
  uint8_t kind;                            // 3312: UnitKind
  uint8_t vip;                             // 3313

  // Placed seats carry a non-empty label.
  bool IsPlaced() const { return !label.Empty(); }
  // Other values are refused and leave the stored alignment unchanged.
  bool SetAlignment(int32_t a) {
    if (a < 0 || a > 2) return false;
    alignment = a;
    return true;
  }
};

struct _tagMeetInfo {      // 4640 bytes
  UText<128> title;        // 0
  UText<64> place;         // 256
  UText<64> participants;  // 384
  UText<2048> notes;       // 512
  SystemTime start;        // 4608
  SystemTime end;          // 4624
};

// One unit address of a meeting agenda: the member bound to the unit and the hall's seat.
struct _tagUnitSlot {         // 5188 bytes
  _tagUnitMemberProp member;  // 0 (all zero when none)
  _tagSeatProp seat;          // 1869: address at slot offset 5013, label at 5015
  uint8_t reserved[5];        // 5183

  bool IsPlaced() const { return seat.IsPlaced(); }
};

struct _tagMeetAgendar {                  // 2 666 344 bytes
  UText<64> sn;                           // 0: serial, the key
  UText<64> name;                         // 128
  _tagMeetInfo info;                      // 256
  _tagUnitSlot slots[kUnitTableEntries];  // 4896: slot a at 4896 + 5188*a, slot 0 unused
  LeI32 state;                            // 2 666 340: AgendaState value
};

struct _tagSignAgendar {                 // 6479 bytes: a sign-in item
  UText<64> sn;                          // 0
  UText<64> seatSource;                  // 128: serial of the meeting agenda giving the seats
  UText<64> description;                 // 256
  UText<128> title;                      // 384
  LeU32 backColour;                      // 640
  LeU32 titleColour;                     // 644
  LeU32 textColour;                      // 648
  _tagFontSet titleFont;                 // 652
  _tagFontSet textFont;                  // 792
  LeI32 liveSigned[kUnitTableEntries];   // 932
  LeI32 finalSigned[kUnitTableEntries];  // 2984
  UText<64> expectedLabel;               // 5036
  UText<64> signedLabel;                 // 5164
  UText<64> absentLabel;                 // 5292
  LeU32 expectedColour;                  // 5420
  LeU32 signedColour;                    // 5424
  LeU32 absentColour;                    // 5428
  LeU16 expected[kUnitTableEntries];     // 5432: 1 = this unit must sign in
  LeU16 expectedTotal;                   // 6458
  uint8_t showType;                      // 6460: ShowType
  uint8_t fixedExpected;                 // 6461
  uint8_t state;                         // 6462: AgendaState
  LeU16 topSpare;                        // 6463
  LeU16 bottomSpare;                     // 6465
  LeI32 lastMode;                        // 6467: 1 card, 2 key
  LeI32 lastExpected;                    // 6471
  LeI32 lastSigned;                      // 6475
};

constexpr int kVoteResultSlots = 7;

struct _tagVoteAgendar {        // 13 531 bytes: a vote item
  UText<64> sn;                 // 0
  UText<64> seatSource;         // 128
  UText<64> signSource;         // 256: sign-in item whose signed units vote (tick type 1)
  LeU16 voterTotal;             // 384: used when the tick type is 0
  uint8_t unused386[128];       // 386
  UText<64> name;               // 514
  LeF64 passThreshold;          // 642: percent
  UText<128> votingTitle;       // 650
  LeU32 votingBackColour;       // 906
  LeU32 votingTitleColour;      // 910
  LeU32 votingTextColour;       // 914
  UText<64> expectedLabel;      // 918
  UText<64> votedLabel;         // 1046
  UText<64> notVotedLabel;      // 1174
  LeU32 expectedColour;         // 1302
  LeU32 votedColour;            // 1306
  LeU32 notVotedColour;         // 1310
  _tagFontSet votingTitleFont;  // 1314
  _tagFontSet votingTextFont;   // 1454
  _tagFontSet votingTipFont;    // 1594
  UText<64> votingTipText;      // 1734
  uint8_t showTipPage;          // 1862
  uint8_t unused1863[4];        // 1863
  uint8_t votingShowType;       // 1867: ShowType
  uint8_t unused1868[3];        // 1868
  UText<128> resultTitle;       // 1871
  LeU32 resultBackColour;       // 2127
  LeU32 resultTitleColour;      // 2131
  LeU32 resultTextColour;       // 2135
  _tagFontSet resultTitleFont;  // 2139
  _tagFontSet resultTextFont;   // 2279
  UText<128> resultLabels[kVoteResultSlots];  // 2419
  uint8_t unused4211[256];                    // 4211
  LeU32 resultColours[kVoteResultSlots];      // 4467
  uint8_t unused4495[4];                      // 4495
  uint8_t resultShowType;                     // 4499: ShowType
  uint8_t unused4500[3];                      // 4500
  LeI32 liveKey[kUnitTableEntries];           // 4503
  LeI32 finalKey[kUnitTableEntries];          // 6555
  uint8_t tickType;                           // 8607: 1 signed units of signSource, 0 voterTotal
  uint8_t namedVote;                          // 8608
  uint8_t onlySigned;                         // 8609
  uint8_t liveCounts;                         // 8610
  uint8_t voteType;                           // 8611: VoteType
  uint8_t unused8612;                         // 8612
  uint8_t passRule;                           // 8613: 0 above threshold, 1 at or above
  uint8_t state;                              // 8614: AgendaState
  uint8_t candidates;                         // 8615: election N of "N--M"
  uint8_t selections;                         // 8616: election M
  uint8_t unused8617[258];                    // 8617
  LeU16 topSpare;                             // 8875
  LeU16 bottomSpare;                          // 8877
  UText<128> themeTitle;                      // 8879
  UText<2048> themeText;                      // 9135
  LeU32 themeBackColour;                      // 13231
  LeU32 themeTitleColour;                     // 13235
  LeU32 themeTextColour;                      // 13239
  _tagFontSet themeTitleFont;                 // 13243
  _tagFontSet themeTextFont;                  // 13383
  LeU16 lastExpected;                         // 13523
  LeU16 lastVoted;                            // 13525
  LeI32 lastMode;                             // 13527: 3 card, 4 key
};

// In-memory form of a projection item; the table keeps it as separate columns. The rich text
// of a rich-text item travels in a stream handed to the projection table next to the record,
// so the 4-byte handle field stays 0.
struct _tagProjAgendar {  // 915 bytes
  UText<64> sn;           // 0
  UText<128> title;       // 128
  UText<260> path;        // 384: picture or rich-text file
  LeU32 richBackColour;   // 904
  LeU32 streamHandle;     // 908: never stored
  uint8_t playAtStart;    // 912
  uint8_t isPhoto;        // 913
  uint8_t screenIndex;    // 914
};

constexpr int kCustomListEntries = 128;

struct _tagCustomList {  // 16 388 bytes: a member editor choice list
  LeI32 count;
  UText<64> entries[kCustomListEntries];
};

struct _tagMemberGroup {  // 2184 bytes, preserved byte for byte
  uint8_t unused0[2];
  LeU16 number;  // 2: group number, 0 = free entry
  uint8_t rest[2180];
};

// The central unit's configuration block, kept as bytes: the device defines it, and the
// system settings windows read and write its fields by offset (CenterParOffsets below).
struct _tagCenterPar {  // 5072 bytes
  uint8_t bytes[5072];

  uint8_t U8(std::size_t off) const { return bytes[off]; }
  void SetU8(std::size_t off, uint8_t v) { bytes[off] = v; }
  uint16_t U16(std::size_t off) const { return uint16_t(bytes[off] | (bytes[off + 1] << 8)); }
  void SetU16(std::size_t off, uint16_t v) {
    bytes[off] = uint8_t(v);
    bytes[off + 1] = uint8_t(v >> 8);
  }
  uint32_t U32(std::size_t off) const {
    return uint32_t(bytes[off]) | (uint32_t(bytes[off + 1]) << 8) |
           (uint32_t(bytes[off + 2]) << 16) | (uint32_t(bytes[off + 3]) << 24);
  }
  void SetU32(std::size_t off, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[off + i] = uint8_t(v >> (8 * i));
  }
  // Configuration flag byte of unit address a (1..512).
  uint8_t UnitFlag(int a) const;
  void SetUnitFlag(int a, uint8_t flag);
  // The 8-byte camera preset record of unit address a (0..511).
  uint8_t* Preset(int a) { return bytes + 572 + 8 * a; }
  const uint8_t* Preset(int a) const { return bytes + 572 + 8 * a; }
};

// The central unit's live-state block, kept as bytes like _tagCenterPar.
struct _tagNpar {  // 5072 bytes
  uint8_t bytes[5072];

  uint8_t U8(std::size_t off) const { return bytes[off]; }
  void SetU8(std::size_t off, uint8_t v) { bytes[off] = v; }
  uint16_t U16(std::size_t off) const { return uint16_t(bytes[off] | (bytes[off + 1] << 8)); }
  void SetU16(std::size_t off, uint16_t v) {
    bytes[off] = uint8_t(v);
    bytes[off + 1] = uint8_t(v >> 8);
  }
  // Live flag byte of unit address a.
  uint8_t UnitFlag(int a) const;
  void SetUnitFlag(int a, uint8_t flag);
};

constexpr int kAudioEntryBytes = 8;
constexpr int kUnitListCapacity = 10;

struct _tagPar {                                       // 6 528 302 bytes: the one parameter block
  uint8_t unused0[12];                                 // 0
  uint8_t ip[4];                                       // 12: first octet first
  UText<32> loginPassword;                             // 16
  UText<32> netPassword;                               // 80: scrambled
  LeU16 port;                                          // 144
  uint8_t rememberPassword;                            // 146
  uint8_t autoLogin;                                   // 147
  uint8_t interfaceCount;                              // 148
  uint8_t interfaceIndex;                              // 149
  LeU16 settingsUnit;                                  // 150: 0 = all units
  UText<32> interfaceText;                             // 152
  UText<32> rememberedLoginPassword;                   // 216: scrambled
  LeU32 customColours[16];                             // 280: COLORREF
  LeU16 hallHeight;                                    // 344
  LeU16 hallWidth;                                     // 346
  UText<260> hallBackground;                           // 348
  UText<260> memberCardBackground;                     // 868
  _tagMeetInfo meetInfo;                               // 1388
  _tagSeatProp seats[kUnitTableEntries];               // 6028: by unit address; address 0 = free
  _tagUnitMemberProp members[kUnitTableEntries];       // 1 706 110: by member number
  _tagCustomList customLists[3];                       // 2 664 907: delegation, nation, language
  _tagMemberGroup groups[kUnitTableEntries];           // 2 714 071
  uint8_t unused3834463[1956];                         // 3 834 463
  _tagMeetAgendar defaultAgenda;                       // 3 836 419
  uint8_t audio[kUnitTableEntries][kAudioEntryBytes];  // 6 502 763: mic, earphone, speaker levels
  LeI32 unitListACount;                                // 6 506 867
  LeI32 unitListBCount;                                // 6 506 871
  LeU16 unitListA[kUnitListCapacity];                  // 6 506 875: open microphones
  LeU16 unitListB[kUnitListCapacity];                  // 6 506 895: speak requests
  uint8_t signIsLimit;                                 // 6 506 915
  uint8_t signAutoEnd;                                 // 6 506 916
  uint8_t signIsCard;                                  // 6 506 917
  LeI32 signLimitMinutes;                              // 6 506 918
  uint8_t voteIsLimit;                                 // 6 506 922
  uint8_t voteAutoEnd;                                 // 6 506 923
  uint8_t voteIsCard;                                  // 6 506 924
  LeI32 voteLimitMinutes;                              // 6 506 925
  uint8_t signShowNotSigned;                           // 6 506 929
  _tagCenterPar center;                                // 6 506 930
  uint8_t spare[16300];                                // 6 512 002
};

#pragma pack(pop)

// Record sizes: the only mark of the stored format.
static_assert(sizeof(_tagFontSet) == 140);
static_assert(sizeof(_tagUnitMemberProp) == 1869);
static_assert(sizeof(_tagSeatStateEntry) == 524);
static_assert(sizeof(_tagSeatProp) == 3314);
static_assert(sizeof(_tagMeetInfo) == 4640);
static_assert(sizeof(_tagUnitSlot) == 5188);
static_assert(sizeof(_tagMeetAgendar) == 2666344);
static_assert(sizeof(_tagSignAgendar) == 6479);
static_assert(sizeof(_tagVoteAgendar) == 13531);
static_assert(sizeof(_tagProjAgendar) == 915);
static_assert(sizeof(_tagCustomList) == 16388);
static_assert(sizeof(_tagMemberGroup) == 2184);
static_assert(sizeof(_tagCenterPar) == 5072);
static_assert(sizeof(_tagNpar) == 5072);
static_assert(sizeof(_tagPar) == 6528302);

template <class R>
inline constexpr bool kIsMeetRecord =
    std::is_trivially_copyable_v<R>&& std::is_standard_layout_v<R> && alignof(R) == 1;
static_assert(kIsMeetRecord<_tagPar> && kIsMeetRecord<_tagMeetAgendar> &&
              kIsMeetRecord<_tagVoteAgendar> && kIsMeetRecord<_tagSignAgendar> &&
              kIsMeetRecord<_tagProjAgendar> && kIsMeetRecord<_tagNpar>);

// A zeroed record on the heap.
template <class R>
std::unique_ptr<R> NewRecord() {
  static_assert(kIsMeetRecord<R>);
  return std::make_unique<R>();  // value-initialised: all bytes 0
}

template <class R>
void ClearRecord(R& r) {
  static_assert(kIsMeetRecord<R>);
  std::memset(static_cast<void*>(&r), 0, sizeof(R));
}

// Byte offsets of the central-unit block fields that this layer checks or fills.
namespace CenterParOffsets {
constexpr std::size_t kMagic = 0;
constexpr uint32_t kMagicValue = 0xA55AAA55u;
constexpr std::size_t kUnitFlags = 8;  // 8..519: byte of address a at 7 + a
constexpr std::size_t kUnitFlagsEnd = 520;
constexpr std::size_t kMicVolume = 520;
constexpr std::size_t kHeadphoneVolume = 521;
constexpr std::size_t kThirdVolume = 522;
constexpr std::size_t kUnitBacklight = 523;
constexpr std::size_t kUnitBrightness = 524;
constexpr std::size_t kUnitLanguage = 526;
constexpr std::size_t kDelegateCount = 528;  // uint16
constexpr std::size_t kChairmanCount = 530;
constexpr std::size_t kThirdUnitCount = 531;
constexpr std::size_t kCenterBacklight = 532;
constexpr std::size_t kCenterBrightness = 533;
constexpr std::size_t kPresetEditAddress = 536;  // uint16
constexpr std::size_t kCameraType = 538;
constexpr std::size_t kCameraAddress = 539;
constexpr std::size_t kCameraTracking = 540;
constexpr std::size_t kQueueNotify = 541;
constexpr std::size_t kNotifyChannel = 542;
constexpr std::size_t kVideoOutput = 543;
constexpr std::size_t kCameraSettings =
    544;                               // 544 + 4t: comm, baud, highest preset, highest address
constexpr std::size_t kPresets = 572;  // 572 + 8a, a = 0..511
constexpr std::size_t kPresetsEnd = 4668;
constexpr std::size_t kInputVolume = 4668;
constexpr std::size_t kOutputVolume = 4669;
constexpr std::size_t kChannelVolumes = 4670;  // six bytes
constexpr std::size_t kAutoOffTime = 4680;     // uint16
constexpr std::size_t kTimedOffTime = 4682;    // uint16
constexpr std::size_t kVoiceActivation = 4684;
constexpr std::size_t kDiscussionMode = 4688;
constexpr std::size_t kMaxOpenMics = 4689;
constexpr std::size_t kQueueType = 4690;
constexpr std::size_t kChairmanPriority = 4692;
constexpr std::size_t kMac = 4712;
constexpr std::size_t kUdpPort = 4718;  // uint16
constexpr std::size_t kDhcp = 4720;
constexpr std::size_t kAutoDns = 4721;
constexpr std::size_t kTimeZone = 4727;  // int8
constexpr std::size_t kDateFormat = 4728;
constexpr std::size_t kTimeFormat = 4729;
constexpr std::size_t kCenterLanguage = 4748;
constexpr std::size_t kBaudRate = 4752;
}  // namespace CenterParOffsets

// Byte offsets of the live-state block fields used across the program.
namespace NparOffsets {
constexpr std::size_t kUnitState = 254;   // 2-byte entry of address a at 254 + 2a
constexpr std::size_t kUnitFlags = 1311;  // byte of address a at 1311 + a
constexpr std::size_t kCameraTypeMask = 3919;
constexpr std::size_t kWorkMode = 5045;
constexpr std::size_t kBusy = 5046;
constexpr std::size_t kWorkParams = 5048;  // eight bytes
constexpr std::size_t kModel = 5064;
constexpr std::size_t kModeEnable1 = 5065;
constexpr std::size_t kModeEnable2 = 5067;
}  // namespace NparOffsets

inline uint8_t _tagCenterPar::UnitFlag(int a) const {
  return bytes[CenterParOffsets::kUnitFlags - 1 + a];
}
inline void _tagCenterPar::SetUnitFlag(int a, uint8_t flag) {
  bytes[CenterParOffsets::kUnitFlags - 1 + a] = flag;
}
inline uint8_t _tagNpar::UnitFlag(int a) const { return bytes[NparOffsets::kUnitFlags + a]; }
inline void _tagNpar::SetUnitFlag(int a, uint8_t flag) {
  bytes[NparOffsets::kUnitFlags + a] = flag;
}

// Name of the default meeting agenda inside _tagPar, set at every start.
inline constexpr char16_t kDefaultAgendaName[] = u"ixr_aku_iqs_cvdj_049_~/234bnim";
