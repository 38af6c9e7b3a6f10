/*
 * Runs a vote on the item held in current_: StartVote sends the work mode, AppendVoteEntries
 * collects the keys as they arrive, UM_VOTE_DATA makes LiveUpdate refresh the projection and the
 * window, and EndVote returns to idle and stores the keys in the item. The item's state decides
 * where numbers come from: members such as received_ and keys_ while it is running, the stored
 * record once it is finished. User settings go straight into the frame's shared parameters, which
 * the next start reads. While initializing_ is set, the change handlers ignore notifications, so
 * filling the controls is not taken for user input.
 */
#include "signvote/CVoteControl.h"

#include <algorithm>

#include <QFile>

#include "app/IMainFrame.h"
#include "app/ShowMessage.h"
#include "comm/WindowMessages.h"
#include "data/AgendaText.h"
#include "data/CMeetDatabase.h"
#include "meeting/SeatText.h"
#include "meeting/WaitCursor.h"
#include "signvote/ItemList.h"
#include "signvote/SignVoteLink.h"
#include "signvote/WideFormat.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CListUI.h"

using namespace signvote;

namespace {
constexpr int kFileNameChars = 260;
// OnClick casts the index of a name to ProjectionButton, so this order must match the enum: index
// 1 is the Voted button.
const char* const kProjectionButtons[] = {"VoteBtnOutProjectionVoting", "VoteBtnOutProjectionVoted",
                                          "VoteBtnOutProjectionOther", "VoteBtnOutProjectionTheme"};
}  // namespace

ZEL_BEGIN_NOTIFY_MAP(CVoteControl, CAganderControlComm)
ZEL_NOTIFY_TYPE_HANDLER("click", OnClick)
ZEL_NOTIFY_TYPE_HANDLER("selectchanged", OnSelectChanged)
ZEL_NOTIFY_TYPE_HANDLER("textchanged", OnTextChanged)
ZEL_NOTIFY_TYPE_HANDLER("itemselect", OnItemSelect)
ZEL_END_NOTIFY_MAP()

CVoteControl::CVoteControl()
    : CAganderControlComm(QStringLiteral("VoteControl1.xml")),
      current_(std::make_unique<_tagVoteAgendar>()) {}

CVoteControl::~CVoteControl() = default;

// --- Entries from the event pump ------------------------------------------------------------

int CVoteControl::AppendVoteEntries(const zelcmd::VoteEntry* entries, int count) {
  IMainFrame* frame = GetMainFrame();
  // The return value is the number of entries kept, not the number received. Without a frame the
  // vote type is unknown, so nothing is decoded or counted.
  if (entries == nullptr || count <= 0 || frame == nullptr) return 0;
  // The type travels in bits 0-1 of parameter byte 4 of the last work-mode command.
  const int type = frame->Npar().U8(NparOffsets::kWorkParams + 4) & 3;
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    // Counted before the capacity check: with 512 entries stored, a batch of 3 raises received_ by
    // 3 and dropped_ by 2, and returns 1.
    ++received_;
    // The lists keep 513 entries; later ones still count as received.
    if (int(addresses_.size()) >= kReceivedCapacity) {
      ++dropped_;
      continue;
    }
    // Both lists grow together, so the same index gives a unit's address and its decoded key.
    // EndVote relies on this pairing.
    addresses_.push_back(entries[i].address);
    keys_.push_back(voteresult::DecodeKey(type, entries[i].key));
    ++kept;
  }
  return kept;
}

// --- Opening --------------------------------------------------------------------------------

void CVoteControl::Notify(TNotifyUI& msg) {
  // The controls are looked up before the base class sees the message, and inited_ keeps a
  // repeated windowinit from doing it again.
  if (msg.sType == QLatin1String("windowinit") && !inited_) OnInit();
  CAganderControlComm::Notify(msg);
}

