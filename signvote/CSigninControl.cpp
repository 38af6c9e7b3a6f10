/*
 * Runs sign-in items from a page with a list, a seat map, settings and live counts. Selecting a
 * row loads its record into current_, which the start, end, projection and export steps then work
 * on. StartSignIn sends the run to the central unit and marks the item as running;
 * AppendSignEntries then collects addresses, and a UM_SIGN_DATA message makes LiveUpdate show
 * them. EndSignIn closes the run, whether by button, countdown or automatic end, and writes the
 * result into the record. UpdateControls derives what is enabled and shown from that shared state,
 * so it follows the changes to it.
 */
#include "signvote/CSigninControl.h"

#include <algorithm>
#include <bitset>

#include <QFile>

#include "app/IMainFrame.h"
#include "app/IProjection.h"
#include "app/ShowMessage.h"
#include "comm/WindowMessages.h"
#include "data/AgendaText.h"
#include "data/CMeetDatabase.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/SeatText.h"
#include "meeting/WaitCursor.h"
#include "signvote/ItemList.h"
#include "signvote/SignResults.h"
#include "signvote/SignVoteLink.h"
#include "signvote/WideFormat.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CListUI.h"

using namespace signvote;

namespace {
constexpr int kFileNameChars = 260;
const char* const kStartButtons[] = {"SignBtnStartSign", "SignBtnStartResign",
                                     "SignBtnSignContinueLast"};
}  // namespace

ZEL_BEGIN_NOTIFY_MAP(CSigninControl, CAganderControlComm)
ZEL_NOTIFY_TYPE_HANDLER("click", OnClick)
ZEL_NOTIFY_TYPE_HANDLER("selectchanged", OnSelectChanged)
ZEL_NOTIFY_TYPE_HANDLER("textchanged", OnTextChanged)
ZEL_NOTIFY_TYPE_HANDLER("itemselect", OnItemSelect)
ZEL_END_NOTIFY_MAP()

CSigninControl::CSigninControl()
    : CAganderControlComm(QStringLiteral("SigninControl.xml")),
      current_(std::make_unique<_tagSignAgendar>()) {}

CSigninControl::~CSigninControl() = default;

// --- Entries from the event pump ------------------------------------------------------------

int CSigninControl::AppendSignEntries(const uint16_t* addresses, int count) {
  if (addresses == nullptr || count <= 0) return 0;
  // The list keeps 513 addresses; later ones still count (the next read starts after them).
  const int room = std::max(0, kSignedCapacity - int(signed_.size()));
  // With room for 3 and 10 arriving, 3 are stored, dropped_ grows by 7, signedCount_ by 10, and 3
  // is returned. Nothing is drawn here; LiveUpdate does that.
  const int kept = std::min(room, count);
  signed_.insert(signed_.end(), addresses, addresses + kept);
  dropped_ += count - kept;
  signedCount_ += count;
  return kept;
}

// --- Opening --------------------------------------------------------------------------------

void CSigninControl::Notify(TNotifyUI& msg) {
  // Set up once, before the base class sees the message; inited_ keeps a second windowinit from
  // doing it again.
  if (msg.sType == QLatin1String("windowinit") && !inited_) OnInit();
  CAganderControlComm::Notify(msg);
}

