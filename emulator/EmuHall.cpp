/*
 * Simulates the delegate and chairman units behind the protocol core. Unit flags, presence and the
 * work mode live in the shared EmuBlocks, while microphones, requests, sign-ins and votes are kept
 * in vectors in the order they came in. Discussion methods copy lists A and B, change them and let
 * ReportLists turn the difference into an event; sign-ins and votes push theirs directly. Events
 * wait until TakeEvents fetches them, and TakeRaise tells the caller when to announce them.
 * SetWorkMode decides which key presses count and, for modes 1 to 4, uses up the units that
 * PresetUnits stored before it.
 */
#include "emulator/EmuHall.h"

#include <algorithm>
#include <bit>

#include "emulator/EmuLayout.h"

using namespace emulayout;

// Keeps a reference to blocks and writes presence bytes at once, so the blocks must be constructed
// before the hall and outlive it.
EmuHall::EmuHall(EmuBlocks& blocks, int delegates, int chairmen, int endPollsBusy)
    : blocks_(blocks),
      delegates_(std::clamp(delegates, 0, kMaxDelegates)),
      chairmen_(std::clamp(chairmen, 0, kMaxChairmen)),
      endPollsBusy_(std::max(0, endPollsBusy)) {
  for (int a : Units()) MarkPresent(a, true);
  cfgDelegates_ = static_cast<uint16_t>(delegates_);
  cfgChairmen_ = static_cast<uint8_t>(chairmen_);
}

bool EmuHall::IsUnit(int a) const {
  return (a >= 1 && a <= delegates_) || (a >= kFirstChairman && a < kFirstChairman + chairmen_);
}

bool EmuHall::IsPresent(int a) const {
  if (a < 1 || a > kMaxAddress) return false;
  return blocks_.state[kPresence + 2 * a] != 0 && blocks_.state[kPresence + 2 * a + 1] != 0;
}

void EmuHall::MarkPresent(int a, bool present) {
  // First byte: unit kind (1 delegate, 2 chairman); second byte: on line.
  blocks_.state[kPresence + 2 * a] = present ? (IsChairman(a) ? 2 : 1) : 0;
  blocks_.state[kPresence + 2 * a + 1] = present ? 1 : 0;
  // Defaults fill only an empty flags byte, so a unit that leaves and comes back keeps the rights
  // it had.
  if (present && blocks_.state[kLiveFlags + a] == 0)
    blocks_.state[kLiveFlags + a] = kDefaultUnitFlags;
}

// A unit that goes off line gives up its microphone or request, which may let the queue move up.
// Its sign-in and vote entries stay.
bool EmuHall::SetPresent(int a, bool present) {
  if (!IsUnit(a)) return false;
  if (!present) {
    DropFromLists(a);
  }
  MarkPresent(a, present);
  return true;
}

std::vector<int> EmuHall::Units() const {
  std::vector<int> units;
  for (int a = 1; a <= delegates_; ++a) units.push_back(a);
  for (int c = 0; c < chairmen_; ++c) units.push_back(kFirstChairman + c);
  return units;
}

// ---- discussion ----

int EmuHall::MaxOpen() const { return std::clamp<int>(blocks_.center[kMaxOpenMics], 1, 9); }

// The speak bit must be set in both the stored configuration and the live state; clearing either
// one silences the unit.
bool EmuHall::SpeakingAllowed(int a) const {
  return (blocks_.center[kUnitConfigFlags + a] & kFlagSpeak) &&
         (blocks_.state[kLiveFlags + a] & kFlagSpeak);
}

// Unit keys and operator opening are blocked during address configuration, when addresses may
// still be changing hands.
bool EmuHall::CanAct(int a) const {
  return IsUnit(a) && IsPresent(a) && WorkMode() != zelmode::kModeAddressing;
}

bool EmuHall::InList(const std::vector<uint16_t>& list, int a) const {
  return std::find(list.begin(), list.end(), a) != list.end();
}