void CVoteControl::OnInit() {
  inited_ = true;
  if (GetMainFrame() == nullptr) return;
  // Setting check marks and text below can raise the same notifications as the user does; the flag
  // keeps them from being written back to the parameters.
  initializing_ = true;
  list_ = FindControl<CListUI>(QStringLiteral("VoteListList"));
  results_ = FindControl<CListUI>(QStringLiteral("VoteLstResult"));
  chkCard_ = FindControl<CCheckBoxUI>(QStringLiteral("VoteChkIsCard"));
  chkAutoEnd_ = FindControl<CCheckBoxUI>(QStringLiteral("VoteChkAutoEnd"));
  chkLimit_ = FindControl<CCheckBoxUI>(QStringLiteral("VoteChkIsLimit"));
  edtMinutes_ = FindControl<CEditUI>(QStringLiteral("VoteEdtLimitTime"));
  lblExpected_ = FindControl<CLabelUI>(QStringLiteral("VoteLblExpected"));
  lblVoted_ = FindControl<CLabelUI>(QStringLiteral("VoteLblVoted"));
  lblNotVoted_ = FindControl<CLabelUI>(QStringLiteral("VoteLblNotVoted"));
  lblState_ = FindControl<CLabelUI>(QStringLiteral("VoteLblState"));
  lblType_ = FindControl<CLabelUI>(QStringLiteral("VoteLblType"));
  countdown_.Attach(FindControl<CLabelUI>(QStringLiteral("VoteLblTimetext")),
                    FindControl(QStringLiteral("VoteTimePanel")));
  LoadSettings();
  // The container must be set before FillList, because FillList ends in ReloadMeeting, which fills
  // the seat map.
  SetSeatMapContainer(FindControl<CContainerUI>(QStringLiteral("VoteHall")));
  ApplyHallLook();
  FillList();
  initializing_ = false;
  UpdateControls();
}

void CVoteControl::LoadSettings() {
  _tagPar& par = GetMainFrame()->Par();
  // The clamped value is written back to the shared parameters, not just shown, so StartVote reads
  // it as well: a stored 150 becomes 99.
  par.voteLimitMinutes = std::clamp(int(par.voteLimitMinutes), 0, kMaxLimitMinutes);
  if (chkCard_) chkCard_->SetCheck(par.voteIsCard != 0);
  if (chkAutoEnd_) chkAutoEnd_->SetCheck(par.voteAutoEnd != 0);
  if (chkLimit_) chkLimit_->SetCheck(par.voteIsLimit != 0);
  if (edtMinutes_) {
    edtMinutes_->SetNumberOnly(true);
    edtMinutes_->SetText(QString::number(int(par.voteLimitMinutes)));
  }
}

// --- The list -------------------------------------------------------------------------------

QString CVoteControl::StateTextOf(int state) const {
  // The state gives a text key, which GetText turns into the shown text. An empty result has an
  // effect: itemlist::Fill then stores the item as not started.
  return GetText(QString::fromLatin1(std::string(::StateText(state)).c_str()));
}

void CVoteControl::FillList() {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || list_ == nullptr) return;
  // Read before Fill empties the list. Fill uses this serial to load current_ again from the
  // table, or clears current_ when the item is gone.
  const QString remembered = itemlist::SelectedSerial(*list_);
  // The former value is restored afterwards instead of false, because OnInit calls this method
  // with the flag already set and still needs it.
  const bool wasInit = initializing_;
  initializing_ = true;
  auto record = NewRecord<_tagVoteAgendar>();
  itemlist::Fill(
      *list_, frame->Database().Votes(), *record, *current_, remembered,
      [](const _tagVoteAgendar& r) -> const auto& { return r.name; },
      [this](int state) { return StateTextOf(state); });
  initializing_ = wasInit;
  // OnItemSelect ignores selections made while the flag is set, so the seat map and the controls
  // have to follow the new current_ from here.
  ReloadMeeting(0);
  UpdateControls();
}

bool CVoteControl::SelectItem(const QString& serial) {
  if (list_ == nullptr) return false;
  for (int i = 0; i < list_->GetCount(); ++i) {
    auto* row = dynamic_cast<CListTextElementUI*>(list_->GetItemAt(i));
    // A row that is already current also counts as success, even if SelectItem returns false for
    // it.
    if (row && row->GetText(0) == serial)
      return list_->SelectItem(i, true) || list_->GetCurSel() == i;
  }
  return false;
}

void CVoteControl::SetRowState(const _tagVoteAgendar& item) {
  if (list_ == nullptr) return;
  const QString serial = RecordQString(item.sn);
  for (int i = 0; i < list_->GetCount(); ++i) {
    auto* row = dynamic_cast<CListTextElementUI*>(list_->GetItemAt(i));
    if (row && row->GetText(0) == serial) row->SetText(2, StateTextOf(item.state));
  }
}