void CSigninControl::OnInit() {
  inited_ = true;
  if (GetMainFrame() == nullptr) return;
  // While this is set, the change handlers return early, so filling the boxes and the list below
  // is not taken for input by the user.
  initializing_ = true;
  list_ = FindControl<CListUI>(QStringLiteral("SignListList"));
  chkCard_ = FindControl<CCheckBoxUI>(QStringLiteral("SignChkIsCard"));
  chkAutoEnd_ = FindControl<CCheckBoxUI>(QStringLiteral("SignChkAutoEnd"));
  chkLimit_ = FindControl<CCheckBoxUI>(QStringLiteral("SignChkIsLimit"));
  chkShowNotSigned_ = FindControl<CCheckBoxUI>(QStringLiteral("SignChkShowNosigned"));
  edtMinutes_ = FindControl<CEditUI>(QStringLiteral("SignEdtLimiTime"));
  lblExpected_ = FindControl<CLabelUI>(QStringLiteral("SignLblExpected"));
  lblSigned_ = FindControl<CLabelUI>(QStringLiteral("SignLblSigned"));
  lblNotSigned_ = FindControl<CLabelUI>(QStringLiteral("SignLblNotSigned"));
  lblState_ = FindControl<CLabelUI>(QStringLiteral("SignLblState"));
  countdown_.Attach(FindControl<CLabelUI>(QStringLiteral("SignLblTimetext")),
                    FindControl(QStringLiteral("SignTimePanel")));
  // Needs the controls found above. The seat map container is set before FillList, because filling
  // the list also redraws the map.
  LoadSettings();
  SetSeatMapContainer(FindControl<CContainerUI>(QStringLiteral("SignHallAGendar")));
  ApplyHallLook();
  FillList();
  initializing_ = false;
  UpdateControls();
}

// Brings the stored minutes into 0 to kMaxLimitMinutes in the settings themselves, not just in the
// edit box, since StartSignIn reads them from there. A control absent from the layout is skipped.
void CSigninControl::LoadSettings() {
  _tagPar& par = GetMainFrame()->Par();
  if (par.signLimitMinutes > kMaxLimitMinutes) par.signLimitMinutes = kMaxLimitMinutes;
  if (par.signLimitMinutes < 0) par.signLimitMinutes = 0;
  if (chkCard_) chkCard_->SetCheck(par.signIsCard != 0);
  if (chkAutoEnd_) chkAutoEnd_->SetCheck(par.signAutoEnd != 0);
  if (chkLimit_) chkLimit_->SetCheck(par.signIsLimit != 0);
  if (chkShowNotSigned_) chkShowNotSigned_->SetCheck(par.signShowNotSigned != 0);
  if (edtMinutes_) {
    edtMinutes_->SetNumberOnly(true);
    edtMinutes_->SetText(QString::number(int(par.signLimitMinutes)));
  }
}

// --- The list -------------------------------------------------------------------------------

QString CSigninControl::StateTextOf(int state) const {
  // The state's text serves as a key for GetText, which supplies the wording shown.
  return GetText(QString::fromLatin1(std::string(::StateText(state)).c_str()));
}

void CSigninControl::FillList() {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || list_ == nullptr) return;
  // Read before the rows are rebuilt, as the selection would be lost with them.
  const QString remembered = itemlist::SelectedSerial(*list_);
  // The old value is put back instead of false, because OnInit calls this with the flag already
  // set and still has work to do under it.
  const bool wasInit = initializing_;
  initializing_ = true;
  // A scratch record for reading the items one by one, so that current_ is not used for it.
  auto record = std::make_unique<_tagSignAgendar>();
  itemlist::Fill(
      *list_, frame->Database().Signs(), *record, *current_, remembered,
      [](const _tagSignAgendar& r) -> const auto& { return r.description; },
      [this](int state) { return StateTextOf(state); });
  initializing_ = wasInit;
  RedrawSeatMap(false);
  UpdateControls();
}

// Finds the row by the serial in column 0. A row that is already current counts as success even if
// the list reports no change; an unknown serial gives false.
bool CSigninControl::SelectItem(const QString& serial) {
  if (list_ == nullptr) return false;
  for (int i = 0; i < list_->GetCount(); ++i) {
    auto* row = dynamic_cast<CListTextElementUI*>(list_->GetItemAt(i));
    if (row && row->GetText(0) == serial)
      return list_->SelectItem(i, true) || list_->GetCurSel() == i;
  }
  return false;
}

// Changes just the state column of the matching row, which spares a refill of the list and keeps
// the selection.
void CSigninControl::SetRowState(const _tagSignAgendar& item) {
  if (list_ == nullptr) return;
  const QString serial = RecordQString(item.sn);
  for (int i = 0; i < list_->GetCount(); ++i) {
    auto* row = dynamic_cast<CListTextElementUI*>(list_->GetItemAt(i));
    if (row && row->GetText(0) == serial) row->SetText(2, StateTextOf(item.state));
  }
}

