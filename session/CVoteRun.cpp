/*
 * Carries one vote item from its start to the stored result. Start gathers the voters and
 * parameters and posts a job that sends them to the central unit; Started then resets the counts
 * and saves the item as running. Entries arrive through AppendVoteEntries, which stores addresses
 * and decoded keys side by side and may set off the automatic end. Ended folds those lists into
 * the item, one key per unit, and saves it as finished. The item's state decides whether counters
 * and slots come from the live members, the stored result or the item's setup.
 */
#include "session/CVoteRun.h"

#include <algorithm>

#include "app/IMainFrame.h"
#include "comm/WindowMessages.h"
#include "data/CMeetDatabase.h"
#include "session/CJobQueue.h"
#include "session/SignVoteLink.h"

using namespace signvote;

CVoteRun::CVoteRun(IMainFrame& frame, CJobQueue& jobs)
    : CRunBase(frame, jobs), item_(NewRecord<_tagVoteAgendar>()) {}

CVoteRun::~CVoteRun() = default;

bool CVoteRun::Select(const std::u16string& serial) {
  // The running item may be read again but not exchanged for another, because the live lists
  // belong to it.
  if (Pending() || (ItemRuns() && !item_->sn.Equals(serial))) return false;
  // Another item starts on its voting page; the same one read afresh keeps its page.
  if (!HasItem() || !item_->sn.Equals(serial)) lastPage_ = Page::Voting;
  ClearRecord(*item_);
  if (!serial.empty() && frame_.Database().IsOpen() &&
      !frame_.Database().Votes().Load(std::u16string_view(serial), *item_))
    ClearRecord(*item_);
  Q_EMIT ItemChanged();
  Q_EMIT Changed();
  return HasItem();
}

void CVoteRun::NoteItemState(const _tagVoteAgendar& other) {
  if (&other == item_.get() || !HasItem() || !item_->sn.Equals(other.sn.Str())) return;
  item_->state = other.state;
  Q_EMIT ItemChanged();
  Q_EMIT Changed();
}

bool CVoteRun::Running() const {
  const _tagNpar& npar = frame_.Npar();
  return IsVoteMode(npar.U8(NparOffsets::kWorkMode)) || npar.U8(NparOffsets::kBusy) != 0;
}

bool CVoteRun::LoadVotersSignIn(_tagSignAgendar& out) const {
  const std::u16string serial = item_->signSource.Str();
  return !serial.empty() && frame_.Database().Signs().Load(std::u16string_view(serial), out);
}

int CVoteRun::ExpectedVoters() const {
  if (!HasItem()) return 0;
  const int present = PresentUnits(frame_.Npar());
  int n = item_->voterTotal;
  if (item_->tickType != 0) {
    auto sign = std::make_unique<_tagSignAgendar>();
    n = LoadVotersSignIn(*sign) ? int(sign->lastSigned) : 0;
  }
  // Signed voters without a present unit are not waited for: 120 signed with 95 units present
  // gives 95. A sign-in that cannot be loaded gives 0, which makes Start refuse.
  return std::max(0, std::min(n, present));
}

void CVoteRun::Totals(int& expected, int& voted) const {
  expected = 0;
  voted = 0;
  if (item_->state == kAgendaFinished)
    expected = item_->lastExpected, voted = item_->lastVoted;
  else if (item_->state == kAgendaRunning)
    expected = expected_, voted = received_;
  else
    expected = item_->voterTotal;
}

voteresult::Slots CVoteRun::CurrentSlots() const {
  if (item_->state == kAgendaRunning)
    return voteresult::LiveCount(*item_, keys_.data(), int(keys_.size()), received_, expected_);
  if (item_->state == kAgendaFinished) return voteresult::FinalCount(*item_);
  return voteresult::NotStartedCount(*item_);
}

QString CVoteRun::StartRefusal() const {
  if (!HasItem()) return QStringLiteral("main_txt_exec_fail");
  if (item_->state == kAgendaEditing) return QStringLiteral("strNotRunInEdit");
  return {};
}