void CVoteControl::OtherItemState(const _tagVoteAgendar* item) {
  if (item == nullptr) return;
  SetRowState(*item);
  // The message may concern another item than the one shown, so the serials are compared first.
  // Just the state is taken over; keys and counts in current_ stay as they are.
  if (HasItem() && current_->sn.Equals(item->sn.Str())) current_->state = item->state;
  UpdateControls();
}

void CVoteControl::ReloadMeeting(int) {
  // No item is passed as nullopt, which differs from an item with an empty seatSource;
  // ExportResult uses the default agenda for the latter.
  FillSeatMap(HasItem() ? std::optional<std::u16string>(current_->seatSource.Str()) : std::nullopt,
              nullptr, false);
}

// --- Control states -------------------------------------------------------------------------

bool CVoteControl::Running() const {
  IMainFrame* frame = GetMainFrame();
  // The busy byte counts as running even outside the vote modes, so the start button and the vote
  // options are disabled then too.
  return frame && (IsVoteMode(WorkMode()) || frame->Npar().U8(NparOffsets::kBusy) != 0);
}

void CVoteControl::UpdateControls() {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || !inited_) return;
  auto enable = [this](const char* name, bool on) {
    if (CControlUI* c = FindControl(QString::fromLatin1(name))) c->SetEnabled(on);
  };
  const bool selected = HasItem();
  const bool running = Running();
  const bool idle = selected && !running;
  // Locking the list keeps the user from switching current_ while its vote runs, since EndVote
  // writes the keys into current_. With no item selected the list stays usable.
  if (list_) list_->SetEnabled(!running || !selected);
  enable("VoteBtnEndVote", selected && running);
  for (const char* b : kProjectionButtons) enable(b, selected);
  for (const char* c : {"VoteChkIsCard", "VoteChkIsLimit", "VoteBtnStartVote", "VoteChkAutoEnd"})
    enable(c, idle);
  enable("VoteEdtLimitTime", idle && frame->Par().voteIsLimit != 0);
  enable("VoteBtnExportResult", idle && current_->state == kAgendaFinished);
  enable("VoteBtnSaveSubscr", selected && frame->Projection() != nullptr);
  if (!selected) countdown_.Hide();

  // A finished item shows its stored numbers and a running one the live members. In other states
  // the configured voter total is shown with 0 votes, without the limit to present units that
  // ExpectedVoters applies.
  int e = 0, v = 0;
  if (current_->state == kAgendaFinished)
    e = current_->lastExpected, v = current_->lastVoted;
  else if (current_->state == kAgendaRunning)
    e = expected_, v = received_;
  else
    e = current_->voterTotal;
  const QString none = QStringLiteral("–");
  if (lblExpected_) lblExpected_->SetText(selected ? QString::number(e) : none);
  if (lblVoted_) lblVoted_->SetText(selected ? QString::number(v) : none);
  if (lblNotVoted_)
    lblNotVoted_->SetText(selected ? QString::number(voteresult::NotBelowZero(e, v)) : none);
  if (lblType_)
    lblType_->SetText(selected ? GetText(QString::fromLatin1(
                                     std::string(::VoteTypeText(current_->voteType)).c_str()))
                               : QString());
  if (lblState_) {
    // Both conditions are needed: an item stored as running while the system is idle is shown as
    // idle, and so is a finished item while something else runs.
    const bool thisRuns = selected && current_->state == kAgendaRunning && running;
    lblState_->SetText(GetText(QString::fromLatin1(thisRuns ? "VoteTxtRunning" : "VoteTxtIdle")));
    lblState_->SetRole(QString::fromLatin1(thisRuns ? "success" : "muted"));
  }
  FillResultList();
}