// Takes over a state reported by message. If the item is also the one loaded here, its state alone
// is copied, so the rest of current_ stays as it is.
void CSigninControl::OtherItemState(const _tagSignAgendar* item) {
  if (item == nullptr) return;
  SetRowState(*item);
  if (HasItem() && current_->sn.Equals(item->sn.Str())) current_->state = item->state;
  UpdateControls();
}

void CSigninControl::RedrawSeatMap(bool forceMarks) {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  const std::u16string agenda = current_->seatSource.Str();
  // While the item runs the marks stay, whatever rebuilt the map.
  forceMarks = forceMarks || (HasItem() && current_->state == kAgendaRunning && Running());
  // Marks need a selected item and either a forced redraw or the setting for showing units that
  // have not signed. Without them the map gets a null item and shows the seats alone.
  const bool marks = HasItem() && (forceMarks || frame->Par().signShowNotSigned != 0);
  FillSeatMap(agenda, marks ? current_.get() : nullptr, forceMarks);
  if (forceMarks)
    ClearSignedMarks();  // the units signed already (a resumed sign-in) are not absent
}

// Takes the absent mark off the seats whose address is in signed_. It never sets a mark, so it can
// run again after each batch of entries.
void CSigninControl::ClearSignedMarks() {
  // One pass over the seats: a full hall signs in 500 entries.
  std::bitset<kUnitTableEntries> signedIn;
  // Larger addresses are passed over: set() throws for a position outside the bitset, so
  // kUnitTableEntries must stay above kMaxUnitAddress.
  for (uint16_t a : signed_)
    if (a <= kMaxUnitAddress) signedIn.set(a);
  for (CUnitAgendarMem* seat : Seats()) {
    const int a = seat->GetAddress();
    if (a >= 0 && a <= kMaxUnitAddress && signedIn.test(std::size_t(a))) seat->SetAbsentMark(false);
  }
}

// The argument is not used; the agenda to draw comes from current_.
void CSigninControl::ReloadMeeting(int) { RedrawSeatMap(false); }

// --- Control states -------------------------------------------------------------------------

bool CSigninControl::Running() const {
  IMainFrame* frame = GetMainFrame();
  return frame && (IsSignMode(WorkMode()) || frame->Npar().U8(NparOffsets::kBusy) != 0);
}

void CSigninControl::UpdateControls() {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || !inited_) return;
  auto enable = [this](const char* name, bool on) {
    if (CControlUI* c = FindControl(QString::fromLatin1(name))) c->SetEnabled(on);
  };
  const bool selected = HasItem();
  const bool running = Running();
  const bool finished = current_->state == kAgendaFinished;
  // The start buttons and the settings of a run are open only in this state, so they cannot change
  // under a run in progress.
  const bool idle = selected && !running;
  // With nothing selected the list stays open even during a run, so that an item can still be
  // picked.
  if (list_) list_->SetEnabled(!running || !selected);
  enable("SignBtnEndSign", selected && running);
  enable("SignBtnOutProjection", selected);
  for (const char* b : kStartButtons) enable(b, idle);
  enable("SignChkIsCard", idle);
  enable("SignChkIsLimit", idle);
  enable("SignEdtLimiTime", idle && frame->Par().signIsLimit != 0);
  // During a run with an item selected, neither branch applies and the box keeps the state it had,
  // so automatic end can still be switched if it was enabled before.
  if (!selected)
    enable("SignChkAutoEnd", false);
  else if (!running)
    enable("SignChkAutoEnd", true);
  enable("SignBtnExportResult", idle && finished);
  enable("SignBtnSaveSubscr", selected && frame->Projection() != nullptr);
  enable("SignChkShowNosigned", idle && finished);
  if (!selected) countdown_.Hide();

  // Worked out even without a selection, but the labels then show a dash instead of the numbers.
  const signresult::Counts c = signresult::ProjectedCounts(*current_, expected_, signedCount_);
  if (lblExpected_)
    lblExpected_->SetText(selected ? QString::number(c.expected) : QStringLiteral("–"));
  if (lblSigned_) lblSigned_->SetText(selected ? QString::number(c.signedIn) : QStringLiteral("–"));
  if (lblNotSigned_)
    lblNotSigned_->SetText(selected ? QString::number(c.notSigned) : QStringLiteral("–"));
  if (lblState_) {
    // All three must hold: a busy central unit alone, or a record left in the running state, still
    // shows the idle text.
    const bool thisRuns = selected && current_->state == kAgendaRunning && running;
    lblState_->SetText(GetText(QString::fromLatin1(thisRuns ? "SignTxtRunning" : "SignTxtIdle")));
    lblState_->SetRole(QString::fromLatin1(thisRuns ? "success" : "muted"));
  }
}