void EmuHall::Remove(std::vector<uint16_t>& list, int a) {
  list.erase(std::remove(list.begin(), list.end(), a), list.end());
}

void EmuHall::DropFromLists(int a) {
  // The copies must be taken before the first change, because ReportLists finds out what happened
  // only by comparing them with the current lists.
  auto oldA = listA_, oldB = listB_;
  Remove(listA_, a);
  Remove(listB_, a);
  PromoteQueue();
  ReportLists(oldA, oldB);
}

bool EmuHall::OpenChecked(int a) {
  // With a maximum of 3 and list A holding 5, 501, 7, opening 9 drops 5 and leaves 501, 7, 9.
  if (static_cast<int>(listA_.size()) >= MaxOpen()) {
    // Full: the delegate who has spoken longest gives way. Chairmen are never closed.
    auto oldest =
        std::find_if(listA_.begin(), listA_.end(), [](uint16_t u) { return !IsChairman(u); });
    // Only chairmen are speaking, so nobody can be displaced and the request fails, even for
    // another chairman.
    if (oldest == listA_.end()) return false;
    listA_.erase(oldest);
  }
  // The operator or a chairman's key can open a unit that is still queued; it must not stay in
  // both lists.
  Remove(listB_, a);
  listA_.push_back(static_cast<uint16_t>(a));
  return true;
}

void EmuHall::PromoteQueue() {
  // Queue type 0: the first request takes a free microphone; type 1: the operator decides.
  if (blocks_.center[kQueueType] != 0) return;
  while (!listB_.empty() && static_cast<int>(listA_.size()) < MaxOpen()) {
    listA_.push_back(listB_.front());
    listB_.erase(listB_.begin());
  }
}

void EmuHall::ReportLists(const std::vector<uint16_t>& oldA, const std::vector<uint16_t>& oldB) {
  // A unit moving from the queue to a microphone changes both lists and yields one combined event.
  // The event carries no address, since the receiver is expected to read the lists.
  bool a = oldA != listA_, b = oldB != listB_;
  if (a && b)
    PushEvent(kEmuEventBothLists, 0, 0);
  else if (a)
    PushEvent(kEmuEventSpeakers, 0, 0);
  else if (b)
    PushEvent(kEmuEventRequests, 0, 0);
}

bool EmuHall::PressMicKey(int a) {
  if (!CanAct(a)) return false;
  auto oldA = listA_, oldB = listB_;
  bool ok = true;
  // Membership is tested before the speaking right, so a unit can close its microphone or withdraw
  // its request in any case. A chairman then skips the queue through OpenChecked, while a delegate
  // never displaces another speaker and queues when list A is full.
  if (InList(listA_, a)) {
    Remove(listA_, a);
    PromoteQueue();
  } else if (InList(listB_, a)) {
    Remove(listB_, a);
  } else if (!SpeakingAllowed(a)) {
    ok = false;
  } else if (IsChairman(a)) {
    ok = OpenChecked(a);
  } else if (static_cast<int>(listA_.size()) < MaxOpen()) {
    listA_.push_back(static_cast<uint16_t>(a));
  } else if (listB_.size() < kMaxRequests) {
    listB_.push_back(static_cast<uint16_t>(a));
  } else {
    ok = false;
  }
  ReportLists(oldA, oldB);
  return ok;
}

bool EmuHall::Request(int a) {
  if (!CanAct(a) || !SpeakingAllowed(a) || InList(listA_, a) || InList(listB_, a)) return false;
  if (listB_.size() >= kMaxRequests) return false;
  auto oldA = listA_, oldB = listB_;
  listB_.push_back(static_cast<uint16_t>(a));
  // With queue type 0, an empty queue and a free microphone, the unit moves straight on to list A.
  // List B then ends as it began, so only a speakers event is raised.
  PromoteQueue();
  ReportLists(oldA, oldB);
  return true;
}

bool EmuHall::CancelRequest(int a) {
  if (!InList(listB_, a)) return false;
  auto oldA = listA_, oldB = listB_;
  Remove(listB_, a);
  ReportLists(oldA, oldB);
  return true;
}

