/*
 * Fetches the central unit's events, reads the data they announce and passes it to the program's
 * lists and windows. The work has two phases: Collect talks to the unit and queues closures in a
 * Batch, and Apply runs them, storing first and posting afterwards. Pump runs both phases for a
 * fetch, Dispatch for a single record. listsStale_ carries a lost reply over to a later Collect,
 * which then reads both lists whatever the events say.
 */
#include "app/CEventPump.h"

#include <cstdio>
#include <iterator>

#include "app/IMainFrame.h"
#include "app/UnitLists.h"
#include "comm/CmdBuilder.h"
#include "comm/INotifyTarget.h"
#include "comm/Protocol.h"
#include "comm/WindowMessages.h"
#include "data/MeetRecords.h"
#include "session/CLiveSession.h"

namespace {
void PostTo(INotifyTarget* target, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // A window that does not exist has a null target, and its message is dropped.
  if (target) target->post(message, wParam, lParam);
}
}  // namespace

CEventPump::CEventPump(IMainFrame& frame, IWorkWindows& windows)
    : frame_(frame), windows_(windows) {}

// Returns the reply's length. 0 means no usable reply to the callers, and a frame that could not
// be built gives the same result without sending anything.
int CEventPump::Send(const uint8_t* frame, int len, uint8_t* reply) {
  if (len <= 0) return 0;
  return frame_.SendChecked(frame, len, reply, -1);
}

int CEventPump::Pump() {
  std::shared_ptr<Batch> batch = Collect();
  return Apply(*batch);
}

// Stores no list and posts no message itself; that waits in the batch for Apply. It does send
// commands: one fetch, then possibly a read for the stale lists and one for each record that
// announces data.
std::shared_ptr<CEventPump::Batch> CEventPump::Collect() {
  auto batch = std::make_shared<Batch>();
  uint8_t frame[zelproto::kMaxFrameBytes];
  uint8_t reply[zelproto::kParseBufferBytes] = {};
  const int got = Send(frame, zelcmd::BuildFetchEvents(frame), reply);
  batch->fetchFailed = got == 0;
  if (got == 0) {
    // The central unit hands its events over with this reply: lost, the list changes it
    // carried are gone and nothing would tell the windows again.
    listsStale_ = true;
    return batch;
  }
  // The link answers again: read both lists once, so the seat map shows the hall as it is.
  if (listsStale_ && ReadList(zelproto::kCmdReadBothLists, *batch)) listsStale_ = false;
  // The list read above used its own buffers, so reply still holds the events. Its step was queued
  // first and therefore runs before the steps of these records.
  zelcmd::EventRecord records[kMaxRecords];
  batch->records = zelcmd::DecodeEvents(reply, got, records, kMaxRecords);
  for (int i = 0; i < batch->records; ++i) Collect(records[i], *batch);
  return batch;
}

// Runs the steps in the order they were collected, so a later read of the same list wins. Clearing
// them keeps a second Apply of the same batch from appending entries twice.
int CEventPump::Apply(Batch& batch) {
  fetchFailed_ = batch.fetchFailed;
  for (auto& step : batch.steps) step();
  batch.steps.clear();
  return batch.records;
}

void CEventPump::PostToControlWindows(uint32_t message, uintptr_t wParam, intptr_t lParam,
                                      bool withPopup) {
  PostTo(windows_.Window(WorkSlot::SignIn), message, wParam, lParam);
  PostTo(windows_.Window(WorkSlot::Meet), message, wParam, lParam);
  PostTo(windows_.Window(WorkSlot::Vote), message, wParam, lParam);
  // The popup is left out while the main window is hidden, even if the caller asked for it.
  if (withPopup && !windows_.MainHidden())
    PostTo(windows_.UnitPopupTarget(), message, wParam, lParam);
}

// Called by each list step after storing and before posting, so the discussion works on the new
// lists and has seen them before the windows are told.
void CEventPump::ListsStored() {
  // The discussion logs every speech whether or not a window shows it.
  if (CLiveSession* session = frame_.Session()) session->Discussion().ListsChanged();
}

// Reads one or both unit lists and queues their storing. List A holds the open microphones, list B
// the speak requests; a command other than the two tested is treated as a read of the requests.
// False means that nothing was queued and the program's lists stay as they are.
bool CEventPump::ReadList(uint8_t command, Batch& batch) {
  uint8_t frame[zelproto::kMaxFrameBytes];
  uint8_t reply[zelproto::kParseBufferBytes] = {};
  int len = command == zelproto::kCmdReadBothLists  ? zelcmd::BuildReadBothLists(frame)
            : command == zelproto::kCmdReadOpenMics ? zelcmd::BuildReadOpenMics(frame)
                                                    : zelcmd::BuildReadSpeakRequests(frame);
  const int got = Send(frame, len, reply);
  if (got == 0) {
    // The event announcing this change is already used up, so the mark makes a later Collect read
    // both lists once the unit answers again.
    listsStale_ = true;
    return false;
  }
  zelcmd::UnitList a, b;
  if (command == zelproto::kCmdReadBothLists) {
    if (!zelcmd::DecodeBothLists(reply, got, &a, &b)) return false;
    // The lists are captured by value, because a and b are gone by the time Apply runs the step.
    batch.steps.push_back([this, a, b] {
      StoreListA(frame_.Par(), a);
      StoreListB(frame_.Par(), b);
      ListsStored();
      PostToControlWindows(UM_UNIT_LISTS, 0, 0, false);
    });
  } else if (command == zelproto::kCmdReadOpenMics) {
    if (!zelcmd::DecodeUnitList(reply, got, zelproto::kCmdReadOpenMics, &a)) return false;
    batch.steps.push_back([this, a] {
      StoreListA(frame_.Par(), a);
      ListsStored();
      PostToControlWindows(UM_UNIT_LISTS, 0, 0, true);
    });
  } else {
    if (!zelcmd::DecodeUnitList(reply, got, zelproto::kCmdReadSpeakRequests, &b)) return false;
    batch.steps.push_back([this, b] {
      StoreListB(frame_.Par(), b);
      ListsStored();
      PostToControlWindows(UM_UNIT_LISTS, 0, 0, false);
    });
  }
  return true;
}