void CSigninControl::OnWorkModeChanged() {
  // A stale mode reported by the central unit is cleared once an item is selected here.
  if (HasItem() && WorkMode() == kModeReset) SetWorkMode(kModeIdle);
  UpdateControls();
}

// --- Start ----------------------------------------------------------------------------------

bool CSigninControl::ResumeRefused() {
  const _tagSignAgendar& r = *current_;
  if (r.state == kAgendaEditing) return ShowTip(QStringLiteral("strNotRunInEdit")), true;
  if (r.state == kAgendaNotStarted) return ShowTip(QStringLiteral("strNoStartNotRun")), true;
  // If 40 were expected last time and 40 signed, nobody is left to sign. With 38 of 40 the resume
  // goes on.
  if (r.state == kAgendaFinished && r.lastSigned == r.lastExpected)
    return ShowTip(QStringLiteral("strAllSignedNoSign")), true;
  const bool card = GetMainFrame()->Par().signIsCard != 0;
  // lastMode is what EndSignIn stored from the work mode. A reported sign-in counts as one by card
  // here.
  const bool lastCard = r.lastMode == kModeSignCard || r.lastMode == kModeSignReported;
  // Either answer ends the action: a resume keeps the way the units signed before.
  if (lastCard && !card) {
    ShowMessage(this, QStringLiteral("strLastCardThisNoncard"), QString::fromLatin1(msgkey::kTips),
                MsgButtons::OkCancel, MsgIcon::Question);
    return true;
  }
  if (!lastCard && card) {
    ShowMessage(this, QStringLiteral("strLastNonardThiscard"), QString::fromLatin1(msgkey::kTips),
                MsgButtons::OkCancel, MsgIcon::Question);
    return true;
  }
  return false;
}

