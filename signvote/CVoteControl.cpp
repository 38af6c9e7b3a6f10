/*
 * Shows the live session's vote run in a window and passes the operator's actions on to it. The
 * run holds the chosen item, the received entries and the countdown; the accessors here read them
 * from it and give empty values when there is no session. A windowinit message leads to OnInit,
 * which must bind the run and find the controls before FillList can fill the rows and draw the
 * seat map. After that, changes arrive through RunItemChanged or as custom messages, and both end
 * in UpdateControls, which redraws buttons, totals, results and verdict from the run's state.
 * Starting and ending go through the run, which reports the outcome in a callback.
 */
#include "signvote/CVoteControl.h"

#include <QPointer>
#include <algorithm>

#include "app/IMainFrame.h"
#include "app/ShowMessage.h"
#include "comm/WindowMessages.h"
#include "data/AgendaText.h"
#include "data/CMeetDatabase.h"
#include "meeting/SeatText.h"
#include "session/CLiveSession.h"
#include "session/SignVoteLink.h"
#include "signvote/WideFormat.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CListUI.h"

using namespace signvote;

namespace {
// The order is binding: OnClick casts the index of the matching name straight to a
// ProjectionButton and loops over exactly four entries. A name moved or added here must match the
// run's Page values.
const char* const kProjectionButtons[] = {"VoteBtnOutProjectionVoting", "VoteBtnOutProjectionVoted",
                                          "VoteBtnOutProjectionOther", "VoteBtnOutProjectionTheme"};
// Filled by position, so each control name must stay in the place of its field in
// CRunControlBase::Names.
const CRunControlBase::Names kNames = {"VoteListList",     "VoteLblTimetext", "VoteTimePanel",
                                       "VoteChkIsCard",    "VoteChkAutoEnd",  "VoteChkIsLimit",
                                       "VoteEdtLimitTime", "VoteChkFitHall",  "VoteBtnEndVote"};
// Stands in for the run's item when there is no session, so Current() can return a reference
// without a null case. The record is made once and kept in a static, which keeps that reference
// valid.
const _tagVoteAgendar& NoItem() {
  static const auto none = NewRecord<_tagVoteAgendar>();
  return *none;
}
const std::vector<uint16_t>& NoEntries() {
  static const std::vector<uint16_t> none;
  return none;
}
}  // namespace

// Routes these four notification types to the methods below. The windowinit message is not in the
// map; Notify looks for it itself.
ZEL_BEGIN_NOTIFY_MAP(CVoteControl, CRunControlBase)
ZEL_NOTIFY_TYPE_HANDLER("click", OnClick)
ZEL_NOTIFY_TYPE_HANDLER("selectchanged", OnSelectChanged)
ZEL_NOTIFY_TYPE_HANDLER("textchanged", OnTextChanged)
ZEL_NOTIFY_TYPE_HANDLER("itemselect", OnItemSelect)
ZEL_END_NOTIFY_MAP()

CVoteControl::CVoteControl() : CRunControlBase(QStringLiteral("VoteControl1.xml"), kNames) {}

CVoteControl::~CVoteControl() = default;

// Looked up again on each call instead of being kept in a field, so the window follows whatever
// session is live. The result is null without one, and the callers here test for that.
CVoteRun* CVoteControl::Run() const {
  CLiveSession* session = LiveSession();
  return session ? &session->Vote() : nullptr;
}

// --- The run's state, as the window shows it ---------------------------------------------------

const _tagVoteAgendar& CVoteControl::Current() const { return Run() ? Run()->Item() : NoItem(); }
bool CVoteControl::HasItem() const { return Run() && Run()->HasItem(); }
int CVoteControl::Expected() const { return Run() ? Run()->Expected() : 0; }
const std::vector<uint16_t>& CVoteControl::ReceivedAddresses() const {
  return Run() ? Run()->Addresses() : NoEntries();
}
const std::vector<uint16_t>& CVoteControl::ReceivedKeys() const {
  return Run() ? Run()->Keys() : NoEntries();
}
CVoteControl::ProjectionButton CVoteControl::LastButton() const {
  return Run() ? Run()->LastPage() : ProjectionButton::None;
}
int CVoteControl::RemainingSeconds() const { return Run() ? Run()->RemainingSeconds() : 0; }
bool CVoteControl::Running() const { return Run() && Run()->Running(); }
int CVoteControl::VoteEntryCount() const { return Run() ? Run()->Received() : 0; }
int CVoteControl::DroppedEntries() const { return Run() ? Run()->Dropped() : 0; }
int CVoteControl::AppendVoteEntries(const zelcmd::VoteEntry* entries, int count) {
  return Run() ? Run()->AppendVoteEntries(entries, count) : 0;
}
int CVoteControl::ExpectedVoters() const { return Run() ? Run()->ExpectedVoters() : 0; }
voteresult::Slots CVoteControl::CurrentSlots() const {
  return Run() ? Run()->CurrentSlots() : voteresult::Slots{};
}

