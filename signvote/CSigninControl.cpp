/*
 * Shows the sign-in run of the live session as a window and passes the operator's actions on to
 * it. The run owns the item, the signed addresses and the countdown; this class reads them through
 * Run() each time and falls back to empty values without a session. Clicks lead to the run's
 * Start, End or Project, and list selection leads to its Select. Its notices come back through
 * RunChanged and RunItemChanged, which refresh the marks, the row and the controls. Window
 * messages cover changes from elsewhere, such as edited items or unit states. OnInit has to run
 * before those refreshes take effect.
 */
#include "signvote/CSigninControl.h"

#include <algorithm>
#include <QPointer>
#include <bitset>

#include "app/IMainFrame.h"
#include "app/ShowMessage.h"
#include "comm/WindowMessages.h"
#include "data/CMeetDatabase.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/SeatText.h"
#include "session/CLiveSession.h"
#include "session/SignVoteLink.h"
#include "signvote/SignResults.h"
#include "signvote/WideFormat.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CListUI.h"

using namespace signvote;

namespace {
// These buttons are enabled and shown busy together, since each depends on the same idle and
// start-pending state.
const char* const kStartButtons[] = {"SignBtnStartSign", "SignBtnStartResign",
                                     "SignBtnSignContinueLast"};
// The entries are matched to the fields of Names by position. All are plain strings, so a swapped
// pair would compile and bind the wrong controls.
const CRunControlBase::Names kNames = {"SignListList",    "SignLblTimetext", "SignTimePanel",
                                       "SignChkIsCard",   "SignChkAutoEnd",  "SignChkIsLimit",
                                       "SignEdtLimiTime", "SignChkFitHall",  "SignBtnEndSign"};
// One shared empty record, created on first use, lets Current() return a valid reference when
// there is no run.
const _tagSignAgendar& NoItem() {
  static const auto none = std::make_unique<_tagSignAgendar>();
  return *none;
}
}  // namespace

ZEL_BEGIN_NOTIFY_MAP(CSigninControl, CRunControlBase)
ZEL_NOTIFY_TYPE_HANDLER("click", OnClick)
ZEL_NOTIFY_TYPE_HANDLER("selectchanged", OnSelectChanged)
ZEL_NOTIFY_TYPE_HANDLER("textchanged", OnTextChanged)
ZEL_NOTIFY_TYPE_HANDLER("itemselect", OnItemSelect)
ZEL_END_NOTIFY_MAP()

CSigninControl::CSigninControl() : CRunControlBase(QStringLiteral("SigninControl.xml"), kNames) {}

CSigninControl::~CSigninControl() = default;

// Null without a main window or a live session, so users of the result test it first.
CSignInRun* CSigninControl::Run() const {
  CLiveSession* session = LiveSession();
  return session ? &session->SignIn() : nullptr;
}

// --- The run's state, as the window shows it ---------------------------------------------------

const _tagSignAgendar& CSigninControl::Current() const { return Run() ? Run()->Item() : NoItem(); }
bool CSigninControl::HasItem() const { return Run() && Run()->HasItem(); }
int CSigninControl::Expected() const { return Run() ? Run()->Expected() : 0; }
// The static empty list outlives the call, which makes returning a reference possible without a
// run.
const std::vector<uint16_t>& CSigninControl::SignedList() const {
  static const std::vector<uint16_t> none;
  return Run() ? Run()->Signed() : none;
}
int CSigninControl::RemainingSeconds() const { return Run() ? Run()->RemainingSeconds() : 0; }
bool CSigninControl::Running() const { return Run() && Run()->Running(); }
int CSigninControl::SignEntryCount() const { return Run() ? Run()->SignedCount() : 0; }
int CSigninControl::DroppedEntries() const { return Run() ? Run()->Dropped() : 0; }
int CSigninControl::AppendSignEntries(const uint16_t* addresses, int count) {
  return Run() ? Run()->AppendSignEntries(addresses, count) : 0;
}