void CVoteControl::FillResultList() {
  if (results_ == nullptr) return;
  const std::vector<int> slots =
      HasItem() ? voteresult::ShownSlots(current_->voteType, current_->candidates)
                : std::vector<int>{};
  const voteresult::Slots counts = CurrentSlots();
  // Counts are hidden while a vote runs unless the item shows them.
  const bool hidden = current_->state == kAgendaRunning && current_->liveCounts == 0;
  while (results_->GetCount() > int(slots.size())) results_->RemoveAt(results_->GetCount() - 1);
  while (results_->GetCount() < int(slots.size())) results_->Add(new CListTextElementUI);
  // The list now has exactly one row per slot. Rows left from the previous fill are reused, so
  // both texts are written again for each of them.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    auto* row = dynamic_cast<CListTextElementUI*>(results_->GetItemAt(int(i)));
    if (row == nullptr) continue;
    const int slot = slots[i];
    // An item may bring its own label for a slot. If it is empty, the text key is built from vote
    // type and slot, for example VoteTxtSlot1_2 for type 1 and slot 2.
    QString label = RecordQString(current_->resultLabels[slot]);
    if (label.isEmpty())
      label = GetText(QStringLiteral("VoteTxtSlot%1_%2").arg(current_->voteType).arg(slot));
    row->SetText(0, label);
    // The number of units that have not voted stays visible even while counts are hidden, as it
    // gives away no choice. A resolution has a slot of its own for it.
    const bool notVoted =
        slot == voteresult::kNotVoted ||
        (current_->voteType == kVoteResolution && slot == voteresult::kResolutionNotVoted);
    row->SetText(
        1, hidden && !notVoted ? QStringLiteral("–") : QString::number(counts[std::size_t(slot)]));
  }
}

// --- Start ----------------------------------------------------------------------------------

bool CVoteControl::LoadVotersSignIn(_tagSignAgendar& out) const {
  // An item without a sign-in serial gives false before the database is asked.
  const std::u16string serial = current_->signSource.Str();
  return !serial.empty() &&
         GetMainFrame()->Database().Signs().Load(std::u16string_view(serial), out);
}

int CVoteControl::ExpectedVoters() const {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || !HasItem()) return 0;
  const int present = PresentUnits(frame->Npar());
  int n = current_->voterTotal;
  if (current_->tickType != 0) {
    // With a tickType other than 0 the signed count of the linked sign-in item replaces the
    // configured total. If that item cannot be loaded the result is 0, which makes StartVote
    // refuse.
    auto sign = std::make_unique<_tagSignAgendar>();
    n = LoadVotersSignIn(*sign) ? int(sign->lastSigned) : 0;
  }
  // With 120 configured voters and 95 units present the result is 95, so an automatic end does not
  // wait for units that are absent.
  return std::max(0, std::min(n, present));
}

bool CVoteControl::StartVote() {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || !HasItem()) return false;
  if (current_->state == kAgendaEditing) {
    ShowTip(QStringLiteral("strNotRunInEdit"));
    return false;
  }
  if (!CanInterrupt()) return false;
  // The question is asked just when the system is idle; in another mode CanInterrupt above has
  // already decided whether to go on.
  if (WorkMode() == kModeIdle && !ConfirmAction()) return false;
  WaitCursor wait;
  const int expected = ExpectedVoters();
  // Zero voters must be refused: LiveUpdate compares received_ with expected_, and an automatic
  // end would be due at its first call.
  if (expected <= 0) {
    ShowExecResult(this, false);
    return false;
  }
  if (current_->tickType != 0) {
    auto sign = std::make_unique<_tagSignAgendar>();
    // The signed units have to be sent before the work mode command below. If loading or sending
    // fails, the start stops here with the item unchanged.
    if (!LoadVotersSignIn(*sign) || !SendSignedUnits(*frame, *sign)) {
      ShowExecResult(this, false);
      return false;
    }
  }
  const bool card = frame->Par().voteIsCard != 0;
  const uint8_t mode = card ? kModeVoteCard : kModeVoteKey;
  uint8_t params[8] = {};
  params[1] = uint8_t((expected >> 8) & 0xFF);
  // The byte is 1 when the vote is tied neither to a sign-in item nor to signed units, otherwise
  // 0.
  params[3] = current_->tickType == 0 && current_->onlySigned == 0 ? 1 : 0;
  // Bits 0-1 hold the type, bits 2-4 the selections and bits 5-7 the candidates. Type 2 with 1
  // selection and 3 candidates gives 96 + 4 + 2 = 102. AppendVoteEntries reads the type back from
  // this byte to decode keys.
  params[4] = uint8_t((current_->candidates << 5) | ((current_->selections & 7) << 2) |
                      (current_->voteType & 3));
  if (!SendWorkMode(*frame, mode, params)) {
    ShowExecResult(this, false);
    return false;
  }
  // Reset after the command has succeeded, so a failed start leaves the item and its earlier
  // result untouched.
  expected_ = expected;
  received_ = 0;
  dropped_ = 0;
  addresses_.clear();
  keys_.clear();
  // EndVote fills in just the units that sent a key, so keys of an earlier run would otherwise
  // survive into the new result. finalKey keeps its old content until then.
  std::fill(std::begin(current_->liveKey), std::end(current_->liveKey), LeI32(0));
  current_->state = kAgendaRunning;
  current_->lastVoted = 0;
  current_->lastExpected = uint16_t(expected);
  // Saved at once because FillList can run during the vote and loads current_ again from the
  // table; the running state must be found there.
  frame->Database().Votes().Save(*current_);
  SetRowState(*current_);
  // Read before SetWorkMode, as PostState reports the change from the old mode to the new one.
  const uint8_t old = WorkMode();
  SetWorkMode(mode);
  PostState(old, mode);
  UpdateControls();
  // Comes after the state and the counters are set, because the voting page takes its numbers from
  // them.
  Project(current_->showTipPage != 0 ? ProjectionButton::Other : ProjectionButton::Voting);
  // A limit of 0 minutes starts no countdown even when the box is checked. The callback passes
  // false, so the end by time asks no question.
  if (frame->Par().voteIsLimit != 0 && frame->Par().voteLimitMinutes > 0) {
    countdown_.Start(frame->Par().voteLimitMinutes, [this] { EndVote(false); });
  }
  return true;
}