bool CVoteRun::Start(Done done) {
  if (!HasItem() || Pending() || !StartRefusal().isEmpty()) {
    if (done) done(false);
    return false;
  }
  const int expected = ExpectedVoters();
  if (expected <= 0) {
    if (done) done(false);
    return false;
  }
  // The voters' sign-in as it is stored now goes with the job.
  std::shared_ptr<_tagSignAgendar> sign;
  if (item_->tickType != 0) {
    sign = std::make_shared<_tagSignAgendar>();
    if (!LoadVotersSignIn(*sign)) {
      if (done) done(false);
      return false;
    }
  }
  const uint8_t mode = frame_.Par().voteIsCard != 0 ? kModeVoteCard : kModeVoteKey;
  uint8_t params[8] = {};
  params[1] = uint8_t((expected >> 8) & 0xFF);
  params[3] = item_->tickType == 0 && item_->onlySigned == 0 ? 1 : 0;
  // Three fields share the byte: candidates in bits 5-7, selections in bits 2-4, the type in bits
  // 0-1. With 3 candidates, 1 selection and type 2 it is 96 + 4 + 2 = 102.
  params[4] =
      uint8_t((item_->candidates << 5) | ((item_->selections & 7) << 2) | (item_->voteType & 3));
  IMainFrame& frame = frame_;
  std::atomic<int>& cursor = readCursor_;
  std::array<uint8_t, 8> bytes{};
  std::copy(std::begin(params), std::end(params), bytes.begin());
  auto work = [&frame, &cursor, sign, mode, bytes] {
    // The signed units go out before the mode command, and a failure in either ends the job
    // without touching the cursor. Only a successful start sets the read position back to the
    // first entry.
    if (sign && !SendSignedUnits(frame, *sign)) return false;
    if (!SendWorkMode(frame, mode, bytes.data())) return false;
    cursor.store(0);
    return true;
  };
  // AppendVoteEntries takes the vote type from these stored bytes, so they must be in place before
  // entries arrive.
  StoreWorkParams(frame_.Npar(), params);
  return PostStart(
      QStringLiteral("vote.start"), work, [this, expected, mode] { Started(expected, mode); },
      std::move(done));
}

void CVoteRun::Started(int expected, uint8_t mode) {
  // A finished result started over is kept as an earlier run before it is replaced.
  if (item_->state == kAgendaFinished) frame_.Database().EarlierRuns().Keep(*item_);
  expected_ = expected;
  received_ = 0;
  dropped_ = 0;
  addresses_.clear();
  keys_.clear();
  // Units that send nothing in this run must end with 0, not with a key left from an earlier run.
  std::fill(std::begin(item_->liveKey), std::end(item_->liveKey), LeI32(0));
  item_->state = kAgendaRunning;
  item_->lastVoted = 0;
  item_->lastExpected = uint16_t(expected);
  frame_.Database().Votes().Save(*item_);
  const uint8_t old = frame_.Npar().U8(NparOffsets::kWorkMode);
  frame_.Npar().bytes[NparOffsets::kWorkMode] = mode;
  Q_EMIT ItemChanged();
  PostState(old, mode);
  // The state is already running here, so the voting page shows this run's expected count and 0
  // voted rather than the stored result.
  Project(item_->showTipPage != 0 ? Page::Other : Page::Voting);
  const _tagPar& par = frame_.Par();
  if (par.voteIsLimit != 0 && par.voteLimitMinutes > 0)
    StartClock(std::min(int(par.voteLimitMinutes), kMaxLimitMinutes),
               [this] { End(EndCause::Countdown); });
}

void CVoteRun::PostState(uint8_t oldMode, uint8_t newMode) {
  frame_.PostToMain(UM_WORK_MODE, reinterpret_cast<uintptr_t>(this), ModeChange(oldMode, newMode));
  // The message carries the address of the record itself, not a copy. Select refills the same
  // object, so the pointer stays valid as long as this run exists.
  frame_.PostToMain(UM_VOTE_ITEM_STATE, reinterpret_cast<uintptr_t>(this),
                    reinterpret_cast<intptr_t>(item_.get()));
}