// This and the next two return references into the main frame's settings, so the base class can
// both read and change them in place. They use the main frame without a null test, so it must
// exist when they are called.
uint8_t& CVoteControl::CardSetting() { return GetMainFrame()->Par().voteIsCard; }
uint8_t& CVoteControl::AutoEndSetting() { return GetMainFrame()->Par().voteAutoEnd; }
uint8_t& CVoteControl::LimitSetting() { return GetMainFrame()->Par().voteIsLimit; }
int CVoteControl::LimitMinutes() const { return GetMainFrame()->Par().voteLimitMinutes; }
void CVoteControl::SetLimitMinutes(int minutes) {
  GetMainFrame()->Par().voteLimitMinutes = minutes;
}

// --- Opening --------------------------------------------------------------------------------

void CVoteControl::Notify(TNotifyUI& msg) {
  // The inited_ flag lets only the first windowinit do the setup. The message then still goes on
  // to the base class.
  if (msg.sType == QLatin1String("windowinit") && !inited_) OnInit();
  CRunControlBase::Notify(msg);
}

void CVoteControl::OnInit() {
  // Set before the early return below, so the setup is not tried again if the main frame or the
  // run is absent.
  inited_ = true;
  if (GetMainFrame() == nullptr || Run() == nullptr) return;
  // While this is set, OnItemSelect ignores selection messages, so filling the list is not
  // mistaken for a choice by the operator.
  initializing_ = true;
  BindRun(*Run());
  results_ = FindControl<CListUI>(QStringLiteral("VoteLstResult"));
  lblExpected_ = FindControl<CLabelUI>(QStringLiteral("VoteLblExpected"));
  lblVoted_ = FindControl<CLabelUI>(QStringLiteral("VoteLblVoted"));
  lblNotVoted_ = FindControl<CLabelUI>(QStringLiteral("VoteLblNotVoted"));
  lblState_ = FindControl<CLabelUI>(QStringLiteral("VoteLblState"));
  lblType_ = FindControl<CLabelUI>(QStringLiteral("VoteLblType"));
  lblVerdict_ = FindControl<CLabelUI>(QStringLiteral("VoteLblVerdict"));
  LoadSettings();
  // Must come before FillList, which draws the seat map through ReloadMeeting.
  SetSeatMapContainer(FindControl<CContainerUI>(QStringLiteral("VoteHall")));
  ApplyHallLook();
  FillList();
  initializing_ = false;
  UpdateControls();
}

// --- The list -------------------------------------------------------------------------------

void CVoteControl::FillList() {
  IMainFrame* frame = GetMainFrame();
  CVoteRun* run = Run();
  if (frame == nullptr || run == nullptr || list_ == nullptr) return;
  auto scratch = NewRecord<_tagVoteAgendar>();
  // The serial of the run's present item goes in as the one to select again, so a refill does not
  // lose the operator's choice.
  const QString selected = FillRows(
      frame->Database().Votes(), *scratch, RecordQString(run->Item().sn),
      [](const _tagVoteAgendar& r) -> const auto& { return r.name; });
  // An item that is running stays the run's item whatever the refill selected. Otherwise the run
  // is given the serial that came back from FillRows.
  if (!run->ItemRuns()) {
    // The old value is restored rather than set to false because OnInit calls this method with the
    // flag already up and needs it to stay up until its own setup is done.
    const bool wasInit = initializing_;
    initializing_ = true;
    run->Select(selected.toStdU16String());
    initializing_ = wasInit;
  }
  // Drawn without comparing meetings, unlike in RunItemChanged: this method also answers
  // UM_UNITS_CHANGED, where the meeting can be the same and the units different.
  ReloadMeeting(0);
  UpdateControls();
}

void CVoteControl::ReloadMeeting(int) {
  // Remembers what is drawn so that RunItemChanged can skip a redraw for the same meeting. Without
  // an item the name is empty and the map is filled with no meeting.
  drawnMeeting_ = HasItem() ? Current().seatSource.Str() : std::u16string();
  mapDrawn_ = true;
  FillSeatMap(HasItem() ? std::optional<std::u16string>(drawnMeeting_) : std::nullopt, nullptr,
              false);
}

