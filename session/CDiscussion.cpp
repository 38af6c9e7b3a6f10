/*
 * Keeps the speaking clock in step with the lists of open and requesting microphones and sends the
 * operator's commands. ListsChanged feeds the lists to the clock, which looks up seats through the
 * facts SetMeeting collected; the timer started there runs Tick, which sends the close for
 * speeches past their limit. A microphone command does not end or start a speech itself: the new
 * state comes back through the lists. Configure must follow a change of clock or meeting, because
 * it hands the clock its log and seat lookup. After Shutdown, list updates and ticks do nothing.
 */
#include "session/CDiscussion.h"

#include <QString>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "app/IMainFrame.h"
#include "comm/CmdBuilder.h"
#include "comm/Protocol.h"
#include "data/CMeetDatabase.h"
#include "data/MeetRecords.h"
#include "text/Utf.h"
#include "session/CLiveSession.h"
#include "session/UnitState.h"

namespace {

// A seat of the map: bound to a unit and labelled (as the control windows place them).
bool Placed(const _tagUnitSlot& slot) { return slot.seat.address != 0 && !slot.seat.label.Empty(); }

// Tries the slot with the unit's own number first, then scans them all, since a seat may be bound
// to another unit: unit 7 placed in slot 12 is found by the scan. Null when the address is out of
// range or has no placed seat.
const _tagUnitSlot* SlotOf(const _tagMeetAgendar& agenda, int address) {
  if (address < 1 || address > kMaxUnitAddress) return nullptr;
  const _tagUnitSlot& own = agenda.slots[address];
  if (Placed(own) && own.seat.address == address) return &own;
  for (int i = 1; i <= kMaxUnitAddress; ++i)
    if (Placed(agenda.slots[i]) && agenda.slots[i].seat.address == address) return &agenda.slots[i];
  return nullptr;
}

// A unit without a seat is logged under its address.
CSpeakingClock::SeatFacts FactsOf(const _tagUnitSlot* slot, int address) {
  CSpeakingClock::SeatFacts f;
  if (slot == nullptr) {
    f.seat = std::to_string(address);
    return f;
  }
  f.seat = Utf16ToUtf8(slot->seat.label.Str());
  // An empty or non-numeric member number becomes 0, as toInt gives on failure.
  f.member = QString::fromStdU16String(slot->member.number.Str()).toInt();
  f.name = Utf16ToUtf8(slot->member.name.Str());
  return f;
}

}  // namespace

// Registers the clock as the process-wide one. The timer is only set up here; the first list
// update starts it.
CDiscussion::CDiscussion(IMainFrame& frame, CLiveSession& session)
    : frame_(frame), session_(session), clock_(std::make_unique<CSpeakingClock>()) {
  CSpeakingClock::SetProcess(clock_.get());
  timer_ = new QTimer(this);
  timer_->setInterval(kTickMs);
  connect(timer_, &QTimer::timeout, this, &CDiscussion::Tick);
}

// Speeches are closed while the clock still exists. The process-wide pointer is cleared only if it
// is still this clock, so one registered by someone else stays.
CDiscussion::~CDiscussion() {
  Shutdown();
  if (CSpeakingClock::Process() == clock_.get()) CSpeakingClock::SetProcess(nullptr);
}

// Takes ownership of the clock; null changes nothing. Configure comes before ListsChanged, so that
// speeches already running are opened with the log and seat lookup in place.
void CDiscussion::SetClock(std::unique_ptr<CSpeakingClock> clock) {
  if (!clock) return;
  // Asked before the move, while clock_ still points to the old clock.
  const bool process = CSpeakingClock::Process() == clock_.get();
  clock_->CloseAll(SpeechCloser::Unknown);  // nothing stays open behind the old clock
  clock_ = std::move(clock);
  if (process) CSpeakingClock::SetProcess(clock_.get());
  Configure();
  ListsChanged();
  Q_EMIT Changed();
}