bool EmuHall::PressPriorityKey(int a) {
  if (!CanAct(a) || !IsChairman(a) || blocks_.center[kChairmanPriority] == 0) return false;
  auto oldA = listA_, oldB = listB_;
  // Delegates are removed without calling PromoteQueue; otherwise waiting requests could take the
  // microphones just freed for the chairman.
  listA_.erase(
      std::remove_if(listA_.begin(), listA_.end(), [](uint16_t u) { return !IsChairman(u); }),
      listA_.end());
  if (!InList(listA_, a)) OpenChecked(a);
  ReportLists(oldA, oldB);
  return true;
}

bool EmuHall::OperatorOpen(int a) {
  if (!CanAct(a) || !SpeakingAllowed(a)) return false;
  // Opening an open microphone succeeds without an event, so a repeated command does no harm.
  if (InList(listA_, a)) return true;
  auto oldA = listA_, oldB = listB_;
  bool ok = OpenChecked(a);
  ReportLists(oldA, oldB);
  return ok;
}

bool EmuHall::OperatorClose(int a) {
  auto oldA = listA_, oldB = listB_;
  if (a == 0) {
    // Closing everything leaves the queue waiting, whereas closing one unit below also withdraws
    // its request and lets the next one move up.
    listA_.clear();
  } else {
    if (!IsUnit(a)) return false;
    Remove(listA_, a);
    Remove(listB_, a);
    PromoteQueue();
  }
  ReportLists(oldA, oldB);
  return true;
}

// Works like PromoteQueue but ignores the queue type, since here the operator has made the
// decision. Returns how many requests got a microphone.
int EmuHall::OperatorOpenQueue() {
  auto oldA = listA_, oldB = listB_;
  int opened = 0;
  while (!listB_.empty() && static_cast<int>(listA_.size()) < MaxOpen()) {
    listA_.push_back(listB_.front());
    listB_.erase(listB_.begin());
    ++opened;
  }
  ReportLists(oldA, oldB);
  return opened;
}

void EmuHall::ApplyMaxOpen() {
  auto oldA = listA_, oldB = listB_;
  while (static_cast<int>(listA_.size()) > MaxOpen()) listA_.pop_back();
  // Has an effect only when the new maximum leaves room. After a reduction the newest speakers
  // were closed: 5, 7, 9 with a maximum of 2 keeps 5 and 7.
  PromoteQueue();
  ReportLists(oldA, oldB);
}

bool EmuHall::SetSpeakingAllowed(int a, bool allowed) {
  if (a < 1 || a > kMaxAddress) return false;
  // Both blocks are changed together because SpeakingAllowed needs the bit in each; the other flag
  // bits are kept.
  auto setBit = [&](uint8_t& byte) { byte = allowed ? (byte | kFlagSpeak) : (byte & ~kFlagSpeak); };
  setBit(blocks_.center[kUnitConfigFlags + a]);
  setBit(blocks_.state[kLiveFlags + a]);
  if (!allowed) {
    DropFromLists(a);
  }
  return true;
}

bool EmuHall::SetVip(int a, bool on) {
  if (a < 1 || a > kMaxAddress) return false;
  auto setBit = [&](uint8_t& byte) { byte = on ? (byte | kFlagVip) : (byte & ~kFlagVip); };
  setBit(blocks_.center[kUnitConfigFlags + a]);
  setBit(blocks_.state[kLiveFlags + a]);
  return true;
}

// ---- work mode ----

uint8_t EmuHall::WorkMode() const { return blocks_.state[kWorkMode]; }
const uint8_t* EmuHall::ModeParams() const { return blocks_.state.data() + kModeParams; }

