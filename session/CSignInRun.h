#pragma once
// A sign-in run: the item being signed in for, its start (fresh or resumed) and end as jobs on
// the link, the entries the event pump reads while it runs (whether or not a window shows it),
// the live and final counts, the automatic end and the countdown, the result stored in the item
// and the sign-in page on the projection. The sign-in window and the remote-control API are its
// views.
#include <memory>
#include <vector>

#include "app/IWorkWindows.h"
#include "data/MeetRecords.h"
#include "session/CRunBase.h"
#include "signvote/SignResults.h"

class CSignInRun : public CRunBase, public ISignInEntries {
  Q_OBJECT
 public:
  static constexpr int kSignedCapacity = 513;

  CSignInRun(IMainFrame& frame, CJobQueue& jobs);
  ~CSignInRun() override;

  // --- The item.
  // Loads the item of a serial afresh (empty or not found: none). Refused while a run is open.
  bool Select(const std::u16string& serial);
  const _tagSignAgendar& Item() const { return *item_; }
  bool HasItem() const { return !item_->sn.Empty(); }
  // Another window changed a stored item's state: the copy here follows.
  void NoteItemState(const _tagSignAgendar& other);

  // --- The run.
  // The central unit is in a sign-in mode (or busy) now.
  bool Running() const;
  // The item is the one signing in now.
  bool ItemRuns() const { return HasItem() && item_->state == kAgendaRunning && Running(); }
  int Expected() const { return expected_; }
  int SignedCount() const { return signedCount_; }
  const std::vector<uint16_t>& Signed() const { return signed_; }
  // Entries reported after the list was full (they count, but their addresses are not kept).
  int Dropped() const { return dropped_; }
  // What the window's counters and the projection show (by the item's state).
  signresult::Counts Counts() const;

  // The language key of why a start may not go ahead (empty: it may). The resume refusals
  // cover the card/key mismatch of the last run.
  QString StartRefusal(bool resume) const;
  // Starts as a job (0x6E, 0x69 when resumed, 0x5A); false when refused or already failed.
  bool Start(bool resume, Done done = {});
  // Ends as a job (0x5A idle); the result is stored in the item.
  bool End(EndCause cause, Done done = {});
  // Puts the item's sign-in page on the projection.
  void Project();

  // --- ISignInEntries: the pump's read position (on the link's side) and what it read.
  int SignEntryCount() const override { return readCursor_.load(); }
  void SignEntriesRead(int count) override { readCursor_.fetch_add(count); }
  int AppendSignEntries(const uint16_t* addresses, int count) override;

 private:
  void LiveUpdate();
  void ProjectLive() override;
  void Started(bool resume, int expected, uint8_t mode, const std::vector<uint16_t>& resumed);
  void Ended();
  void PostState(uint8_t oldMode, uint8_t newMode);

  std::unique_ptr<_tagSignAgendar> item_;
  int expected_ = 0;
  std::vector<uint16_t> signed_;
  int signedCount_ = 0;
  int dropped_ = 0;
  std::atomic<int> readCursor_{0};
};