void CDiscussion::SetMeeting(const std::u16string& serial) {
  serial_ = serial;
  meeting_ = Utf16ToUtf8(serial);
  // With the database closed the meeting counts as not known yet, and EnsureMeeting repeats this
  // call once it is open.
  meetingKnown_ = frame_.Database().IsOpen();
  seats_.clear();
  useSeats_ = false;
  if (!serial.empty()) {
    auto record = NewRecord<_tagMeetAgendar>();
    // A meeting that cannot be read shows the default hall on the map: its seats are logged.
    if (frame_.Database().Meetings().Load(std::u16string_view(serial), *record)) {
      useSeats_ = true;
      for (int i = 1; i <= kMaxUnitAddress; ++i) {
        const _tagUnitSlot& slot = record->slots[i];
        // emplace keeps the first entry: if two slots carry the same address, the lower slot gives
        // the facts.
        if (Placed(slot)) seats_.emplace(int(slot.seat.address), FactsOf(&slot, slot.seat.address));
      }
    }
  }
  // Without a database the default rule applies.
  clock_->SetRule(meetingKnown_ ? frame_.Database().Speakers().Rule(meeting_) : SpeakRule{});
  Configure();
  Q_EMIT Changed();
}

// With the database closed the clock gets a null log. The lookup captures this, which holds as
// long as the clock is owned here.
void CDiscussion::Configure() {
  CSpeakerLog* log = frame_.Database().IsOpen() ? &frame_.Database().Speakers() : nullptr;
  clock_->SetLog(log, meeting_);
  clock_->SetSeatLookup([this](int address) { return SeatFacts(address); });
}

// Passes a copy of the serial, because SetMeeting assigns to serial_ while reading its argument.
// With the database open, SetMeeting sets meetingKnown_, so this runs once.
void CDiscussion::EnsureMeeting() {
  if (!meetingKnown_ && frame_.Database().IsOpen()) SetMeeting(std::u16string(serial_));
}

bool CDiscussion::SetRule(const SpeakRule& rule) {
  if (rule.limitMinutes < 0 || rule.limitMinutes > SpeakRule::kMaxMinutes) return false;
  // Must come before the new rule is set: a later SetMeeting would load the stored rule over it.
  EnsureMeeting();
  clock_->SetRule(rule);
  if (frame_.Database().IsOpen()) frame_.Database().Speakers().SetRule(meeting_, rule);
  Q_EMIT Changed();
  return true;
}

// Once a meeting is loaded, a unit it does not place goes by its address, even if the default hall
// has a seat for it.
CSpeakingClock::SeatFacts CDiscussion::SeatFacts(int address) const {
  if (useSeats_) {
    const auto it = seats_.find(address);
    return it != seats_.end() ? it->second : FactsOf(nullptr, address);
  }
  return FactsOf(SlotOf(frame_.Par().defaultAgenda, address), address);
}

void CDiscussion::ListsChanged() {
  if (shutDown_ || linkLost_) return;  // a lost link knows nobody speaking
  EnsureMeeting();
  const _tagPar& par = frame_.Par();
  uint16_t a[kUnitListCapacity], b[kUnitListCapacity];
  const int na = unitstate::ListA(par, a);
  const int nb = unitstate::ListB(par, b);
  // Every open microphone is a speech in the log, also while its unit asks again.
  const std::vector<int> open(a, a + na), requesting(b, b + nb);
  clock_->Update(open, requesting);
  // Runs from the first update until Shutdown, also while nobody speaks.
  if (!timer_->isActive()) timer_->start();
  Q_EMIT Changed();
}

void CDiscussion::Tick() {
  if (shutDown_) return;
  for (int a : clock_->TakeDueForClose()) {
    // The limit's close goes out once per speech; the unit lists then end the speech.
    uint8_t cmd[zelproto::kMaxFrameBytes];
    const int len = zelcmd::BuildOpenMic(cmd, false, uint16_t(a));
    session_.Send(frame_.GetText(QStringLiteral("session_txt_discussion")), cmd, len);
  }
  Q_EMIT Changed();
}

void CDiscussion::LinkLost() {
  if (shutDown_) return;
  // Stays set until LinkRestored, so that list updates in between cannot reopen the speeches
  // closed here.
  linkLost_ = true;
  clock_->CloseAll(SpeechCloser::LinkLost);
  Q_EMIT Changed();
}

void CDiscussion::LinkRestored() {
  // Cleared first, since ListsChanged returns at once while it is set. Microphones still open then
  // count as speaking again.
  linkLost_ = false;
  ListsChanged();
}

// The flag is never cleared, so the destructor's call after an explicit one does nothing.
void CDiscussion::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  timer_->stop();
  clock_->CloseAll(SpeechCloser::Shutdown);
  Q_EMIT Changed();
}