void EmuHall::SetWorkMode(uint8_t mode, const uint8_t params[8]) {
  // The same address configuration once more (a retried command whose first reply came late)
  // goes on numbering instead of starting over.
  if (mode == zelmode::kModeAddressing && WorkMode() == zelmode::kModeAddressing &&
      std::equal(params, params + 8, ModeParams()))
    return;
  // Stored only after the retry test above, which compares the new parameters with the old ones.
  blocks_.state[kWorkMode] = mode;
  std::copy(params, params + 8, blocks_.state.begin() + kModeParams);
  switch (mode) {
    case 0:
      // Sign-in and vote entries are not cleared here, so they can still be fetched once the mode
      // is idle.
      expectedArmed_ = false;
      allowedVoters_.clear();
      finishing_ = false;
      blocks_.state[kBusy] = 0;
      break;
    case 1:
    case 2:
      // Parameter byte 1 = 1 resumes: the units sent with 0x69 stay signed.
      if (params[1] == 1)
        signed_ = preset_;
      else
        signed_.clear();
      // The preset list serves one start only; the next sign-in or vote needs its own 0x69 chunks
      // beforehand.
      preset_.clear();
      break;
    case 3:
    case 4:
      votes_.clear();
      // Parameter byte 3 = 0: only the units sent with 0x69 may vote (when any were sent).
      allowedVoters_ = params[3] == 0 ? preset_ : std::vector<uint16_t>{};
      preset_.clear();
      break;
    case 8: {
      auto oldA = listA_, oldB = listB_;
      listA_.clear();
      listB_.clear();
      ReportLists(oldA, oldB);
      if (params[0] == 0) {
        // Number every unit anew: no unit has an address until its key is pressed.
        for (int a : Units()) MarkPresent(a, false);
        // Zeroed only after the loop, because Units() derives its addresses from these two counts.
        delegates_ = chairmen_ = 0;
        cfgDelegates_ = 0;
        cfgChairmen_ = 0;
        cfgThird_ = 0;
      } else {
        // Numbering goes on after the existing units: with 40 delegates, the next delegate key
        // press gets address 41.
        cfgDelegates_ = static_cast<uint16_t>(delegates_);
        cfgChairmen_ = static_cast<uint8_t>(chairmen_);
      }
      break;
    }
    case 9:
      // The mode stays 9 and the busy byte stays 1 until EndPoll has used up finishPolls_, unless
      // mode 0 is set first.
      finishing_ = true;
      finishPolls_ = endPollsBusy_;
      blocks_.state[kBusy] = 1;
      break;
    default:
      break;
  }
}

// ---- sign-in ----

bool EmuHall::Expected(int a) const {
  // An empty expected list (a sign-in by a fixed count) lets every unit sign in.
  if (!expectedArmed_ || std::none_of(expected_.begin(), expected_.end(), [](bool e) { return e; }))
    return true;
  // Address a uses index a - 1, so unit 1 is the first bit sent by 0x6E.
  return a >= 1 && a <= 512 && expected_[a - 1];
}

bool EmuHall::SignIn(int a) {
  uint8_t mode = WorkMode();
  if (!zelmode::IsSignMode(mode)) return false;
  if (!IsUnit(a) || !IsPresent(a) || !Expected(a)) return false;
  // A second press by the same unit is refused and raises no event, so each unit has at most one
  // entry.
  if (std::find(signed_.begin(), signed_.end(), a) != signed_.end()) return false;
  if (signed_.size() >= kMaxEntries) return false;
  signed_.push_back(static_cast<uint16_t>(a));
  PushEvent(kEmuEventSignIn, 0, static_cast<uint16_t>(a));
  return true;
}

// On a list of 30, index 20 with three addresses leaves 23 entries; an index past the end fills
// the gap with zeros. Nothing takes effect until SetWorkMode starts mode 1 to 4.
void EmuHall::PresetUnits(size_t index, const std::vector<uint16_t>& addresses) {
  // A chunk replaces everything from its index on; index 0 starts a new list.
  preset_.resize(index, 0);
  for (uint16_t a : addresses) {
    if (preset_.size() < kMaxEntries) preset_.push_back(a);
  }
}

