/*
 * Takes one stored sign-in item through its run: it is selected, started by a job that sends the
 * units and the work mode, fed with batches of signed addresses, and ended by hand, by the
 * countdown or when nobody is left to sign. A start or an end marks the item and the work mode in
 * the settings block only in its completion, once the job succeeded. The start job reads a copy of
 * the item and shares the read cursor and the list of resumed addresses with this object.
 */
#include "session/CSignInRun.h"

#include <algorithm>

#include "app/IMainFrame.h"
#include "app/IProjection.h"
#include "comm/WindowMessages.h"
#include "data/CMeetDatabase.h"
#include "session/CJobQueue.h"
#include "session/SignVoteLink.h"

using namespace signvote;

CSignInRun::CSignInRun(IMainFrame& frame, CJobQueue& jobs)
    : CRunBase(frame, jobs), item_(std::make_unique<_tagSignAgendar>()) {}

CSignInRun::~CSignInRun() = default;

bool CSignInRun::Select(const std::u16string& serial) {
  // Refused while a start or an end is on its way, since its completion writes into item_, and
  // while another item runs; the running item itself may be loaded again. An empty serial, a
  // closed database or a failed load leaves the record cleared.
  if (Pending() || (ItemRuns() && !item_->sn.Equals(serial))) return false;
  ClearRecord(*item_);
  if (!serial.empty() && frame_.Database().IsOpen() &&
      !frame_.Database().Signs().Load(std::u16string_view(serial), *item_))
    ClearRecord(*item_);
  Q_EMIT ItemChanged();
  Q_EMIT Changed();
  return HasItem();
}

void CSignInRun::NoteItemState(const _tagSignAgendar& other) {
  if (&other == item_.get() || !HasItem() || !item_->sn.Equals(other.sn.Str())) return;
  item_->state = other.state;
  Q_EMIT ItemChanged();
  Q_EMIT Changed();
}

bool CSignInRun::Running() const {
  const _tagNpar& npar = frame_.Npar();
  return IsSignMode(npar.U8(NparOffsets::kWorkMode)) || npar.U8(NparOffsets::kBusy) != 0;
}

signresult::Counts CSignInRun::Counts() const {
  // Before a start the count is the one the start would expect (present units of its seats),
  // not the record's total, which a run fills in only when it starts.
  const bool started = item_->state == kAgendaRunning || item_->state == kAgendaFinished;
  if (!started && HasItem()) {
    signresult::Counts c;
    c.expected = c.notSigned = ExpectedSignIns(*item_, frame_.Par(), frame_.Npar());
    return c;
  }
  return signresult::ProjectedCounts(*item_, expected_, signedCount_);
}

// Gives the language key of the reason a start is refused, empty when it may go on. A fresh start
// is checked only for an item and its editing state; the other checks concern a resume, which has
// to continue an earlier result in the same way, by card or without.
QString CSignInRun::StartRefusal(bool resume) const {
  const _tagSignAgendar& r = *item_;
  if (!HasItem()) return QStringLiteral("main_txt_exec_fail");
  if (r.state == kAgendaEditing) return QStringLiteral("strNotRunInEdit");
  if (!resume) return {};
  if (r.state == kAgendaNotStarted) return QStringLiteral("strNoStartNotRun");
  if (r.state == kAgendaFinished && r.lastSigned == r.lastExpected)
    return QStringLiteral("strAllSignedNoSign");
  const bool card = frame_.Par().signIsCard != 0;
  const bool lastCard = r.lastMode == kModeSignCard || r.lastMode == kModeSignReported;
  // A resume keeps the way the units signed before.
  if (lastCard && !card) return QStringLiteral("strLastCardThisNoncard");
  if (!lastCard && card) return QStringLiteral("strLastNonardThiscard");
  if (CenterVersion(frame_) < kVersionWithExpectedUnits)
    return QStringLiteral("strMainVersionIsLow");
  return {};
}

bool CSignInRun::Start(bool resume, Done done) {
  if (!HasItem() || Pending() || !StartRefusal(resume).isEmpty()) {
    if (done) done(false);
    return false;
  }
  // What the job sends is fixed here, on this thread: the item as it is now, the expected
  // count from the hall and the units present now, the work-mode parameters.
  auto item = std::make_shared<_tagSignAgendar>(*item_);
  const bool withBitmap = CenterVersion(frame_) >= kVersionWithExpectedUnits;
  const int expected =
      resume ? int(item_->lastExpected) : ExpectedSignIns(*item_, frame_.Par(), frame_.Npar());
  const uint8_t mode = frame_.Par().signIsCard != 0 ? kModeSignCard : kModeSignKey;
  // The count goes low byte first: 300 is 0x2C, 0x01. The last four bytes stay 0.
  const uint8_t params[8] = {0, uint8_t(resume ? 1 : 0), uint8_t(expected & 0xFF),
                             uint8_t((expected >> 8) & 0xFF)};
  auto resumed = std::make_shared<std::vector<uint16_t>>();
  IMainFrame& frame = frame_;
  std::atomic<int>& cursor = readCursor_;
  auto work = [&frame, &cursor, item, withBitmap, resume, expected, mode, params, resumed] {
    if (withBitmap && !SendExpectedUnits(frame, *item)) return false;
    if (resume && !SendSignedUnits(frame, *item, resumed.get())) return false;
    // With nobody expected the job fails before the work mode is sent, so no run begins and done
    // gets false.
    if (expected <= 0) return false;
    if (!SendWorkMode(frame, mode, params)) return false;
    // The central unit numbers the entries of a resumed run after the ones signed before.
    cursor.store(resume ? int(item->lastSigned) : 0);
    return true;
  };
  auto finish = [this, resume, expected, mode, resumed] {
    Started(resume, expected, mode, *resumed);
  };
  if (expected > 0) StoreWorkParams(frame_.Npar(), params);
  return PostStart(QStringLiteral("signIn.start"), work, finish, std::move(done));
}