// --- The operator's actions ------------------------------------------------------------------

bool CDiscussion::Microphone(int address, bool open, Done done) {
  uint8_t cmd[zelproto::kMaxFrameBytes];
  const int len = zelcmd::BuildOpenMic(cmd, open, uint16_t(address));
  // Address 0 is refused because CloseAll uses it in the same command for all units. A unit whose
  // last command is still pending is refused too; done hears false before the return.
  if (address <= 0 || len <= 0 || session_.UnitPending(address)) {
    if (done) done(false);
    return false;
  }
  // The speaker log names the operator as the one who closed it.
  if (!open) clock_->NoteOperatorClose(address);
  QString action = frame_.GetText(QStringLiteral("session_txt_unit_mic"));
  if (action.isEmpty()) action = QStringLiteral("Unit %1's microphone");
  // The new state comes back through the event pump.
  return session_.SendForUnit(address, action.arg(address), cmd, len, std::move(done));
}

bool CDiscussion::SpeakingAllowed(int address, bool allow, Done done) {
  uint8_t cmd[zelproto::kMaxFrameBytes];
  const int len = zelcmd::BuildUnitAttribute(
      cmd, uint16_t(address), allow ? zelcmd::kAttrAllowSpeak : zelcmd::kAttrForbidSpeak);
  // Only a unit in range and present can be changed.
  if (address <= 0 || address > kMaxUnitAddress || len <= 0 ||
      !unitstate::IsPresent(frame_.Npar(), address)) {
    if (done) done(false);
    return false;
  }
  // The callback captures the frame rather than this, so it does not depend on this object when
  // the answer arrives.
  IMainFrame& frame = frame_;
  return session_.Send(
      frame_.GetText(QStringLiteral("session_txt_discussion")), cmd, len,
      [&frame, address, allow, done = std::move(done)](bool ok) {
        if (ok) {
          // Taken: both copies of the bit follow, so the next click offers the
          // opposite action.
          const auto apply = [allow](uint8_t& flags) {
            flags = allow ? uint8_t(flags | unitstate::kSpeakAllowedBit)
                          : uint8_t(flags & ~unitstate::kSpeakAllowedBit);
          };
          // The two tables count differently: unit 1 is at kUnitFlags + 0 here, but at kUnitFlags
          // + 1 in the Npar copy below.
          apply(frame.Par().center.bytes[CenterParOffsets::kUnitFlags - 1 + address]);
          apply(frame.Npar().bytes[NparOffsets::kUnitFlags + address]);
        }
        if (done) done(ok);
      });
}

bool CDiscussion::CloseAll(Done done) {
  uint8_t cmd[zelproto::kMaxFrameBytes];
  const int len = zelcmd::BuildOpenMic(cmd, false, 0);
  // Address 0 stands for all units, in the note as in the command.
  clock_->NoteOperatorClose(0);
  return session_.Send(frame_.GetText(QStringLiteral("session_txt_close_all")), cmd, len,
                       std::move(done));
}

// Keeps the order given and drops repeats, absent units and those already allowed: 5, 5, 9 with 9
// allowed gives just 5.
std::vector<int> CDiscussion::NotYetAllowed(const std::vector<int>& units) const {
  std::vector<int> due;
  for (int a : units)
    if (a > 0 && a <= kMaxUnitAddress && unitstate::IsPresent(frame_.Npar(), a) &&
        !unitstate::AllowsSpeaking(frame_.Par(), frame_.Npar(), a) &&
        std::find(due.begin(), due.end(), a) == due.end())
      due.push_back(a);
  return due;
}