// This accessor and the four after it use the main window unchecked. Callers test it first, as
// OnInit, HandleSettingsBox and HandleMinutesEdit do.
uint8_t& CSigninControl::CardSetting() { return GetMainFrame()->Par().signIsCard; }
uint8_t& CSigninControl::AutoEndSetting() { return GetMainFrame()->Par().signAutoEnd; }
uint8_t& CSigninControl::LimitSetting() { return GetMainFrame()->Par().signIsLimit; }
int CSigninControl::LimitMinutes() const { return GetMainFrame()->Par().signLimitMinutes; }
void CSigninControl::SetLimitMinutes(int minutes) {
  GetMainFrame()->Par().signLimitMinutes = minutes;
}

// --- Opening --------------------------------------------------------------------------------

void CSigninControl::Notify(TNotifyUI& msg) {
  // The first windowinit sets up the controls before the base class sees the message; inited_
  // keeps a repeated one from connecting the run's notices twice.
  if (msg.sType == QLatin1String("windowinit") && !inited_) OnInit();
  CRunControlBase::Notify(msg);
}

void CSigninControl::OnInit() {
  inited_ = true;
  if (GetMainFrame() == nullptr || Run() == nullptr) return;
  // From here to the end of FillList, filling boxes, edit and list must not be taken for operator
  // input. The handlers and run notices check this flag and return.
  initializing_ = true;
  // Comes before FillList, which needs the list pointer looked up here and returns early without
  // it.
  BindRun(*Run());
  if (auto* box = FindControl<CCheckBoxUI>(QStringLiteral("SignChkShowNosigned")))
    box->SetCheck(GetMainFrame()->Par().signShowNotSigned != 0);
  lblExpected_ = FindControl<CLabelUI>(QStringLiteral("SignLblExpected"));
  lblSigned_ = FindControl<CLabelUI>(QStringLiteral("SignLblSigned"));
  lblNotSigned_ = FindControl<CLabelUI>(QStringLiteral("SignLblNotSigned"));
  lblState_ = FindControl<CLabelUI>(QStringLiteral("SignLblState"));
  LoadSettings();
  // The container has to be set before FillList, which already redraws the seat map.
  SetSeatMapContainer(FindControl<CContainerUI>(QStringLiteral("SignHallAGendar")));
  ApplyHallLook();
  FillList();
  initializing_ = false;
  UpdateControls();
}

// --- The list -------------------------------------------------------------------------------

void CSigninControl::FillList() {
  IMainFrame* frame = GetMainFrame();
  CSignInRun* run = Run();
  if (frame == nullptr || run == nullptr || list_ == nullptr) return;
  auto scratch = std::make_unique<_tagSignAgendar>();
  // The run's current serial is offered as the remembered one, so a refill keeps the selection
  // where that row still exists.
  const QString selected = FillRows(
      frame->Database().Signs(), *scratch, RecordQString(run->Item().sn),
      [](const _tagSignAgendar& r) -> const auto& { return r.description; });
  // The run's item is read afresh (another window may have changed it); a running one stays.
  if (!run->ItemRuns()) {
    // The old value is restored instead of false because OnInit also calls this with the flag
    // already set; clearing it here would end the initialization too early. Notices raised by
    // Select are skipped meanwhile, and the two calls below do the redraw once.
    const bool wasInit = initializing_;
    initializing_ = true;
    run->Select(selected.toStdU16String());
    initializing_ = wasInit;
  }
  RedrawSeatMap(false);
  UpdateControls();
}

// Rebuilds the map from the item's seat source, which may be empty. Marks need a selected item and
// either force or the operator's setting: with the setting at 0, a finished item gets none, while
// a running one still does.
void CSigninControl::RedrawSeatMap(bool forceMarks) {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || Run() == nullptr) return;
  const _tagSignAgendar& item = Run()->Item();
  const std::u16string agenda = item.seatSource.Str();
  // While the item runs the marks stay, whatever rebuilt the map.
  forceMarks = forceMarks || Run()->ItemRuns();
  const bool marks = HasItem() && (forceMarks || frame->Par().signShowNotSigned != 0);
  FillSeatMap(agenda, marks ? &item : nullptr, forceMarks);
  if (forceMarks)
    ClearSignedMarks();  // the units signed already (a resumed sign-in) are not absent
}

