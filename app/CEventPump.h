#pragma once
// Fetches the central unit's pending events (0x07) and dispatches each 4-byte record: unit-list
// changes (0x11/0x12/0x13) become UM_UNIT_LISTS, new sign-in and vote entries (0x68/0x6A) go to
// the sign-in and vote windows' lists with UM_SIGN_DATA / UM_VOTE_DATA, per-unit flags become
// UM_UNIT_FLAG. A follow-up command that fails changes nothing and posts nothing.
#include <cstdint>

#include "app/IWorkWindows.h"
#include "comm/CmdDecoder.h"

class IMainFrame;

class CEventPump {
 public:
  static constexpr int kMaxRecords = 16;  // a 44-byte reply holds at most 10

  CEventPump(IMainFrame& frame, IWorkWindows& windows);

  // One UM_EVENTS_PENDING: returns the number of records dispatched.
  int Pump();
  // Whether the last Pump got no reply to its event fetch.
  bool FetchFailed() const { return fetchFailed_; }
  // Dispatches one record (the table of event types).
  void Dispatch(const zelcmd::EventRecord& record);

  // Per-unit flag byte of address 0..512 (0 for anything else).
  uint8_t UnitFlag(int address) const;
  void ClearUnitFlags();

 private:
  // Sends a frame built by the caller; the accepted reply length, 0 on failure.
  int Send(const uint8_t* frame, int len, uint8_t* reply);
  void PostToControlWindows(uint32_t message, uintptr_t wParam, intptr_t lParam, bool withPopup);
  // True when the list was read and stored.
  bool ReadList(uint8_t command);
  void ReadSignEntries();
  void ReadVoteEntries();

  IMainFrame& frame_;
  IWorkWindows& windows_;
  uint8_t flags_[513] = {};
  // A reply that carried events, or a list, was lost: the stored unit lists may be old.
  bool listsStale_ = false;
  bool fetchFailed_ = false;
};