void EmuHall::ExpectedBits(int first, int count, const uint8_t* bits) {
  // The chunk starting at 0 wipes the list, so it must be sent before the others.
  if (first == 0) std::fill(expected_.begin(), expected_.end(), false);
  expectedArmed_ = true;
  for (int i = 0; i < count && first + i < 512; ++i) {
    // Bits run from the lowest upwards within each byte, counted from the start of the chunk. With
    // first = 200, i = 9 reads bit 1 of bits[1] and sets index 209, which is unit 210.
    expected_[first + i] = (bits[i / 8] >> (i % 8)) & 1;
  }
}

// Reading does not remove entries, so a lost reply can be fetched again from the same index. With
// 45 entries, from = 0 returns 20 and pushes an event; from = 40 returns the last 5 and pushes
// none.
std::vector<uint16_t> EmuHall::ReadSignEntries(size_t from) {
  if (from >= signed_.size()) return {};
  size_t end = std::min(signed_.size(), from + kSignEntriesPerReply);
  // More waiting than one reply carries: report them again so the next fetch gets the rest.
  if (end < signed_.size()) PushEvent(kEmuEventSignIn, 0, signed_[end]);
  return {signed_.begin() + from, signed_.begin() + end};
}

// ---- votes ----

int EmuHall::VoteType() const { return ModeParams()[4] & 3; }
// Parameter byte 4 packs the vote type in bits 0-1, the selections in bits 2-4 and the candidates
// in bits 5-7. 0x68 means an election with 3 candidates and at most 2 selections.
int EmuHall::Candidates() const { return ModeParams()[4] >> 5; }
int EmuHall::Selections() const { return (ModeParams()[4] >> 2) & 7; }

bool EmuHall::HasVoted(int a) const {
  return std::any_of(votes_.begin(), votes_.end(),
                     [a](const EmuVoteEntry& e) { return e.address == a; });
}

bool EmuHall::Vote(int a, int v) {
  uint8_t mode = WorkMode();
  if (!zelmode::IsVoteMode(mode)) return false;
  // The first vote counts: a later press by the same unit is refused rather than replacing the
  // entry.
  if (!IsUnit(a) || !IsPresent(a) || HasVoted(a) || votes_.size() >= kMaxEntries) return false;
  if (!allowedVoters_.empty() &&
      std::find(allowedVoters_.begin(), allowedVoters_.end(), a) == allowedVoters_.end())
    return false;
  switch (VoteType()) {
    case kEmuVoteResolution:
      if (v < kEmuAgree || v > kEmuAbstain) return false;
      break;
    case kEmuVoteElection:
      // v = 0 is a press without a candidate.
      if (v < 0 || v > 31) return false;
      // With 3 candidates v must be below 8; v = 5 picks the first and third and needs at least 2
      // selections. A zero in either field lifts that limit.
      if (Candidates() > 0 && v >= (1 << Candidates())) return false;
      if (Selections() > 0 && std::popcount(static_cast<unsigned>(v)) > Selections()) return false;
      break;
    default:
      if (v < 1 || v > 9) return false;
      break;
  }
  // The stored key is shifted left by one bit, so oppose (2) is kept as 4; the largest mask, 31,
  // becomes 62 and still fits the byte.
  votes_.push_back({static_cast<uint16_t>(a), static_cast<uint8_t>(v << 1)});
  PushEvent(kEmuEventVote, 0, static_cast<uint16_t>(a));
  return true;
}

std::vector<EmuVoteEntry> EmuHall::ReadVoteEntries(size_t from) {
  if (from >= votes_.size()) return {};
  size_t end = std::min(votes_.size(), from + kVoteEntriesPerReply);
  // Announces the remainder as ReadSignEntries does, otherwise the receiver would not learn that
  // entries are left.
  if (end < votes_.size()) PushEvent(kEmuEventVote, 0, votes_[end].address);
  return {votes_.begin() + from, votes_.begin() + end};
}

// ---- address configuration ----