// Only takes absent marks away and never sets one, so it can be repeated after each batch of
// sign-ins.
void CSigninControl::ClearSignedMarks() {
  // One pass over the seats: a full hall signs in 500 entries.
  std::bitset<kUnitTableEntries> signedIn;
  // Addresses beyond the table are skipped because bitset::set and test throw on an index out of
  // range. The seat loop checks its signed address at both ends for the same reason.
  for (uint16_t a : SignedList())
    if (a <= kMaxUnitAddress) signedIn.set(a);
  for (CUnitAgendarMem* seat : Seats()) {
    const int a = seat->GetAddress();
    if (a >= 0 && a <= kMaxUnitAddress && signedIn.test(std::size_t(a))) seat->SetAbsentMark(false);
  }
}

void CSigninControl::ReloadMeeting(int) { RedrawSeatMap(false); }

void CSigninControl::RunChanged() {
  if (!inited_) return;
  // New sign-ins only need marks removed, which spares rebuilding the map on each notice. For an
  // item that is not running, the marks stay as RedrawSeatMap left them.
  if (Run() && Run()->ItemRuns()) ClearSignedMarks();
  UpdateControls();
}

// A start, end or selection can change the state text, the seat source and the need for marks, so
// the row, the map and the controls are all renewed.
void CSigninControl::RunItemChanged() {
  if (!inited_ || Run() == nullptr) return;
  if (HasItem()) SetRowState(RecordQString(Current().sn), Current().state);
  RedrawSeatMap(false);
  UpdateControls();
}

// --- Control states -------------------------------------------------------------------------

void CSigninControl::UpdateControls() {
  IMainFrame* frame = GetMainFrame();
  CSignInRun* run = Run();
  if (frame == nullptr || run == nullptr || !inited_) return;
  const bool selected = HasItem();
  const bool running = Running();
  const bool pending = run->Pending();
  const bool finished = Current().state == kAgendaFinished;
  // Idle means an item is chosen, nothing runs and no start or end job is on its way. For example,
  // right after a click on start, pending is true and the buttons lock before running becomes
  // true.
  const bool idle = selected && !running && !pending;
  // The list locks during a run so that its item stays selected. With no item selected it stays
  // usable even then, unless a job is pending.
  if (list_) list_->SetEnabled((!running || !selected) && !pending);
  // Disabled as soon as an end job is pending, so a second click cannot ask for the end again.
  Enable("SignBtnEndSign", selected && running && !run->EndPending());
  ShowBusy("SignBtnEndSign", run->EndPending());
  Enable("SignBtnOutProjection", selected);
  for (const char* b : kStartButtons) {
    Enable(b, idle);
    ShowBusy(b, run->StartPending());
  }
  Enable("SignChkIsCard", idle);
  Enable("SignChkIsLimit", idle);
  // The minutes matter only with the limit switched on; HandleSettingsBox calls this method again
  // when that box changes.
  Enable("SignEdtLimiTime", idle && frame->Par().signIsLimit != 0);
  // During a run neither branch applies, so the box keeps its state. An enabled one can thus still
  // be switched while units sign in, unlike the card and limit boxes.
  if (!selected)
    Enable("SignChkAutoEnd", false);
  else if (!running)
    Enable("SignChkAutoEnd", true);
  // Export needs a finished item, because only then is the result complete.
  Enable("SignBtnExportResult", idle && finished);
  Enable("SignBtnSaveSubscr", selected && frame->Projection() != nullptr);
  Enable("SignChkShowNosigned", idle && finished);
  ShowCountdown(selected);

  const signresult::Counts c = run->Counts();
  // A dash stands for no item, which keeps it apart from an item with a count of 0.
  const QString none = QStringLiteral("–");
  if (lblExpected_) lblExpected_->SetText(selected ? QString::number(c.expected) : none);
  if (lblSigned_) lblSigned_->SetText(selected ? QString::number(c.signedIn) : none);
  if (lblNotSigned_) lblNotSigned_->SetText(selected ? QString::number(c.notSigned) : none);
  if (lblState_) {
    // The label asks about the selected item itself through ItemRuns, not through the general
    // Running used for the buttons.
    const bool thisRuns = run->ItemRuns();
    lblState_->SetText(GetText(QString::fromLatin1(thisRuns ? "SignTxtRunning" : "SignTxtIdle")));
    lblState_->SetRole(QString::fromLatin1(thisRuns ? "success" : "muted"));
  }
  ShowSealMark();
}