void CVoteControl::RunItemChanged() {
  if (!inited_ || Run() == nullptr) return;
  if (HasItem()) SetRowState(RecordQString(Current().sn), Current().state);
  const std::u16string meeting = HasItem() ? Current().seatSource.Str() : std::u16string();
  // An empty drawnMeeting_ can mean "drawn without a meeting" or "never drawn", and mapDrawn_
  // tells the two apart. Without it, the first call with no item would compare empty with empty
  // and skip the drawing.
  if (!mapDrawn_ || meeting != drawnMeeting_) ReloadMeeting(0);
  UpdateControls();
}

// --- Control states -------------------------------------------------------------------------

void CVoteControl::UpdateControls() {
  IMainFrame* frame = GetMainFrame();
  CVoteRun* run = Run();
  if (frame == nullptr || run == nullptr || !inited_) return;
  const bool selected = HasItem();
  const bool running = Running();
  const bool pending = run->Pending();
  // The state in which settings may change and a vote may start. A start still waiting for its
  // answer has running false but pending true, so it does not count as idle.
  const bool idle = selected && !running && !pending;
  // Locked while the chosen item runs or a request is pending, which keeps the operator from
  // switching items under a vote. A running vote with no chosen item leaves the list usable.
  if (list_) list_->SetEnabled((!running || !selected) && !pending);
  Enable("VoteBtnEndVote", selected && running && !run->EndPending());
  ShowBusy("VoteBtnEndVote", run->EndPending());
  ShowBusy("VoteBtnStartVote", run->StartPending());
  for (const char* b : kProjectionButtons) Enable(b, selected);
  for (const char* c : {"VoteChkIsCard", "VoteChkIsLimit", "VoteBtnStartVote", "VoteChkAutoEnd"})
    Enable(c, idle);
  // The minutes can be edited only when the time limit itself is switched on.
  Enable("VoteEdtLimitTime", idle && frame->Par().voteIsLimit != 0);
  Enable("VoteBtnExportResult", idle && Current().state == kAgendaFinished);
  Enable("VoteBtnSaveSubscr", selected && frame->Projection() != nullptr);
  ShowCountdown(selected);

  int e = 0, v = 0;
  run->Totals(e, v);
  const QString none = QStringLiteral("–");
  if (lblExpected_) lblExpected_->SetText(selected ? QString::number(e) : none);
  if (lblVoted_) lblVoted_->SetText(selected ? QString::number(v) : none);
  if (lblNotVoted_)
    lblNotVoted_->SetText(selected ? QString::number(voteresult::NotBelowZero(e, v)) : none);
  if (lblType_)
    lblType_->SetText(selected ? GetText(QString::fromLatin1(
                                     std::string(::VoteTypeText(Current().voteType)).c_str()))
                               : QString());
  if (lblState_) {
    const bool thisRuns = run->ItemRuns();
    lblState_->SetText(GetText(QString::fromLatin1(thisRuns ? "VoteTxtRunning" : "VoteTxtIdle")));
    lblState_->SetRole(QString::fromLatin1(thisRuns ? "success" : "muted"));
  }
  FillResultList();
  ShowSealMark();
}

// Makes the rows match the slots the item shows, reusing existing rows: extra ones are removed
// from the end and lacking ones added. With no item the slot list is empty, so all rows go.
void CVoteControl::FillResultList() {
  if (results_ == nullptr) return;
  const _tagVoteAgendar& item = Current();
  const std::vector<int> slots =
      HasItem() ? voteresult::ShownSlots(item.voteType, item.candidates) : std::vector<int>{};
  const voteresult::Slots counts = CurrentSlots();
  // Counts are hidden while a vote runs unless the item shows them.
  const bool hidden = item.state == kAgendaRunning && item.liveCounts == 0;
  int e = 0, v = 0;
  if (Run()) Run()->Totals(e, v);
  // Read below by row position, not by slot number: shares[i] belongs to slots[i], while counts is
  // indexed by the slot itself. The expected total goes into choosing the base of the shares.
  const std::vector<percent::Hundredths> shares =
      voteresult::SlotShares(item, counts, voteresult::ShareBase(item, counts, e));
  while (results_->GetCount() > int(slots.size())) results_->RemoveAt(results_->GetCount() - 1);
  while (results_->GetCount() < int(slots.size())) results_->Add(new CListTextElementUI);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    auto* row = dynamic_cast<CListTextElementUI*>(results_->GetItemAt(int(i)));
    if (row == nullptr) continue;
    const int slot = slots[i];
    QString label = RecordQString(item.resultLabels[slot]);
    // The item's own label wins. An empty one falls back to a text key built from type and slot:
    // type 2 and slot 3 give VoteTxtSlot2_3.
    if (label.isEmpty())
      label = GetText(QStringLiteral("VoteTxtSlot%1_%2").arg(item.voteType).arg(slot));
    row->SetText(0, label);
    // The row of those who have not voted stays visible even while counts are hidden, since it
    // shows progress without showing any choice. A resolution has its own slot number for it.
    const bool notVoted =
        slot == voteresult::kNotVoted ||
        (item.voteType == kVoteResolution && slot == voteresult::kResolutionNotVoted);
    const bool show = !hidden || notVoted;
    row->SetText(1, show ? QString::number(counts[std::size_t(slot)]) : QStringLiteral("–"));
    row->SetText(2, show ? ShareText(shares[i]) : QStringLiteral("–"));
  }
  ShowVerdict(hidden, counts, e);
}