// Returns how many entries were stored, not how many came: with the lists full, a batch of 3
// raises received_ and dropped_ by 3 and returns 0.
int CVoteRun::AppendVoteEntries(const zelcmd::VoteEntry* entries, int count) {
  if (entries == nullptr || count <= 0) return 0;
  // The type travels in bits 0-1 of parameter byte 4 of the last work-mode command.
  const int type = frame_.Npar().U8(NparOffsets::kWorkParams + 4) & 3;
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    ++received_;
    // The lists keep 513 entries; later ones still count as received.
    if (int(addresses_.size()) >= kReceivedCapacity) {
      ++dropped_;
      continue;
    }
    addresses_.push_back(entries[i].address);
    keys_.push_back(voteresult::DecodeKey(type, entries[i].key));
    ++kept;
  }
  LiveUpdate();
  return kept;
}

void CVoteRun::LiveUpdate() {
  if (!HasItem() || item_->state != kAgendaRunning) return;
  // The page on the projection is rebuilt with the new numbers, whichever it is, once for the
  // batches of this turn; the counts and the automatic end follow every batch.
  if (lastPage_ != Page::None) ProjectSoon();
  Q_EMIT Changed();
  // A batch can carry the count past the target, so the test is not for equality. EndPending keeps
  // later batches from asking for a second end.
  if (frame_.Par().voteAutoEnd != 0 && received_ >= expected_ && !EndPending())
    End(EndCause::AllIn);
}

bool CVoteRun::End(EndCause cause, Done done) {
  if (!HasItem()) {
    if (done) done(false);
    return false;
  }
  return PostEnd(
      QStringLiteral("vote.end"), cause, [this] { Ended(); }, std::move(done));
}

void CVoteRun::Ended() {
  StopClock();
  const uint8_t old = frame_.Npar().U8(NparOffsets::kWorkMode);
  item_->lastMode = old;
  frame_.Npar().bytes[NparOffsets::kWorkMode] = kModeIdle;
  item_->state = kAgendaFinished;
  // Arrival order: a later key of the same unit replaces its earlier one.
  for (std::size_t i = 0; i < addresses_.size(); ++i)
    if (addresses_[i] >= 1 && addresses_[i] <= kMaxUnitAddress)
      item_->liveKey[addresses_[i]] = keys_[i];
  // Includes entries that came after the lists were full, whose keys are not in liveKey.
  item_->lastVoted = uint16_t(received_);
  item_->lastExpected = uint16_t(expected_);
  std::copy(std::begin(item_->liveKey), std::end(item_->liveKey), std::begin(item_->finalKey));
  frame_.Database().Votes().Save(*item_);
  Q_EMIT ItemChanged();
  PostState(old, kModeIdle);
}

void CVoteRun::ProjectLive() {
  // An end in the same turn leaves the final numbers, which are the last live ones.
  if (HasItem() && lastPage_ != Page::None) Project(lastPage_);
}

void CVoteRun::Project(Page page) {
  if (page == Page::None) return;
  // Stored before the checks below, so a page chosen while no projection exists is still the one
  // ProjectLive rebuilds.
  lastPage_ = page;
  IProjection* p = frame_.Projection();
  if (p == nullptr || !HasItem()) return;
  // Pages other than Voting and Voted go out with all slots at 0.
  VoteResultSlots slots{};
  if (page == Page::Voting) {
    int e = 0, v = 0;
    Totals(e, v);
    slots[0] = e;
    slots[1] = v;
    slots[2] = int32_t(voteresult::NotBelowZero(e, v));
  } else if (page == Page::Voted) {
    const voteresult::Slots s = CurrentSlots();
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i] = int32_t(s[i]);
  }
  p->ProjectVote(*item_, VotePageKind(int(page)), slots, true);
}