void CVoteControl::PostState(uint8_t oldMode, uint8_t newMode) {
  IMainFrame* frame = GetMainFrame();
  // The second message carries the address of current_, not a copy. The record is refilled in
  // place when the selection changes, so the address holds as long as this window exists.
  frame->PostToMain(UM_WORK_MODE, reinterpret_cast<uintptr_t>(this), ModeChange(oldMode, newMode));
  frame->PostToMain(UM_VOTE_ITEM_STATE, reinterpret_cast<uintptr_t>(this),
                    reinterpret_cast<intptr_t>(current_.get()));
}

// --- Countdown ------------------------------------------------------------------------------

void CVoteControl::CountdownTick() { countdown_.Tick(); }

void CVoteControl::OnTimer(TNotifyUI& msg) {
  // The countdown gets the first look at a timer; one it does not claim goes on to the base class.
  if (countdown_.OnTimer(msg)) return;
  CAganderControlComm::OnTimer(msg);
}

// --- Live update and end --------------------------------------------------------------------

void CVoteControl::LiveUpdate() {
  if (!HasItem() || current_->state != kAgendaRunning) return;
  // The page on the projection is rebuilt with the new numbers, whichever it is.
  if (lastButton_ != ProjectionButton::None) Project(lastButton_);
  // Projection and window are refreshed before the automatic end below, since EndVote itself does
  // not project and the page would otherwise lack the last keys.
  UpdateControls();
  if (GetMainFrame()->Par().voteAutoEnd != 0 && received_ >= expected_) EndVote(false);
}

bool CVoteControl::EndVote(bool byHand) {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || !HasItem()) return false;
  if (byHand && !ConfirmAction()) return false;
  WaitCursor wait;
  const uint8_t zeros[8] = {};
  // If the command fails, nothing has changed yet: the item stays running, the countdown goes on
  // and the end can be tried again.
  if (!SendWorkMode(*frame, kModeIdle, zeros)) {
    ShowExecResult(this, false);
    return false;
  }
  countdown_.Stop();
  const uint8_t old = WorkMode();
  current_->lastMode = old;
  SetWorkMode(kModeIdle);
  current_->state = kAgendaFinished;
  // Arrival order: a later key of the same unit replaces its earlier one.
  for (std::size_t i = 0; i < addresses_.size(); ++i)
    if (addresses_[i] >= 1 && addresses_[i] <= kMaxUnitAddress)
      current_->liveKey[addresses_[i]] = keys_[i];
  // Taken from the counter, not from the size of the lists, so entries that came after the lists
  // were full are included.
  current_->lastVoted = uint16_t(received_);
  current_->lastExpected = uint16_t(expected_);
  // The whole table is copied, so units without a key carry the 0 set by StartVote into the final
  // result.
  std::copy(std::begin(current_->liveKey), std::end(current_->liveKey),
            std::begin(current_->finalKey));
  frame->Database().Votes().Save(*current_);
  SetRowState(*current_);
  PostState(old, kModeIdle);
  UpdateControls();
  return true;
}