// All checks and messages to the central unit come before the first change to the members or the
// record, so a failure on the way leaves the item, the database and the shown counts as they were.
// With resume set, the earlier sign-ins are carried on; otherwise the run starts from nothing.
bool CSigninControl::StartSignIn(bool resume) {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || !HasItem()) return false;
  if (current_->state == kAgendaEditing) {
    ShowTip(QStringLiteral("strNotRunInEdit"));
    return false;
  }
  if (resume && ResumeRefused()) return false;
  // A resume needs a central unit that takes the list of expected units. A new sign-in also works
  // with an older one, which is simply not sent that list below.
  if (resume && CenterVersion(*frame) < kVersionWithExpectedUnits) {
    ShowTip(QStringLiteral("strMainVersionIsLow"));
    return false;
  }
  if (!CanInterrupt()) return false;
  if (WorkMode() == kModeIdle && !ConfirmAction()) return false;

  // Created after the questions to the user, so the wait cursor covers just the exchange with the
  // central unit and what follows.
  WaitCursor wait;
  if (CenterVersion(*frame) >= kVersionWithExpectedUnits && !SendExpectedUnits(*frame, *current_)) {
    ShowExecResult(this, false);
    return false;
  }
  // A resume keeps the number expected last time, so its counts go on from the same total; a new
  // run works it out from the item and the settings. Zero or less ends the start, as there would
  // be nobody to wait for.
  int expected = 0;
  std::vector<uint16_t> resumed;
  if (resume) {
    if (!SendSignedUnits(*frame, *current_, &resumed)) {
      ShowExecResult(this, false);
      return false;
    }
    expected = current_->lastExpected;
  } else {
    expected = ExpectedSignIns(*current_, frame->Par(), frame->Npar());
  }
  if (expected <= 0) {
    ShowExecResult(this, false);
    return false;
  }
  const bool card = frame->Par().signIsCard != 0;
  const uint8_t mode = card ? kModeSignCard : kModeSignKey;
  // Byte 1 tells a resume from a new start, bytes 2 and 3 hold the expected number with the low
  // byte first: 300 is 0x012C and goes out as 0x2C, 0x01. The other bytes stay zero.
  uint8_t params[8] = {0, uint8_t(resume ? 1 : 0), uint8_t(expected & 0xFF),
                       uint8_t((expected >> 8) & 0xFF)};
  if (!SendWorkMode(*frame, mode, params)) {
    ShowExecResult(this, false);
    return false;
  }

  // The mode was sent, so from here on the run is recorded. signed_ must be filled before
  // RedrawSeatMap(true) below, which uses it to clear the marks of units that have signed.
  expected_ = expected;
  dropped_ = 0;
  if (resume) {
    signed_ = resumed;
    // The count comes from the record, not from the size of the list, because the count also takes
    // in entries the list had no room for.
    signedCount_ = current_->lastSigned;
    current_->expectedTotal = uint16_t(expected);
  } else {
    signed_.clear();
    signedCount_ = 0;
    // Only a new run wipes the flags per unit. A resume leaves them, and EndSignIn adds the new
    // units to the old.
    std::fill(std::begin(current_->liveSigned), std::end(current_->liveSigned), LeI32(0));
    std::fill(std::begin(current_->finalSigned), std::end(current_->finalSigned), LeI32(0));
    current_->lastSigned = 0;
    current_->expectedTotal = uint16_t(expected);
  }
  current_->state = kAgendaRunning;
  frame->Database().Signs().Save(*current_);
  RedrawSeatMap(true);
  SetRowState(*current_);
  // Read before SetWorkMode replaces it, since PostState reports both the old and the new mode.
  const uint8_t old = WorkMode();
  SetWorkMode(mode);
  PostState(old, mode);
  UpdateControls();
  Project();
  // A limit of 0 minutes means no countdown, even with the box ticked. When time runs out,
  // EndSignIn(false) ends the run without asking.
  if (frame->Par().signIsLimit != 0 && frame->Par().signLimitMinutes > 0) {
    countdown_.Start(frame->Par().signLimitMinutes, [this] { EndSignIn(false); });
  }
  return true;
}

// Reports the change of mode first, then the item's state. The record goes by address and not as a
// copy, so it must outlive its use by the receiver; other methods here refill current_ in place
// and do not replace the object.
void CSigninControl::PostState(uint8_t oldMode, uint8_t newMode) {
  IMainFrame* frame = GetMainFrame();
  frame->PostToMain(UM_WORK_MODE, reinterpret_cast<uintptr_t>(this), ModeChange(oldMode, newMode));
  frame->PostToMain(UM_SIGN_ITEM_STATE, reinterpret_cast<uintptr_t>(this),
                    reinterpret_cast<intptr_t>(current_.get()));
}

// --- Countdown ------------------------------------------------------------------------------

void CSigninControl::CountdownTick() { countdown_.Tick(); }

// Timers that are not the countdown's go on to the base class.
void CSigninControl::OnTimer(TNotifyUI& msg) {
  if (countdown_.OnTimer(msg)) return;
  CAganderControlComm::OnTimer(msg);
}

// --- Live update and end --------------------------------------------------------------------

void CSigninControl::LiveUpdate() {
  // Entries that arrive after the end (or for no item) change nothing shown.
  if (!HasItem() || current_->state != kAgendaRunning) return;
  ClearSignedMarks();
  // Held at 0 when more sign than were expected: 50 expected and 53 signed give 0, not -3, so the
  // automatic end below still works.
  const int notSigned = expected_ > signedCount_ ? expected_ - signedCount_ : 0;
  if (IProjection* p = GetMainFrame()->Projection())
    p->ProjectSignIn(*current_, expected_, signedCount_, notSigned, true);
  UpdateControls();
  // Comes last, so the final count is shown before the run closes. EndSignIn sets the state to
  // finished, and later calls then return at the top.
  if (GetMainFrame()->Par().signAutoEnd != 0 && notSigned == 0) EndSignIn(false);
}