QString CVoteControl::ShareText(percent::Hundredths share) {
  return QStringLiteral("%1 %").arg(QString::fromStdString(percent::Text(share)));
}

void CVoteControl::ShowVerdict(bool hidden, const voteresult::Slots& counts, int expected) {
  if (lblVerdict_ == nullptr) return;
  const _tagVoteAgendar& item = Current();
  QString text;
  QString role = QStringLiteral("muted");
  if (HasItem() && item.voteType == kVoteResolution) {
    // The clamp matters because the argument is unsigned: an expected count of -1 would otherwise
    // become a huge number of voters.
    const voteresult::Verdict verdict =
        voteresult::ResolutionVerdict(item, counts, uint64_t(std::max(0, expected)));
    // Rule 1 reads as "at least" and any other value as "more than", in line with the comparisons
    // in percent::Passed.
    const QString rule = GetText(QString::fromLatin1(verdict.rule == 1 ? "VoteTxtRuleAtLeast"
                                                                       : "VoteTxtRuleMoreThan"))
                             .arg(QString::fromStdString(percent::Text(verdict.threshold)));
    // A verdict only for a result: while the vote runs, or before it, the rule alone.
    if (item.state == kAgendaFinished) {
      // Both values are filled in by one arg call, so the percent sign inside the share cannot be
      // taken for a place marker when the rule is inserted.
      text = GetText(QString::fromLatin1(verdict.passed ? "VoteTxtPassed" : "VoteTxtNotPassed"))
                 .arg(ShareText(verdict.agree), rule);
      role = QString::fromLatin1(verdict.passed ? "success" : "error");
    } else {
      text = GetText(QStringLiteral("VoteTxtRule")).arg(rule);
    }
  } else if (HasItem() && item.voteType == kVoteRating && !hidden) {
    // Reached only when counts are not hidden, because an average would give away how the voting
    // stands.
    const voteresult::RatingSummary r = voteresult::Rating(counts);
    text = r.Empty() ? GetText(QStringLiteral("VoteTxtRatingNone"))
                     : GetText(QStringLiteral("VoteTxtRatingAverage"))
                           .arg(QString::fromStdString(percent::Text(r.average)))
                           .arg(r.marks);
  }
  lblVerdict_->SetText(text);
  lblVerdict_->SetRole(role);
  // Text stays empty for other vote types, for a rating with hidden counts and without an item;
  // the label then disappears.
  lblVerdict_->SetVisible(!text.isEmpty());
}

// --- Start and end --------------------------------------------------------------------------

bool CVoteControl::StartVote() {
  CVoteRun* run = Run();
  if (run == nullptr || !HasItem() || run->Pending()) return false;
  // Asked before any question is put to the operator, so nobody confirms a start that the run
  // would refuse anyway.
  const QString refusal = run->StartRefusal();
  if (!refusal.isEmpty()) {
    ShowTip(refusal);
    return false;
  }
  if (!CanInterrupt()) return false;
  // A finished item started afresh has its own question (its result is replaced); otherwise
  // the operator confirms the start from idle.
  const bool restart = Current().state == kAgendaFinished;
  if (restart && !ConfirmRestart(RecordQString(Current().name))) return false;
  // At most one of the two questions appears: a finished item has already been asked about above,
  // and this one is for other items while the work mode is idle.
  if (!restart && WorkMode() == kModeIdle && !ConfirmAction()) return false;
  // The window may be closed before the answer arrives. The QPointer turns null when the window is
  // destroyed, so the callback then does nothing.
  QPointer<CVoteControl> self(this);
  return run->Start([self](bool ok) {
    if (!ok && self) ShowExecResult(self, false);
  });
}