// --- Projection and files -------------------------------------------------------------------

voteresult::Slots CVoteControl::CurrentSlots() const {
  // The live count works on the received keys directly, because liveKey in the item is not filled
  // until EndVote.
  if (current_->state == kAgendaRunning)
    return voteresult::LiveCount(*current_, keys_.data(), int(keys_.size()), received_, expected_);
  if (current_->state == kAgendaFinished) return voteresult::FinalCount(*current_);
  return voteresult::NotStartedCount(*current_);
}

void CVoteControl::Project(ProjectionButton button) {
  if (button == ProjectionButton::None) return;
  // Remembered before the checks, so the choice holds even without a projection, and LiveUpdate
  // sends this page again when one is there.
  lastButton_ = button;
  IProjection* p = GetMainFrame() ? GetMainFrame()->Projection() : nullptr;
  if (p == nullptr || !HasItem()) return;
  VoteResultSlots slots{};
  if (button == ProjectionButton::Voting) {
    int e = current_->voterTotal, v = 0;
    if (current_->state == kAgendaFinished)
      e = current_->lastExpected, v = current_->lastVoted;
    else if (current_->state == kAgendaRunning)
      e = expected_, v = received_;
    // The voting page uses three slots: expected, received and the remainder. The result page
    // below gets all slots, while the other two pages get zeros.
    slots[0] = e;
    slots[1] = v;
    slots[2] = int32_t(voteresult::NotBelowZero(e, v));
  } else if (button == ProjectionButton::Voted) {
    const voteresult::Slots s = CurrentSlots();
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i] = int32_t(s[i]);
  }
  // The cast relies on ProjectionButton and VotePageKind having the same order. None has already
  // returned above.
  p->ProjectVote(*current_, VotePageKind(int(button)), slots, true);
}

bool CVoteControl::SaveProjection() {
  IProjection* p = GetMainFrame() ? GetMainFrame()->Projection() : nullptr;
  if (p == nullptr) return false;
  char16_t buffer[kFileNameChars];
  // A cancelled dialog returns false without a message; an error is shown just when writing the
  // picture fails.
  if (!ChooseSaveFile(FileFilter(this, QStringLiteral("BMP"), QStringLiteral("*.bmp")), buffer,
                      kFileNameChars))
    return false;
  const bool ok =
      p->SaveSnapshot(QString::fromStdU16String(widefmt::WithBmpSuffix(buffer)).toStdString());
  if (!ok) ShowExecResult(this, false);
  return ok;
}

bool CVoteControl::ExportResult() {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || !HasItem()) return false;
  char16_t buffer[kFileNameChars];
  if (!ChooseSaveFile(FileFilter(this, QStringLiteral("TXT"), QStringLiteral("*.TXT")), buffer,
                      kFileNameChars))
    return false;
  const QString path = QString::fromStdU16String(widefmt::WithTxtSuffix(buffer));
  std::unique_ptr<_tagMeetAgendar> loaded;
  const _tagMeetAgendar* agenda = &frame->Par().defaultAgenda;
  // An empty serial means the default agenda. A serial that cannot be loaded gives a null agenda
  // instead, so that names from the wrong meeting are not exported.
  const std::u16string serial = current_->seatSource.Str();
  if (!serial.empty()) {
    loaded = NewRecord<_tagMeetAgendar>();
    agenda = frame->Database().Meetings().Load(std::u16string_view(serial), *loaded) ? loaded.get()
                                                                                     : nullptr;
  }
  const bool hasBody = current_->voteType == kVoteResolution || current_->voteType == kVoteElection;
  const std::string bytes = widefmt::ToUtf16LeBytes(voteresult::ExportText(*current_, agenda));
  QFile file(path);
  // A short write counts as a failure too, for example on a full disk, because the written size
  // must equal the text's size in bytes.
  const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                       file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
  file.close();
  // The file is written even without an agenda, but for a resolution or an election that is
  // reported as a failure. Other vote types succeed without one.
  if (!written || (hasBody && agenda == nullptr)) {
    ShowExecResult(this, false);
    return false;
  }
  return true;
}

// --- Notifications --------------------------------------------------------------------------