// Asks for confirmation only when byHand is set; the countdown and the automatic end pass false.
// The central unit is told first, and if that fails the item stays running and nothing is saved.
bool CSigninControl::EndSignIn(bool byHand) {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || !HasItem()) return false;
  if (byHand && !ConfirmAction()) return false;
  WaitCursor wait;
  const uint8_t zeros[8] = {};
  if (!SendWorkMode(*frame, kModeIdle, zeros)) {
    ShowExecResult(this, false);
    return false;
  }
  countdown_.Stop();
  // The mode must be read before it is set to idle: it becomes lastMode, which ResumeRefused
  // compares with the card setting.
  const uint8_t old = WorkMode();
  current_->lastMode = old;
  SetWorkMode(kModeIdle);
  current_->state = kAgendaFinished;
  // The flags are indexed by unit address, so address 17 sets liveSigned[17]. Address 0 and those
  // above kMaxUnitAddress are left out. Flags from before a resume stay set.
  for (uint16_t a : signed_)
    if (a >= 1 && a <= kMaxUnitAddress) current_->liveSigned[a] = 1;
  std::copy(std::begin(current_->liveSigned), std::end(current_->liveSigned),
            std::begin(current_->finalSigned));
  // These two totals are what a later resume starts from. lastSigned may be higher than the number
  // of flags, since entries past the list's room are counted without their address.
  current_->lastExpected = expected_;
  current_->lastSigned = signedCount_;
  frame->Database().Signs().Save(*current_);
  SetRowState(*current_);
  PostState(old, kModeIdle);
  UpdateControls();
  return true;
}

// --- Projection and files -------------------------------------------------------------------

void CSigninControl::Project() {
  IProjection* p = GetMainFrame() ? GetMainFrame()->Projection() : nullptr;
  if (p == nullptr || !HasItem()) return;
  // The same calculation as for the labels in UpdateControls, so the projection and the page
  // agree.
  const signresult::Counts c = signresult::ProjectedCounts(*current_, expected_, signedCount_);
  p->ProjectSignIn(*current_, c.expected, c.signedIn, c.notSigned, true);
}

// Returns false without a message when no file was chosen; only a failed save is reported.
bool CSigninControl::SaveProjection() {
  IProjection* p = GetMainFrame() ? GetMainFrame()->Projection() : nullptr;
  if (p == nullptr) return false;
  char16_t buffer[kFileNameChars];
  if (!ChooseSaveFile(FileFilter(this, QStringLiteral("BMP"), QStringLiteral("*.bmp")), buffer,
                      kFileNameChars))
    return false;
  const std::u16string path = widefmt::WithBmpSuffix(buffer);
  const bool ok = p->SaveSnapshot(QString::fromStdU16String(path).toStdString());
  if (!ok) ShowExecResult(this, false);
  return ok;
}

bool CSigninControl::ExportResult() {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || !HasItem()) return false;
  char16_t buffer[kFileNameChars];
  if (!ChooseSaveFile(FileFilter(this, QStringLiteral("TXT"), QStringLiteral("*.TXT")), buffer,
                      kFileNameChars))
    return false;
  const QString path = QString::fromStdU16String(widefmt::WithTxtSuffix(buffer));
  // An item without a meeting shows the hall's default agenda, and exports it too.
  std::unique_ptr<_tagMeetAgendar> loaded;
  // Stays in use when the item names no meeting. loaded is declared outside the block below so
  // that the record agenda may point to lives until the export is done.
  const _tagMeetAgendar* agenda = &frame->Par().defaultAgenda;
  const std::u16string serial = current_->seatSource.Str();
  if (!serial.empty()) {
    loaded = NewRecord<_tagMeetAgendar>();
    // A meeting that cannot be loaded leaves agenda null. The text is still written, but the
    // result is then reported as a failure.
    agenda = frame->Database().Meetings().Load(std::u16string_view(serial), *loaded) ? loaded.get()
                                                                                     : nullptr;
  }
  const std::string bytes = widefmt::ToUtf16LeBytes(signresult::ExportText(*current_, agenda));
  QFile file(path);
  // A short write counts as failed, just like a file that does not open.
  const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                       file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
  file.close();
  if (!written || agenda == nullptr) {
    ShowExecResult(this, false);
    return false;
  }
  return true;
}