int EmuHall::AddressPress(bool chairman) {
  if (WorkMode() != zelmode::kModeAddressing) return 0;
  int a;
  if (chairman) {
    if (cfgChairmen_ >= kMaxChairmen) return 0;
    // The old count gives the address before it is raised: with two chairmen numbered, the next
    // gets 503.
    a = kFirstChairman + cfgChairmen_++;
    // Raised along with the numbering so that IsUnit accepts the new address.
    chairmen_ = std::max(chairmen_, a - kFirstChairman + 1);
  } else {
    if (cfgDelegates_ >= kMaxDelegates) return 0;
    a = ++cfgDelegates_;
    delegates_ = std::max(delegates_, a);
  }
  // Overwrites whatever flags an earlier unit left at this address; MarkPresent alone would only
  // fill an empty byte.
  blocks_.center[kUnitConfigFlags + a] = kDefaultUnitFlags;
  blocks_.state[kLiveFlags + a] = kDefaultUnitFlags;
  MarkPresent(a, true);
  return a;
}

void EmuHall::StoreCounts(uint16_t delegates, uint8_t chairmen, uint8_t third) {
  delegates = std::min<uint16_t>(delegates, kMaxDelegates);
  chairmen = std::min<uint8_t>(chairmen, kMaxChairmen);
  EmuBlocks::Set16(blocks_.center, kDelegateCount, delegates);
  blocks_.center[kChairmanCount] = chairmen;
  blocks_.center[kThirdCount] = third;
  // Units beyond the stored counts lose their addresses.
  for (int a : Units()) {
    if ((a <= kMaxDelegates && a > delegates) ||
        (a >= kFirstChairman && a >= kFirstChairman + chairmen))
      MarkPresent(a, false);
  }
  // Must follow the loop, which needs the old counts to reach the units being dropped. A higher
  // count adds units without marking them present.
  delegates_ = delegates;
  chairmen_ = chairmen;
  cfgDelegates_ = delegates;
  cfgChairmen_ = chairmen;
  cfgThird_ = third;
}

// Returns 1 while still working. With endPollsBusy_ = 2, two polls get 1 and the third gets 0 and
// switches the mode to idle.
uint8_t EmuHall::EndPoll() {
  if (!finishing_) return 0;
  if (finishPolls_ > 0) {
    --finishPolls_;
    return 1;
  }
  finishing_ = false;
  blocks_.state[kBusy] = 0;
  blocks_.state[kWorkMode] = zelmode::kModeIdle;
  return 0;
}

// ---- flags and events ----

bool EmuHall::SetUnitFlag(int a, uint8_t value) {
  if (a < 1 || a > kMaxAddress) return false;
  flags_[a] = value;
  PushEvent(kEmuEventUnitFlag, value, static_cast<uint16_t>(a));
  return true;
}

uint8_t EmuHall::UnitFlag(int a) const { return (a >= 1 && a <= kMaxAddress) ? flags_[a] : 0; }

void EmuHall::PushEvent(uint8_t type, uint8_t value, uint16_t address) {
  // Only the step from empty to pending asks for an announcement; later events join the ones
  // already waiting.
  if (events_.empty()) raise_ = true;
  for (EmuEvent& e : events_) {
    if (e.type != type) continue;
    // One pending record per list or entry kind is enough: the program reads the current state.
    if (type != kEmuEventUnitFlag) return;
    // Unit flags are merged per address and keep the latest value, while different units each get
    // their own record.
    if (e.address == address) {
      e.value = value;
      return;
    }
  }
  events_.push_back({type, value, address});
}

std::vector<EmuEvent> EmuHall::TakeEvents(size_t max) {
  std::vector<EmuEvent> out;
  while (!events_.empty() && out.size() < max) {
    out.push_back(events_.front());
    events_.pop_front();
  }
  // With 25 events pending and max = 10, 15 remain and another announcement is due, since
  // PushEvent would not raise one for a queue that is not empty.
  if (!events_.empty()) raise_ = true;
  return out;
}

// Reading clears the request, so a caller that gets true has to send the announcement itself.
bool EmuHall::TakeRaise() {
  bool r = raise_;
  raise_ = false;
  return r;
}