void CVoteControl::OnClick(TNotifyUI& msg) {
  const QString& n = msg.sSenderName;
  for (int i = 0; i < 4; ++i)
    if (n == QLatin1String(kProjectionButtons[i])) return Project(ProjectionButton(i));
  if (n == QLatin1String("VoteBtnStartVote"))
    StartVote();
  else if (n == QLatin1String("VoteBtnEndVote"))
    EndVote(true);
  else if (n == QLatin1String("VoteBtnSaveSubscr"))
    SaveProjection();
  else if (n == QLatin1String("VoteBtnExportResult"))
    ExportResult();
  else
    CAganderControlComm::OnClick(msg);
}

void CVoteControl::OnSelectChanged(TNotifyUI& msg) {
  IMainFrame* frame = GetMainFrame();
  auto* box = dynamic_cast<CCheckBoxUI*>(msg.pSender);
  if (frame == nullptr || box == nullptr || initializing_) return;
  _tagPar& par = frame->Par();
  // The new value goes into the shared parameters at once, so StartVote and LiveUpdate use it
  // without asking the check box.
  const uint8_t on = box->GetCheck() ? 1 : 0;
  const QString& n = msg.sSenderName;
  if (n == QLatin1String("VoteChkIsCard"))
    par.voteIsCard = on;
  else if (n == QLatin1String("VoteChkAutoEnd"))
    par.voteAutoEnd = on;
  else if (n == QLatin1String("VoteChkIsLimit"))
    par.voteIsLimit = on, UpdateControls();
  else if (n == QLatin1String("VoteChkFitHall"))
    SetFitHall(box->GetCheck());
}

void CVoteControl::OnTextChanged(TNotifyUI& msg) {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || initializing_ || msg.sSenderName != QLatin1String("VoteEdtLimitTime"))
    return;
  auto* edit = dynamic_cast<CEditUI*>(msg.pSender);
  if (edit == nullptr) return;
  bool ok = false;
  const int minutes = edit->GetText().toInt(&ok, 10);
  // Text that is no number, such as an empty box, gives 0 and thus no countdown; 150 gives 99. The
  // text in the box itself is not changed.
  frame->Par().voteLimitMinutes = ok ? std::clamp(minutes, 0, kMaxLimitMinutes) : 0;
  UpdateControls();
}

void CVoteControl::OnItemSelect(TNotifyUI& msg) {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || initializing_ || msg.sSenderName != QLatin1String("VoteListList") ||
      list_ == nullptr)
    return;
  // Cleared first, so that a selection without a row leaves no item. A failed load clears again,
  // because it may have filled part of the record.
  ClearRecord(*current_);
  if (auto* row = dynamic_cast<CListTextElementUI*>(list_->GetItemAt(list_->GetCurSel()))) {
    const std::u16string serial = row->GetText(0).toStdU16String();
    if (!frame->Database().Votes().Load(std::u16string_view(serial), *current_))
      ClearRecord(*current_);
  }
  // The page remembered for the previous item is replaced, so live updates of this item begin with
  // the voting page.
  lastButton_ = ProjectionButton::Voting;
  ReloadMeeting(0);
  UpdateControls();
  // With a second monitor the theme of the chosen item goes up at once.
  IProjection* p = frame->Projection();
  // Calls the projection directly instead of Project, so the theme does not become the remembered
  // page and lastButton_ stays at Voting.
  if (p != nullptr && HasItem() && p->MonitorCount() > 1) {
    p->ProjectVote(*current_, VotePageKind::Theme, VoteResultSlots{}, true);
  }
}

bool CVoteControl::HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case UM_VOTE_ITEMS_CHANGED:
    // Changed items and changed units both rebuild the list, which also loads current_ again and
    // refills the seat map.
    case UM_UNITS_CHANGED:
      FillList();
      return true;
    case UM_UNIT_LISTS:
      RefreshUnitStates();
      return true;
    case UM_VOTE_ITEM_STATE:
      // The counterpart of PostState: lParam must point to a vote item that still exists when the
      // message arrives.
      OtherItemState(reinterpret_cast<const _tagVoteAgendar*>(lParam));
      return true;
    case UM_VOTE_DATA:
      LiveUpdate();
      return true;
    case UM_UNIT_FLAG:
      RefreshUnitFlags(QStringLiteral("VoteHall"));
      return true;
    default:
      return CAganderControlComm::HandleCustomMessage(message, wParam, lParam);
  }
}
