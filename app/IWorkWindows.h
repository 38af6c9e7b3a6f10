#pragma once
// The main window's work-window slots as the event pump and the message router see them, so that
// both run (and are tested) without real windows.
#include <cstdint>

#include "comm/CmdDecoder.h"

class INotifyTarget;

// One slot per work window, in the order the main window destroys them at shutdown.
enum class WorkSlot : int {
  Premeet = 0,    // agenda management, "PREMEET"
  Hall,           // hall layout, "PREMEETHALL"
  Member,         // member management, "PREMEETMEMBER"
  Report,         // "REPORTCOUNT"
  SignIn,         // sign-in control, "SIGNCONTROL"
  Vote,           // vote control, "VOTECONTROL"
  Meet,           // meeting control, "MEETCONTROL"
  SystemSetting,  // "SYSTEMSETTING"
  ConfigAddr,     // address configuration, "CONFIGADDR"
  SubScreen,      // projection window, "SUBSCREEN"
  Count
};
constexpr int kWorkSlotCount = int(WorkSlot::Count);

// The sign-in run's entry list: the event pump reads the entries on the link's side and
// appends them on the user-interface thread.
class ISignInEntries {
 public:
  virtual ~ISignInEntries() = default;
  // The start index of the next 0x68 request (read and advanced on the link's side).
  virtual int SignEntryCount() const = 0;
  // The pump read count entries from there.
  virtual void SignEntriesRead(int count) = 0;
  // Appends signed-in unit addresses and raises the count; returns how many were kept (the
  // list holds 513 entries).
  virtual int AppendSignEntries(const uint16_t* addresses, int count) = 0;
};

// The vote run's entry lists; the run decodes each key byte by its vote mode.
class IVoteEntries {
 public:
  virtual ~IVoteEntries() = default;
  virtual int VoteEntryCount() const = 0;
  virtual void VoteEntriesRead(int count) = 0;
  virtual int AppendVoteEntries(const zelcmd::VoteEntry* entries, int count) = 0;
};

class IWorkWindows {
 public:
  virtual ~IWorkWindows() = default;
  // The window in a slot, null while it does not exist.
  virtual INotifyTarget* Window(WorkSlot slot) = 0;
  // Whether a message's sender parameter names the window in the slot.
  virtual bool IsSender(WorkSlot slot, uintptr_t sender) = 0;
  virtual INotifyTarget* UnitPopupTarget() = 0;
  virtual bool MainHidden() = 0;
  // The sign-in and vote runs' lists (the live session's); null where there is none.
  virtual ISignInEntries* SignInEntries() = 0;
  virtual IVoteEntries* VoteEntries() = 0;
};