void CSigninControl::OnWorkModeChanged() {
  // A stale mode reported by the central unit is cleared once an item is selected here.
  if (HasItem() && WorkMode() == kModeReset) SetWorkMode(kModeIdle);
  UpdateControls();
}

// --- Start and end --------------------------------------------------------------------------

void CSigninControl::ShowRefusal(const QString& key) {
  // Either answer of the card/key question ends the action: a resume keeps the way the units
  // signed before.
  if (key == QLatin1String("strLastCardThisNoncard") ||
      key == QLatin1String("strLastNonardThiscard")) {
    ShowMessage(this, key, QString::fromLatin1(msgkey::kTips), MsgButtons::OkCancel,
                MsgIcon::Question);
    return;
  }
  ShowTip(key);
}

// Starts or resumes the selected item. The checks that need no answer come first, so the operator
// is not asked to confirm a start the run would refuse. True means the run took the job; its
// outcome arrives later in the callback.
bool CSigninControl::StartSignIn(bool resume) {
  CSignInRun* run = Run();
  if (run == nullptr || !HasItem() || run->Pending()) return false;
  const QString refusal = run->StartRefusal(resume);
  if (!refusal.isEmpty()) {
    ShowRefusal(refusal);
    return false;
  }
  if (!CanInterrupt()) return false;
  // A finished item started afresh has its own question (its result is replaced); otherwise
  // the operator confirms the start from idle.
  const bool restart = !resume && Current().state == kAgendaFinished;
  if (restart && !ConfirmRestart(RecordQString(Current().description))) return false;
  // At most one of the two questions appears: a restart has had its own above, and a work mode
  // other than idle skips this one.
  if (!restart && WorkMode() == kModeIdle && !ConfirmAction()) return false;
  // The job may finish after the window is gone. QPointer turns null when the window is destroyed,
  // so the callback then shows nothing.
  QPointer<CSigninControl> self(this);
  return run->Start(resume, [self](bool ok) {
    if (!ok && self) ShowExecResult(self, false);
  });
}

// An end by hand asks first and reports a failure. One caused by the countdown does neither, since
// no operator action stands behind it.
bool CSigninControl::EndSignIn(bool byHand) {
  CSignInRun* run = Run();
  if (run == nullptr || !HasItem()) return false;
  if (byHand && !ConfirmAction()) return false;
  QPointer<CSigninControl> self(this);
  return run->End(byHand ? CRunBase::EndCause::ByHand : CRunBase::EndCause::Countdown,
                  [self, byHand](bool ok) {
                    if (!ok && byHand && self) ShowExecResult(self, false);
                  });
}

void CSigninControl::CountdownTick() {
  if (Run()) Run()->CountdownTick();
}

// --- Projection and files -------------------------------------------------------------------

void CSigninControl::Project() {
  if (Run()) Run()->Project();
}

bool CSigninControl::SaveProjection() { return SaveProjectionPicture(); }