// Returns how many units are due, not how many took the command. With none due, done hears true at
// once and nothing is sent.
int CDiscussion::AllowAll(const std::vector<int>& units, Done done) {
  const std::vector<int> due = NotYetAllowed(units);
  if (due.empty()) {
    if (done) done(true);
    return 0;
  }
  // The frames are fixed now; what the worker learns is applied on this thread.
  auto taken = std::make_shared<std::vector<int>>();
  IMainFrame& frame = frame_;
  auto work = [&frame, due, taken] {
    for (int a : due) {
      uint8_t cmd[zelproto::kMaxFrameBytes];
      const int len = zelcmd::BuildUnitAttribute(cmd, uint16_t(a), zelcmd::kAttrAllowSpeak);
      // A unit that fails does not stop the others; the work as a whole succeeds only if each one
      // took it.
      if (len > 0 && frame.SendChecked(cmd, len) > 0) taken->push_back(a);
    }
    return taken->size() == due.size();
  };
  session_.Run(frame_.GetText(QStringLiteral("session_txt_allow_all")), std::move(work),
               [&frame, taken, done = std::move(done)](bool ok) {
                 // Both copies of the bit follow, as for a single unit.
                 for (int a : *taken) {
                   // Applied whatever ok says, since some units may have taken the command when
                   // others failed.
                   frame.Par().center.SetUnitFlag(
                       a, frame.Par().center.UnitFlag(a) | unitstate::kSpeakAllowedBit);
                   frame.Npar().bytes[NparOffsets::kUnitFlags + a] |= unitstate::kSpeakAllowedBit;
                 }
                 if (done) done(ok);
               });
  return int(due.size());
}

// The first requesting unit whose microphone is not already open, or 0 for none: requests 4, 9
// with 4 open give 9.
int CDiscussion::NextRequest() const {
  if (linkLost_) return 0;  // the lists are not trusted
  const _tagPar& par = frame_.Par();
  uint16_t b[kUnitListCapacity];
  const int nb = unitstate::ListB(par, b);
  for (int i = 0; i < nb; ++i)
    if (!unitstate::InListA(par, b[i])) return b[i];
  return 0;
}

bool CDiscussion::GrantNext(Done done) {
  const int next = NextRequest();
  if (next == 0) {
    if (done) done(false);
    return false;
  }
  return Microphone(next, true, std::move(done));
}

// Only modes 1 and 2 can be withheld: four entries with mode 1 off and mode 2 on give 0, 2, 3.
std::vector<int> CDiscussion::ModesOffered(int entries, bool mode1, bool mode2) {
  std::vector<int> modes;
  for (int m = 0; m < entries; ++m) {
    if ((m == 1 && !mode1) || (m == 2 && !mode2)) continue;
    modes.push_back(m);
  }
  return modes;
}

std::vector<int> CDiscussion::OfferedModes() const {
  const _tagNpar& npar = frame_.Npar();
  return ModesOffered(kModeEntries, npar.U8(NparOffsets::kModeEnable1) != 0,
                      npar.U8(NparOffsets::kModeEnable2) != 0);
}

bool CDiscussion::SetParam(std::size_t offset, uint8_t mask, uint8_t value, Done done) {
  uint8_t cmd[zelproto::kMaxFrameBytes];
  const int len = zelcmd::BuildUnitParam(cmd, 0, mask, value);
  // A command that cannot be built leaves the stored setting as it was.
  if (len <= 0) {
    if (done) done(false);
    return false;
  }
  // Stored whether or not the central unit takes it, as the combos always did.
  frame_.Par().center.SetU8(offset, value);
  // Goes out before the answer, and the stored value is not taken back if sending fails.
  Q_EMIT SettingsChanged();
  return session_.Send(frame_.GetText(QStringLiteral("session_txt_discussion")), cmd, len,
                       std::move(done));
}

bool CDiscussion::SetMode(int mode, Done done) {
  // Checked against the current enable bytes, so a mode withheld since the choice was shown is
  // refused.
  const std::vector<int> offered = OfferedModes();
  if (std::find(offered.begin(), offered.end(), mode) == offered.end()) {
    if (done) done(false);
    return false;
  }
  return SetParam(CenterParOffsets::kDiscussionMode, zelcmd::kParamDiscussionMode, uint8_t(mode),
                  std::move(done));
}

bool CDiscussion::SetMaxOpen(int count, Done done) {
  if (count < 1 || count > kMaxOpenChoices) {
    if (done) done(false);
    return false;
  }
  return SetParam(CenterParOffsets::kMaxOpenMics, zelcmd::kParamMaxOpenMics, uint8_t(count),
                  std::move(done));
}

bool CDiscussion::SetQueueType(int type, Done done) {
  // Types count from 0, so kQueueTypes itself is out of range, unlike the upper bound in
  // SetMaxOpen.
  if (type < 0 || type >= kQueueTypes) {
    if (done) done(false);
    return false;
  }
  return SetParam(CenterParOffsets::kQueueType, zelcmd::kParamQueueType, uint8_t(type),
                  std::move(done));
}