// --- Notifications --------------------------------------------------------------------------

void CSigninControl::OnClick(TNotifyUI& msg) {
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
    CAganderControlComm::OnClick(msg);
}

// Puts a ticked box into the settings at once. The time limit also refreshes the controls, since
// the minutes box depends on it, and the box for units not signed redraws the map with or without
// marks.
void CSigninControl::OnSelectChanged(TNotifyUI& msg) {
  IMainFrame* frame = GetMainFrame();
  auto* box = dynamic_cast<CCheckBoxUI*>(msg.pSender);
  if (frame == nullptr || box == nullptr || initializing_) return;
  _tagPar& par = frame->Par();
  const uint8_t on = box->GetCheck() ? 1 : 0;
  const QString& n = msg.sSenderName;
  if (n == QLatin1String("SignChkIsCard"))
    par.signIsCard = on;
  else if (n == QLatin1String("SignChkAutoEnd"))
    par.signAutoEnd = on;
  else if (n == QLatin1String("SignChkIsLimit"))
    par.signIsLimit = on, UpdateControls();
  else if (n == QLatin1String("SignChkShowNosigned"))
    par.signShowNotSigned = on, RedrawSeatMap(false);
  else if (n == QLatin1String("SignChkFitHall"))
    SetFitHall(box->GetCheck());
}

void CSigninControl::OnTextChanged(TNotifyUI& msg) {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || initializing_ || msg.sSenderName != QLatin1String("SignEdtLimiTime"))
    return;
  auto* edit = dynamic_cast<CEditUI*>(msg.pSender);
  if (edit == nullptr) return;
  bool ok = false;
  const int minutes = edit->GetText().toInt(&ok, 10);
  // Empty text or anything that is not a number counts as 0, which means no countdown. The text in
  // the box is not corrected, so it can differ from the value kept.
  frame->Par().signLimitMinutes = ok ? std::clamp(minutes, 0, kMaxLimitMinutes) : 0;
  UpdateControls();
}

void CSigninControl::OnItemSelect(TNotifyUI& msg) {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || initializing_ || msg.sSenderName != QLatin1String("SignListList") ||
      list_ == nullptr)
    return;
  // Emptied first, so that a selection without a row does not leave the former item in place.
  ClearRecord(*current_);
  if (auto* row = dynamic_cast<CListTextElementUI*>(list_->GetItemAt(list_->GetCurSel()))) {
    const std::u16string serial = row->GetText(0).toStdU16String();
    // Cleared again after a failed load, so that nothing half read is taken for an item.
    if (!frame->Database().Signs().Load(std::u16string_view(serial), *current_))
      ClearRecord(*current_);
  }
  RedrawSeatMap(false);
  UpdateControls();
}

// The entry for messages from the rest of the program. Those handled here return true; the others
// get the base class's answer.
bool CSigninControl::HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case UM_SIGN_ITEMS_CHANGED:
    case UM_UNITS_CHANGED:
      // Refilling the list also redraws the seat map and the controls, so changed units need no
      // step of their own.
      FillList();
      return true;
    case UM_UNIT_LISTS:
      RefreshUnitStates();
      return true;
    case UM_SIGN_ITEM_STATE:
      // lParam carries the address of a record, which is read during this call and not kept; null
      // is ignored.
      OtherItemState(reinterpret_cast<const _tagSignAgendar*>(lParam));
      return true;
    case UM_SIGN_DATA:
      LiveUpdate();
      return true;
    case UM_UNIT_FLAG:
      RefreshUnitFlags(QStringLiteral("SignHallAGendar"));
      return true;
    default:
      return CAganderControlComm::HandleCustomMessage(message, wParam, lParam);
  }
}