bool CSigninControl::ExportResult() {
  if (GetMainFrame() == nullptr || !HasItem()) return false;
  return WriteExport(
      [this](bool& ok) {
        // An item without a meeting shows the hall's default agenda, and exports it too.
        std::unique_ptr<_tagMeetAgendar> loaded;
        // loaded lives until the lambda returns, so agenda stays valid while the text is built
        // from it. A null agenda sets ok to false, which WriteExport reports as a failure.
        const _tagMeetAgendar* agenda = SeatSourceAgenda(Current().seatSource.Str(), loaded);
        ok = agenda != nullptr;
        return widefmt::ToUtf16LeBytes(signresult::ExportText(Current(), agenda));
      },
      SealKind(), Current().sn.Utf8());
}

// --- Notifications --------------------------------------------------------------------------

void CSigninControl::OnClick(TNotifyUI& msg) {
  // Both start buttons share one path and differ only in the resume flag. Names not listed here go
  // to the base class.
  const QString& n = msg.sSenderName;
  if (n == QLatin1String("SignBtnStartSign"))
    StartSignIn(false);
  else if (n == QLatin1String("SignBtnStartResign"))
    StartSignIn(true);
  else if (n == QLatin1String("SignBtnEndSign"))
    EndSignIn(true);
  else if (n == QLatin1String("SignBtnOutProjection"))
    Project();
  else if (n == QLatin1String("SignBtnSaveSubscr"))
    SaveProjection();
  else if (n == QLatin1String("SignBtnExportResult"))
    ExportResult();
  else
    CRunControlBase::OnClick(msg);
}

void CSigninControl::OnSelectChanged(TNotifyUI& msg) {
  if (HandleSettingsBox(msg)) return;
  auto* box = dynamic_cast<CCheckBoxUI*>(msg.pSender);
  IMainFrame* frame = GetMainFrame();
  // HandleSettingsBox also returns false during initialization, so the flag is tested again before
  // the setting is written.
  if (frame == nullptr || box == nullptr || initializing_) return;
  if (msg.sSenderName == QLatin1String("SignChkShowNosigned")) {
    frame->Par().signShowNotSigned = box->GetCheck() ? 1 : 0;
    // The setting decides whether absent marks are drawn, so the map is rebuilt at once.
    RedrawSeatMap(false);
  }
}

void CSigninControl::OnTextChanged(TNotifyUI& msg) { HandleMinutesEdit(msg); }

void CSigninControl::OnItemSelect(TNotifyUI& msg) {
  if (GetMainFrame() == nullptr || Run() == nullptr || initializing_ ||
      msg.sSenderName != QLatin1String("SignListList") || list_ == nullptr)
    return;
  auto* row = dynamic_cast<CListTextElementUI*>(list_->GetItemAt(list_->GetCurSel()));
  // Without a valid row an empty serial is passed to the run. The map and controls follow through
  // the run's item notice, so nothing is redrawn here.
  Run()->Select(row ? row->GetText(0).toStdU16String() : std::u16string());
}

bool CSigninControl::HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case UM_SIGN_ITEMS_CHANGED:
    case UM_UNITS_CHANGED:
      // Items or units may have been added, renamed or removed, so the list, the run's item and
      // the seat map are all read again.
      FillList();
      return true;
    case UM_UNIT_LISTS:
      // Changed speaker or request lists affect only the seat states, so the list and the map are
      // not rebuilt.
      RefreshUnitStates();
      return true;
    case UM_SIGN_ITEM_STATE:
      if (lParam != 0) {
        // lParam carries a pointer to the sender's record. It is used only during this call and
        // not kept, and a zero lParam is accepted as handled without effect.
        const auto* item = reinterpret_cast<const _tagSignAgendar*>(lParam);
        SetRowState(RecordQString(item->sn), item->state);
        // The run is told before UpdateControls, which reads the item's state back from it.
        if (Run()) Run()->NoteItemState(*item);
        UpdateControls();
      }
      return true;
    case UM_SIGN_DATA:
      return true;  // the run has taken the entries and told this window
    case UM_UNIT_FLAG:
      RefreshUnitFlags(QStringLiteral("SignHallAGendar"));
      return true;
    default:
      return CRunControlBase::HandleCustomMessage(message, wParam, lParam);
  }
}
