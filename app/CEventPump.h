#pragma once
// Fetches the central unit's pending events (0x07) and dispatches each 4-byte record: unit-list
// changes (0x11/0x12/0x13) become UM_UNIT_LISTS, new sign-in and vote entries (0x68/0x6A) go to
// the live session's runs with UM_SIGN_DATA / UM_VOTE_DATA, per-unit flags become UM_UNIT_FLAG.
// A follow-up command that fails changes nothing and posts nothing.
//
// The reading and the applying are two halves: Collect sends and decodes only (it runs as a job
// on the link's worker, so the window never waits for the unit) and returns the steps that
// Apply then takes on the user-interface thread, in order. Pump does both at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/IWorkWindows.h"
#include "comm/CmdDecoder.h"

class IMainFrame;

class CEventPump {
 public:
  static constexpr int kMaxRecords = 16;  // a 44-byte reply holds at most 10

  // What one fetch brought: the changes to apply on the user-interface thread.
  struct Batch {
    bool fetchFailed = false;
    int records = 0;
    std::vector<std::function<void()>> steps;
  };

  CEventPump(IMainFrame& frame, IWorkWindows& windows);

  // One UM_EVENTS_PENDING at once: returns the number of records dispatched.
  int Pump();
  // The link's half (any one thread at a time) and the user-interface thread's half.
  std::shared_ptr<Batch> Collect();
  int Apply(Batch& batch);
  // Whether the last applied fetch got no reply.
  bool FetchFailed() const { return fetchFailed_; }
  // Dispatches one record (the table of event types) at once.
  void Dispatch(const zelcmd::EventRecord& record);

  // Per-unit flag byte of address 0..512 (0 for anything else).
  uint8_t UnitFlag(int address) const;
  void ClearUnitFlags();

 private:
  // Sends a frame built by the caller; the accepted reply length, 0 on failure.
  int Send(const uint8_t* frame, int len, uint8_t* reply);
  // New lists are in the settings block: the live session's discussion reads them.
  void ListsStored();
  void PostToControlWindows(uint32_t message, uintptr_t wParam, intptr_t lParam, bool withPopup);
  void Collect(const zelcmd::EventRecord& record, Batch& batch);
  // True when the list was read (its storing is a step of the batch).
  bool ReadList(uint8_t command, Batch& batch);
  void ReadSignEntries(Batch& batch);
  void ReadVoteEntries(Batch& batch);

  IMainFrame& frame_;
  IWorkWindows& windows_;
  uint8_t flags_[513] = {};  // user-interface thread
  // A reply that carried events, or a list, was lost: the stored unit lists may be old (the
  // link's side).
  bool listsStale_ = false;
  bool fetchFailed_ = false;
};
