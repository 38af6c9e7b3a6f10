#pragma once
// A vote run: the item being voted on, its start and end as jobs on the link, every unit's key
// as the event pump reads it (whether or not a window shows the vote), the live and final
// counts, the automatic end and the countdown, the choices stored in the item and the vote
// pages on the projection. The vote window and the remote-control API are its views.
#include <memory>
#include <vector>

#include "app/IProjection.h"
#include "app/IWorkWindows.h"
#include "data/MeetRecords.h"
#include "session/CRunBase.h"
#include "signvote/VoteResults.h"

class CVoteRun : public CRunBase, public IVoteEntries {
  Q_OBJECT
 public:
  static constexpr int kReceivedCapacity = 513;
  // The projection buttons, in the order of their page kinds.
  enum class Page { None = -1, Voting = 0, Voted = 1, Other = 2, Theme = 3 };

  CVoteRun(IMainFrame& frame, CJobQueue& jobs);
  ~CVoteRun() override;

  // --- The item.
  bool Select(const std::u16string& serial);
  const _tagVoteAgendar& Item() const { return *item_; }
  bool HasItem() const { return !item_->sn.Empty(); }
  void NoteItemState(const _tagVoteAgendar& other);

  // --- The run.
  bool Running() const;
  bool ItemRuns() const { return HasItem() && item_->state == kAgendaRunning && Running(); }
  int Expected() const { return expected_; }
  int Received() const { return received_; }
  int Dropped() const { return dropped_; }
  const std::vector<uint16_t>& Addresses() const { return addresses_; }
  const std::vector<uint16_t>& Keys() const { return keys_; }
  // Expected voters of a start: the configured total or the signed count of the voters'
  // sign-in item, never more than the units present.
  int ExpectedVoters() const;
  // (expected, voted) as the counters show them, by the item's state.
  void Totals(int& expected, int& voted) const;
  // The result slots shown now (live, final or not started).
  voteresult::Slots CurrentSlots() const;

  QString StartRefusal() const;
  // Starts as a job (0x69 of the voters' sign-in when it names one, 0x5A).
  bool Start(Done done = {});
  bool End(EndCause cause, Done done = {});

  // Hands a page to the projection and remembers it (live entries rebuild it).
  void Project(Page page);
  Page LastPage() const { return lastPage_; }

  // --- IVoteEntries.
  int VoteEntryCount() const override { return readCursor_.load(); }
  void VoteEntriesRead(int count) override { readCursor_.fetch_add(count); }
  int AppendVoteEntries(const zelcmd::VoteEntry* entries, int count) override;

 private:
  bool LoadVotersSignIn(_tagSignAgendar& out) const;
  void LiveUpdate();
  void ProjectLive() override;
  void Started(int expected, uint8_t mode);
  void Ended();
  void PostState(uint8_t oldMode, uint8_t newMode);

  std::unique_ptr<_tagVoteAgendar> item_;
  int expected_ = 0;
  int received_ = 0;
  int dropped_ = 0;
  std::vector<uint16_t> addresses_;
  std::vector<uint16_t> keys_;
  Page lastPage_ = Page::None;
  std::atomic<int> readCursor_{0};
};