// An end by hand asks for confirmation and reports a failure. With byHand false it does neither,
// and the run is told the countdown was the cause.
bool CVoteControl::EndVote(bool byHand) {
  CVoteRun* run = Run();
  if (run == nullptr || !HasItem()) return false;
  if (byHand && !ConfirmAction()) return false;
  QPointer<CVoteControl> self(this);
  return run->End(byHand ? CRunBase::EndCause::ByHand : CRunBase::EndCause::Countdown,
                  [self, byHand](bool ok) {
                    if (!ok && byHand && self) ShowExecResult(self, false);
                  });
}

void CVoteControl::CountdownTick() {
  if (Run()) Run()->CountdownTick();
}

// --- Projection and files -------------------------------------------------------------------

void CVoteControl::Project(ProjectionButton button) {
  if (Run()) Run()->Project(button);
}

bool CVoteControl::SaveProjection() { return SaveProjectionPicture(); }

bool CVoteControl::ExportResult() {
  if (GetMainFrame() == nullptr || !HasItem()) return false;
  return WriteExport(
      [this](bool& ok) {
        // Declared out here so that a record loaded into it lives until ExportText has finished
        // reading through the agenda pointer.
        std::unique_ptr<_tagMeetAgendar> loaded;
        const _tagMeetAgendar* agenda = SeatSourceAgenda(Current().seatSource.Str(), loaded);
        // Only resolutions and elections need the meeting's record for their export. For these a
        // missing record reports failure through ok; for other types the export goes on without
        // it.
        const bool hasBody =
            Current().voteType == kVoteResolution || Current().voteType == kVoteElection;
        ok = !hasBody || agenda != nullptr;
        return widefmt::ToUtf16LeBytes(voteresult::ExportText(Current(), agenda));
      },
      SealKind(), Current().sn.Utf8());
}

// --- Notifications --------------------------------------------------------------------------

void CVoteControl::OnClick(TNotifyUI& msg) {
  const QString& n = msg.sSenderName;
  // The index becomes the page, as laid down by the order of kProjectionButtons.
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
    CRunControlBase::OnClick(msg);
}

void CVoteControl::OnSelectChanged(TNotifyUI& msg) { HandleSettingsBox(msg); }

void CVoteControl::OnTextChanged(TNotifyUI& msg) { HandleMinutesEdit(msg); }

void CVoteControl::OnItemSelect(TNotifyUI& msg) {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || Run() == nullptr || initializing_ ||
      msg.sSenderName != QLatin1String("VoteListList") || list_ == nullptr)
    return;
  auto* row = dynamic_cast<CListTextElementUI*>(list_->GetItemAt(list_->GetCurSel()));
  // With no row selected the serial is empty. This must come before the projection below, because
  // HasItem and Current read the item the run has just taken.
  Run()->Select(row ? row->GetText(0).toStdU16String() : std::u16string());
  // With a second monitor the theme of the chosen item goes up at once.
  IProjection* p = frame->Projection();
  if (p != nullptr && HasItem() && p->MonitorCount() > 1)
    p->ProjectVote(Current(), VotePageKind::Theme, VoteResultSlots{}, true);
}

bool CVoteControl::HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case UM_VOTE_ITEMS_CHANGED:
    case UM_UNITS_CHANGED:
      FillList();
      return true;
    case UM_UNIT_LISTS:
      RefreshUnitStates();
      return true;
    case UM_VOTE_ITEM_STATE:
      // The message carries a pointer to the changed record in lParam, which is read only during
      // this call; zero is accepted and does nothing.
      if (lParam != 0) {
        const auto* item = reinterpret_cast<const _tagVoteAgendar*>(lParam);
        SetRowState(RecordQString(item->sn), item->state);
        // The run is told before UpdateControls, which redraws from the run's item and not from
        // the record in the message.
        if (Run()) Run()->NoteItemState(*item);
        UpdateControls();
      }
      return true;
    case UM_VOTE_DATA:
      return true;  // the run has taken the entries and told this window
    case UM_UNIT_FLAG:
      RefreshUnitFlags(QStringLiteral("VoteHall"));
      return true;
    default:
      return CRunControlBase::HandleCustomMessage(message, wParam, lParam);
  }
}