void CSignInRun::Started(bool resume, int expected, uint8_t mode,
                         const std::vector<uint16_t>& resumed) {
  expected_ = expected;
  dropped_ = 0;
  // A finished result started over is kept as an earlier run before it is replaced.
  if (!resume && item_->state == kAgendaFinished) frame_.Database().EarlierRuns().Keep(*item_);
  if (resume) {
    signed_ = resumed;
    // Taken from the record, not from the list's length: the list of addresses is capped, the
    // count is not.
    signedCount_ = item_->lastSigned;
  } else {
    signed_.clear();
    signedCount_ = 0;
    std::fill(std::begin(item_->liveSigned), std::end(item_->liveSigned), LeI32(0));
    std::fill(std::begin(item_->finalSigned), std::end(item_->finalSigned), LeI32(0));
    item_->lastSigned = 0;
  }
  item_->expectedTotal = uint16_t(expected);
  item_->state = kAgendaRunning;
  frame_.Database().Signs().Save(*item_);
  const uint8_t old = frame_.Npar().U8(NparOffsets::kWorkMode);
  frame_.Npar().bytes[NparOffsets::kWorkMode] = mode;
  Q_EMIT ItemChanged();
  PostState(old, mode);
  Project();
  const _tagPar& par = frame_.Par();
  // A limit above 99 minutes is cut to 99, so the clock starts at 5939 seconds at most.
  if (par.signIsLimit != 0 && par.signLimitMinutes > 0)
    StartClock(std::min(int(par.signLimitMinutes), kMaxLimitMinutes),
               [this] { End(EndCause::Countdown); });
}

void CSignInRun::PostState(uint8_t oldMode, uint8_t newMode) {
  frame_.PostToMain(UM_WORK_MODE, reinterpret_cast<uintptr_t>(this), ModeChange(oldMode, newMode));
  // The message carries the record's address, not a copy; Select refills the same object, so the
  // address holds as long as this run lives.
  frame_.PostToMain(UM_SIGN_ITEM_STATE, reinterpret_cast<uintptr_t>(this),
                    reinterpret_cast<intptr_t>(item_.get()));
}

int CSignInRun::AppendSignEntries(const uint16_t* addresses, int count) {
  if (addresses == nullptr || count <= 0) return 0;
  // The list keeps 513 addresses; later ones still count.
  const int room = std::max(0, kSignedCapacity - int(signed_.size()));
  // With 510 kept and 5 arriving, room is 3: 3 are stored, 2 are counted as dropped, and the
  // signed count still rises by 5.
  const int kept = std::min(room, count);
  signed_.insert(signed_.end(), addresses, addresses + kept);
  dropped_ += count - kept;
  signedCount_ += count;
  LiveUpdate();
  return kept;
}

void CSignInRun::LiveUpdate() {
  // Entries that arrive after the end (or for no item) change nothing shown.
  if (!HasItem() || item_->state != kAgendaRunning) return;
  const int notSigned = expected_ > signedCount_ ? expected_ - signedCount_ : 0;
  // Drawn once for the batches of this turn; the count and the automatic end follow each.
  ProjectSoon();
  Q_EMIT Changed();
  // More signed than expected also gives 0 and ends the run. While an end is on its way, further
  // batches ask for no second one.
  if (frame_.Par().signAutoEnd != 0 && notSigned == 0 && !EndPending()) End(EndCause::AllIn);
}

void CSignInRun::ProjectLive() {
  if (!HasItem()) return;
  const int notSigned = expected_ > signedCount_ ? expected_ - signedCount_ : 0;
  if (IProjection* p = frame_.Projection())
    p->ProjectSignIn(*item_, expected_, signedCount_, notSigned, true);
}

bool CSignInRun::End(EndCause cause, Done done) {
  if (!HasItem()) {
    if (done) done(false);
    return false;
  }
  // Ended() runs only once the idle mode was accepted; until then, and after a failure, the item
  // stays running and entries still count.
  return PostEnd(
      QStringLiteral("signIn.end"), cause, [this] { Ended(); }, std::move(done));
}

void CSignInRun::Ended() {
  StopClock();
  const uint8_t old = frame_.Npar().U8(NparOffsets::kWorkMode);
  // Kept for a later resume, which must use the same way of signing; the mode is read before idle
  // replaces it.
  item_->lastMode = old;
  frame_.Npar().bytes[NparOffsets::kWorkMode] = kModeIdle;
  item_->state = kAgendaFinished;
  // Marks are added to those of the run being resumed, since only a fresh start clears them. An
  // address entered twice sets one mark but counts twice in signedCount_; address 0 and those
  // above the maximum get no mark.
  for (uint16_t a : signed_)
    if (a >= 1 && a <= kMaxUnitAddress) item_->liveSigned[a] = 1;
  std::copy(std::begin(item_->liveSigned), std::end(item_->liveSigned),
            std::begin(item_->finalSigned));
  // StartRefusal compares these two later: 40 of 40 refuses a resume, 38 of 40 does not.
  item_->lastExpected = expected_;
  item_->lastSigned = signedCount_;
  frame_.Database().Signs().Save(*item_);
  Q_EMIT ItemChanged();
  PostState(old, kModeIdle);
}

void CSignInRun::Project() {
  IProjection* p = frame_.Projection();
  if (p == nullptr || !HasItem()) return;
  const signresult::Counts c = Counts();
  p->ProjectSignIn(*item_, c.expected, c.signedIn, c.notSigned, true);
}
