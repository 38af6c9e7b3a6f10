#pragma once
// The hall behind the central unit: delegate and chairman units, the discussion (open microphones
// in list A, speak requests in list B), sign-in and vote entries, address configuration, unit
// flags and the pending events. Not locked: EmuCore serialises every call.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "data/WorkMode.h"
#include "emulator/EmuBlocks.h"

struct EmuEvent {
  uint8_t type = 0;
  uint8_t value = 0;
  uint16_t address = 0;
};

struct EmuVoteEntry {
  uint16_t address = 0;
  uint8_t key = 0;  // v << 1
};

enum EmuEventType : uint8_t {
  kEmuEventRequests = 1,  // list B changed
  kEmuEventSpeakers = 2,  // list A changed
  kEmuEventSignIn = 3,
  kEmuEventVote = 4,
  kEmuEventBothLists = 7,
  kEmuEventUnitFlag = 12,
};

enum EmuVoteType {
  kEmuVoteElection = 0,
  kEmuVoteResolution = 1,
  kEmuVoteScoring = 2,
  kEmuVoteRating = 3
};
enum EmuResolutionKey { kEmuAgree = 1, kEmuOppose = 2, kEmuAbstain = 3 };

class EmuHall {
 public:
  static constexpr size_t kMaxRequests = 10;
  static constexpr size_t kSignEntriesPerReply = 20;  // 41 data bytes in a reply
  static constexpr size_t kVoteEntriesPerReply = 13;
  static constexpr size_t kEventsPerReply = 10;
  static constexpr size_t kMaxEntries = 512;

  EmuHall(EmuBlocks& blocks, int delegates, int chairmen, int endPollsBusy);

  // Units: delegates 1..n and chairmen 501..500+m.
  int Delegates() const { return delegates_; }
  int Chairmen() const { return chairmen_; }
  bool IsUnit(int a) const;
  static bool IsChairman(int a) { return a >= 501 && a <= 512; }
  bool IsPresent(int a) const;
  bool SetPresent(int a, bool present);
  std::vector<int> Units() const;

  // Discussion. Each returns false when the unit or the state does not allow the action.
  bool PressMicKey(int a);  // the unit's own key: open, close, queue or withdraw
  bool Request(int a);      // request key: queue in list B
  bool CancelRequest(int a);
  bool PressPriorityKey(int a);  // a chairman's priority key closes every delegate microphone
  bool OperatorOpen(int a);      // 0x45 on
  bool OperatorClose(int a);     // 0x45 off, 0 = all
  int OperatorOpenQueue();       // 0x45 on with address 0: serve the queue
  void ApplyMaxOpen();           // after the maximum changed
  bool SetSpeakingAllowed(int a, bool allowed);
  bool SetVip(int a, bool on);
  bool SpeakingAllowed(int a) const;
  int MaxOpen() const;
  const std::vector<uint16_t>& ListA() const { return listA_; }
  const std::vector<uint16_t>& ListB() const { return listB_; }

  // Work mode (0x5A): stored in the state block with its parameters.
  uint8_t WorkMode() const;
  const uint8_t* ModeParams() const;
  void SetWorkMode(uint8_t mode, const uint8_t params[8]);

  // Sign-in (modes 1, 2, 10).
  bool SignIn(int a);
  void PresetUnits(size_t index, const std::vector<uint16_t>& addresses);  // 0x69
  void ExpectedBits(int first, int count, const uint8_t* bits);            // 0x6E
  bool Expected(int a) const;
  std::vector<uint16_t> ReadSignEntries(size_t from);
  const std::vector<uint16_t>& SignEntries() const { return signed_; }

  // Votes (modes 3, 4, 11); v is the resolution key, the candidate mask or the score.
  bool Vote(int a, int v);
  int VoteType() const;
  int Candidates() const;
  int Selections() const;
  bool HasVoted(int a) const;
  std::vector<EmuVoteEntry> ReadVoteEntries(size_t from);
  const std::vector<EmuVoteEntry>& VoteEntries() const { return votes_; }

  // Address configuration (mode 8, closed by mode 9).
  int AddressPress(bool chairman);  // the next address, or 0
  uint16_t ConfigDelegates() const { return cfgDelegates_; }
  uint8_t ConfigChairmen() const { return cfgChairmen_; }
  uint8_t ConfigThird() const { return cfgThird_; }
  void StoreCounts(uint16_t delegates, uint8_t chairmen, uint8_t third);  // 0x63
  uint8_t EndPoll();                                                      // 0x44

  // Per-unit attention flag, reported by event type 12.
  bool SetUnitFlag(int a, uint8_t value);
  uint8_t UnitFlag(int a) const;

  // Events.
  std::vector<EmuEvent> TakeEvents(size_t max);
  bool EventsPending() const { return !events_.empty(); }
  bool TakeRaise();  // true once each time events became pending: send an unsolicited 0x17

 private:
  bool CanAct(int a) const;
  bool InList(const std::vector<uint16_t>& list, int a) const;
  static void Remove(std::vector<uint16_t>& list, int a);
  bool OpenChecked(int a);  // adds to A, bumping the oldest delegate when full
  void PromoteQueue();
  void ReportLists(const std::vector<uint16_t>& oldA, const std::vector<uint16_t>& oldB);
  // Takes a unit off the speaker list and the request queue, moves the queue up, reports both.
  void DropFromLists(int a);
  void PushEvent(uint8_t type, uint8_t value, uint16_t address);
  void MarkPresent(int a, bool present);

  EmuBlocks& blocks_;
  int delegates_;
  int chairmen_;
  int endPollsBusy_;
  std::vector<uint16_t> listA_, listB_;
  std::vector<uint16_t> signed_;
  std::vector<EmuVoteEntry> votes_;
  std::vector<uint16_t> preset_;
  std::vector<uint16_t> allowedVoters_;  // empty: every present unit may vote
  std::vector<bool> expected_ = std::vector<bool>(512, false);
  bool expectedArmed_ = false;
  uint16_t cfgDelegates_ = 0;
  uint8_t cfgChairmen_ = 0, cfgThird_ = 0;
  bool finishing_ = false;
  int finishPolls_ = 0;
  uint8_t flags_[513] = {};
  std::deque<EmuEvent> events_;
  bool raise_ = false;
};