void CEventPump::ReadSignEntries(Batch& batch) {
  ISignInEntries* entries = windows_.SignInEntries();
  if (!entries) return;  // nothing takes them: the entries stay on the central unit
  uint8_t frame[zelproto::kMaxFrameBytes];
  uint8_t reply[zelproto::kParseBufferBytes] = {};
  // The number of entries already held is the index to continue from: with 40 held, the request
  // starts at 40.
  const int start = entries->SignEntryCount();
  // The index travels in 16 bits. A count of 65536 would wrap to 0 and ask for the first entries
  // again.
  if (start < 0 || start > 0xFFFF) return;
  const int got = Send(frame, zelcmd::BuildReadSignEntries(frame, uint16_t(start)), reply);
  if (got == 0 || !zelcmd::IsReplyOf(reply, got, zelproto::kCmdReadSignEntries)) return;
  // Sized for two reply bytes per address, then cut to the number decoded.
  std::vector<uint16_t> addresses(zelproto::kParseBufferBytes / 2);
  const int n = zelcmd::DecodeSignEntries(reply, got, addresses.data(), int(addresses.size()));
  addresses.resize(std::size_t(n));
  // The holder learns the count now, but receives the addresses only when the step runs.
  entries->SignEntriesRead(n);
  // entries is captured as a bare pointer, so its object must live until the batch has been
  // applied. The window is sent the number AppendSignEntries returned, which need not be the
  // number read.
  batch.steps.push_back([this, entries, addresses] {
    const int kept = entries->AppendSignEntries(addresses.data(), int(addresses.size()));
    PostTo(windows_.Window(WorkSlot::SignIn), UM_SIGN_DATA, uintptr_t(kept), 0);
  });
}

// Works like ReadSignEntries, including the 16-bit limit and the early call with the count, but
// with room for one vote per three reply bytes.
void CEventPump::ReadVoteEntries(Batch& batch) {
  IVoteEntries* entries = windows_.VoteEntries();
  if (!entries) return;
  uint8_t frame[zelproto::kMaxFrameBytes];
  uint8_t reply[zelproto::kParseBufferBytes] = {};
  const int start = entries->VoteEntryCount();
  if (start < 0 || start > 0xFFFF) return;
  const int got = Send(frame, zelcmd::BuildReadVoteEntries(frame, uint16_t(start)), reply);
  if (got == 0 || !zelcmd::IsReplyOf(reply, got, zelproto::kCmdReadVoteEntries)) return;
  std::vector<zelcmd::VoteEntry> votes(zelproto::kParseBufferBytes / 3);
  const int n = zelcmd::DecodeVoteEntries(reply, got, votes.data(), int(votes.size()));
  votes.resize(std::size_t(n));
  entries->VoteEntriesRead(n);
  batch.steps.push_back([this, entries, votes] {
    const int kept = entries->AppendVoteEntries(votes.data(), int(votes.size()));
    PostTo(windows_.Window(WorkSlot::Vote), UM_VOTE_DATA, uintptr_t(kept), 0);
  });
}

// Handles one record without fetching; its reads and its steps are both finished on return.
void CEventPump::Dispatch(const zelcmd::EventRecord& record) {
  Batch batch;
  Collect(record, batch);
  Apply(batch);
}

// Most handled events only say that something changed, so the data needs a further command. A unit
// flag carries its value in the record and needs none.
void CEventPump::Collect(const zelcmd::EventRecord& record, Batch& batch) {
  switch (record.type) {
    case zelcmd::kEventRequestsChanged:
      ReadList(zelproto::kCmdReadSpeakRequests, batch);
      break;
    case zelcmd::kEventOpenMicsChanged:
      ReadList(zelproto::kCmdReadOpenMics, batch);
      break;
    case zelcmd::kEventSignEntries:
      ReadSignEntries(batch);
      break;
    case zelcmd::kEventVoteEntries:
      ReadVoteEntries(batch);
      break;
    case zelcmd::kEventBothListsChanged:
      ReadList(zelproto::kCmdReadBothLists, batch);
      break;
    case zelcmd::kEventUnitFlag: {
      // The number becomes an index into flags_, whose last valid index is kMaxUnitAddress.
      if (record.number > kMaxUnitAddress) break;  // no such unit
      // Copied out because the record belongs to the caller and may be gone when the step runs.
      const int unit = record.number;
      const uint8_t value = record.value;
      batch.steps.push_back([this, unit, value] {
        // Stored before posting, so a window that answers the message by calling UnitFlag gets the
        // new value.
        flags_[unit] = value;
        PostToControlWindows(UM_UNIT_FLAG, uintptr_t(unit), value, true);
      });
      break;
    }
    default:
#ifndef NDEBUG
      if (record.type > 12) std::fprintf(stderr, "Error %d event\n", record.type);
#endif
      break;  // 0, 5, 6, 8..11 and unknown types carry nothing for the program
  }
}

// An address out of range reads as 0, the same as a unit whose flag is 0.
uint8_t CEventPump::UnitFlag(int address) const {
  return address >= 0 && address <= kMaxUnitAddress ? flags_[address] : 0;
}

// Posts nothing, so windows that already took a flag from a message are not told of the reset.
void CEventPump::ClearUnitFlags() {
  for (uint8_t& f : flags_) f = 0;
}
