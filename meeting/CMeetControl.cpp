/*
 * Drives the meeting control window: it starts and stops meetings, opens and closes microphones,
 * sets volumes and discussion options, and shows who is speaking or waiting. Stored values come
 * from the frame's Par and Npar blocks, while speeches, the speaking rule and most discussion
 * settings belong to the session's CDiscussion, whose signals make the window redraw. User actions
 * arrive through the notification handlers and leave either as frames given to SendAction or as
 * calls on CDiscussion. Filling a control raises the same notifications as a user's choice, so the
 * code sets initializing_ around such changes and the sending handlers return early. OnInit has to
 * run first, since it finds the controls that the rest works on.
 */
#include "meeting/CMeetControl.h"

#include <QPointer>
#include <algorithm>

#include "app/IMainFrame.h"
#include "app/IProjection.h"
#include "app/ShowMessage.h"
#include "comm/CmdBuilder.h"
#include "comm/WindowMessages.h"
#include "data/CMeetDatabase.h"
#include "data/CentralModel.h"
#include "data/SpeakerReport.h"
#include "text/Utf.h"
#include "meeting/CCameraPage.h"
#include "meeting/CSpeakerRowUI.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/SeatText.h"
#include "session/CDiscussion.h"
#include "session/CLiveSession.h"
#include "session/CSpeakingClock.h"
#include "session/UnitState.h"
#include "meeting/WaitCursor.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CListUI.h"
#include "toolkit/CSliderUI.h"
#include "toolkit/CToolkit.h"

namespace {
constexpr int kMaxVolume = 31;  // input, output and channel volumes

// Ties a slider and its value label to the byte in the central parameter block and to the channel
// number sent in the volume command. Channel 0 is the input, 1 the output, and 2 upwards are the
// channel sliders.
struct VolumeControl {
  const char* slider;
  const char* label;
  int offset;
  int channel;
};

// Joins prefix and index: "MtLabVol" and 2 give "MtLabVol2".
QString ChannelName(const char* prefix, int i) {
  return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i);
}

// The table that both SetUpVolumes and OnValueChanged walk, so a slider is set up and handled from
// the same row. It holds pointers to string literals, which stay valid after the vector is gone.
std::vector<VolumeControl> VolumeControls() {
  std::vector<VolumeControl> v = {
      {"MtSldVolIn", "MtLabVolIn", int(CenterParOffsets::kInputVolume), 0},
      {"MtSldVolOut", "MtLabVolOut", int(CenterParOffsets::kOutputVolume), 1}};
  // Both name arrays hold six entries, so kChannelSliders must not exceed six.
  static const char* const sliders[] = {"MtSldVol0", "MtSldVol1", "MtSldVol2",
                                        "MtSldVol3", "MtSldVol4", "MtSldVol5"};
  static const char* const labels[] = {"MtLabVol0", "MtLabVol1", "MtLabVol2",
                                       "MtLabVol3", "MtLabVol4", "MtLabVol5"};
  // Slider i lies i bytes into the channel volumes and is sent as channel 2 + i: MtSldVol3 uses
  // offset kChannelVolumes + 3 and channel 5.
  for (int i = 0; i < CMeetControl::kChannelSliders; ++i)
    v.push_back({sliders[i], labels[i], int(CenterParOffsets::kChannelVolumes) + i, 2 + i});
  return v;
}

}  // namespace

ZEL_BEGIN_NOTIFY_MAP(CMeetControl, CAganderControlComm)
ZEL_NOTIFY_TYPE_HANDLER("click", OnClick)
ZEL_NOTIFY_TYPE_HANDLER("valuechanged", OnValueChanged)
ZEL_NOTIFY_TYPE_HANDLER("selectchanged", OnSelectChanged)
ZEL_NOTIFY_TYPE_HANDLER("itemselect", OnItemSelect)
ZEL_END_NOTIFY_MAP()

CMeetControl::CMeetControl()
    : CAganderControlComm(QStringLiteral("MeetControl.xml")),
      meeting_(NewRecord<_tagMeetAgendar>()) {
  // The session keeps the clock, its tick and the log; this window only redraws.
  if (CDiscussion* discussion = Discussion()) {
    // With this window as the receiver, Qt drops the connections when the window is destroyed, so
    // the longer-lived discussion never calls into a dead window.
    connect(discussion, &CDiscussion::Changed, this, &CMeetControl::OnDiscussionChanged);
    // Set here or through the remote-control API: the combos show what is stored.
    connect(discussion, &CDiscussion::SettingsChanged, this, &CMeetControl::ShowDiscussionSettings);
  }
}

CMeetControl::~CMeetControl() = default;

// Looked up anew on each call instead of being kept, and null without a main frame or a session.
// Callers have to check it.
CDiscussion* CMeetControl::Discussion() const {
  IMainFrame* frame = GetMainFrame();
  CLiveSession* session = frame ? frame->Session() : nullptr;
  return session ? &session->Discussion() : nullptr;
}

// Gives callers a clock in any case, so that display code needs no null check. The idle clock is
// one static object shared by all windows; SetSpeakingClock never replaces it.
CSpeakingClock& CMeetControl::Speaking() const {
  static CSpeakingClock idle;  // nobody speaks where there is no session
  CDiscussion* discussion = Discussion();
  return discussion ? discussion->Clock() : idle;
}

// Takes ownership of the clock. A null clock changes nothing, and without a session the one passed
// in is simply destroyed. The rule controls and lists are reloaded because both read from the
// clock that was just replaced.
void CMeetControl::SetSpeakingClock(std::unique_ptr<CSpeakingClock> clock) {
  CDiscussion* discussion = Discussion();
  if (!clock || discussion == nullptr) return;
  discussion->SetClock(std::move(clock));
  LoadSpeakRule();
  FillUnitLists();
}

void CMeetControl::OnDiscussionChanged() {
  // The rule may have been set elsewhere (the chairman's console): the controls follow.
  const SpeakRule rule = Speaking().Rule();
  // The controls are reloaded only when they differ from the rule, because this slot also runs on
  // the tick, when usually only the times have moved on.
  if ((cobSpeakLimit_ && cobSpeakLimit_->GetCurSel() != rule.limitMinutes) ||
      (chkAutoClose_ && chkAutoClose_->GetCheck() != rule.autoClose))
    LoadSpeakRule();
  RefreshTimes();
  if (projectSpeaker_) ProjectSpeaker();
}

// --- Mappings -------------------------------------------------------------------------------

int CMeetControl::ModeEntry(int m, bool mode1, bool mode2) {
  // Converts a stored mode to its combo entry after SetUpCombos has removed the entries of
  // disabled modes. With both modes enabled nothing was removed and the numbers agree.
  if (mode1 && mode2) return m;
  // Entry 2 is gone, so modes above it move down by one: mode 3 is entry 2.
  if (mode1) return m < 2 ? m : m - 1;
  // Entry 1 is gone: mode 2 becomes entry 1 and mode 3 entry 2, while mode 0 stays first.
  if (mode2) return m == 0 ? 0 : m - 1;
  // Entries 1 and 2 are both gone, so mode 3 becomes entry 1. A stored mode 1 gives -1, which the
  // caller shows as no selection.
  return m == 0 ? 0 : m - 2;
}

// The opposite direction to ModeEntry: the result is indexed by combo entry and holds the mode
// behind it. skinEntries is the count before any entry was removed.
std::vector<int> CMeetControl::EntryModes(int skinEntries, bool mode1, bool mode2) {
  return CDiscussion::ModesOffered(skinEntries, mode1, mode2);
}

// Turns the entry of the meeting type combo into the work mode and its first parameter. Entries 0
// and 2 use the same mode and differ only in the parameter, 0 against 1. An entry other than 0 or
// 1, including the -1 of an empty selection, takes the last branch.
void CMeetControl::StartMode(int entry, uint8_t& mode, uint8_t& param0) {
  if (entry == 0) {
    mode = zelmode::kModeMeeting;
    param0 = 0;
  } else if (entry == 1) {
    mode = zelmode::kModeMeetingTracking;
    param0 = 1;
  } else {
    mode = zelmode::kModeMeeting;
    param0 = 1;
  }
}

// --- Opening --------------------------------------------------------------------------------

void CMeetControl::Notify(TNotifyUI& msg) {
  // inited_ lets only the first windowinit through. OnInit creates the camera page, so the line
  // below can already offer it this same message.
  if (msg.sType == QLatin1String("windowinit") && !inited_) OnInit();
  // The page lives on this window's controls and gets the first look. What it claims must not
  // reach the handlers below as well.
  if (camera_ && camera_->Notify(msg)) return;
  CAganderControlComm::Notify(msg);
}

// Expects a main frame, which OnInit has checked, and initializing_ set, so that the selections
// made here send nothing.
void CMeetControl::SetUpCombos() {
  IMainFrame* frame = GetMainFrame();
  const _tagCenterPar& c = frame->Par().center;
  const _tagNpar& npar = frame->Npar();
  // A stored value without an entry selects nothing: the combo would otherwise keep showing
  // its first entry, which is not what the central unit runs with.
  const auto selectStored = [](CComboUI* combo, int entry) {
    if (combo) combo->SelectItem(entry >= 0 && entry < combo->GetCount() ? entry : -1);
  };
  // Entries count from 0 but the stored number from 1: a stored 4 selects entry 3, and a stored 0
  // gives -1 and so no selection.
  selectStored(cobSpeakNum_, int(c.U8(CenterParOffsets::kMaxOpenMics)) - 1);
  selectStored(cobQueueType_, c.U8(CenterParOffsets::kQueueType));
  selectStored(cobPrio_, c.U8(CenterParOffsets::kChairmanPriority));
  selectStored(cobNotifyChannel_, c.U8(CenterParOffsets::kNotifyChannel));

  const bool mode1 = npar.U8(NparOffsets::kModeEnable1) != 0;
  const bool mode2 = npar.U8(NparOffsets::kModeEnable2) != 0;
  if (cobMeetMode_) {
    // The count is taken before anything is removed, because EntryModes needs the number of
    // entries the skin came with.
    const int entries = cobMeetMode_->GetCount();
    // Entry 2 has to go before entry 1. Removing 1 first would shift the old entry 2 down to 1,
    // and RemoveAt(2) would then hit the entry after it.
    if (!mode2 && entries > 2) cobMeetMode_->RemoveAt(2);
    if (!mode1 && entries > 1) cobMeetMode_->RemoveAt(1);
    entryModes_ = EntryModes(entries, mode1, mode2);
    selectStored(cobMeetMode_, ModeEntry(c.U8(CenterParOffsets::kDiscussionMode), mode1, mode2));
  }
  if (chkVoc_) chkVoc_->SetCheck(c.U8(CenterParOffsets::kVoiceActivation) != 0);
  if (chkAutoTrack_) chkAutoTrack_->SetCheck(c.U8(CenterParOffsets::kCameraTracking) != 0);
  if (chkQueueNotify_) chkQueueNotify_->SetCheck(c.U8(CenterParOffsets::kQueueNotify) != 0);
}

void CMeetControl::SetUpVolumes() {
  const _tagCenterPar& c = GetMainFrame()->Par().center;
  static const char* const tips[] = {"strVolLowText", "strVolMidText", "strVolHighText"};
  for (const VolumeControl& v : VolumeControls()) {
    auto* slider = FindControl<CSliderUI>(QString::fromLatin1(v.slider));
    auto* label = FindControl<CLabelUI>(QString::fromLatin1(v.label));
    // Input and output give -2 and -1 here, so they pass the shown test and skip the tip code,
    // which applies only from 0 up.
    const int i = v.channel - 2;  // channel slider index, negative for input/output
    const bool shown = i < kShownChannelSliders;
    if (slider) {
      slider->SetMinValue(0);
      slider->SetMaxValue(kMaxVolume);  // the parameter block's checks allow 0..31
      slider->SetValue(c.U8(std::size_t(v.offset)));
      slider->SetVisible(shown);
    }
    if (label) {
      label->SetText(QString::number(c.U8(std::size_t(v.offset))));
      label->SetVisible(shown);
    }
    if (i >= 0) {
      if (auto* tip = FindControl<CLabelUI>(ChannelName("MtLabVol", i) + QStringLiteral("Tip"))) {
        tip->SetVisible(shown);
        // There are three tip texts, so kShownChannelSliders must not exceed three; the shown test
        // is what keeps this index in range.
        if (shown) tip->SetText(GetText(QString::fromLatin1(tips[i])));
      }
    }
  }
}

void CMeetControl::OnInit() {
  // Set before the frame is checked, so an attempt without a main frame is not repeated on a later
  // windowinit.
  inited_ = true;
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  // Stays set until the end of the setup. The functions called in between save and restore the
  // flag instead of clearing it, so they do not end this protection early.
  initializing_ = true;
  // A control the skin lacks leaves its pointer null, which is why the code tests these members
  // before using them.
  meetList_ = FindControl<CListUI>(QStringLiteral("MtLstMeetList"));
  cobType_ = FindControl<CComboUI>(QStringLiteral("MtCobType"));
  cobSign_ = FindControl<CComboUI>(QStringLiteral("MtCobSign"));
  cobMeetMode_ = FindControl<CComboUI>(QStringLiteral("MtCobMeetMode"));
  cobSpeakNum_ = FindControl<CComboUI>(QStringLiteral("MtCobSpeakNum"));
  cobQueueType_ = FindControl<CComboUI>(QStringLiteral("MtCobQueueType"));
  cobPrio_ = FindControl<CComboUI>(QStringLiteral("MtCobPrio"));
  cobNotifyChannel_ = FindControl<CComboUI>(QStringLiteral("MtCobMicChgNotyifCommu"));
  chkVoc_ = FindControl<CCheckBoxUI>(QStringLiteral("MtChkVoc"));
  chkAutoTrack_ = FindControl<CCheckBoxUI>(QStringLiteral("btn_domecont_auto_trk"));
  chkQueueNotify_ = FindControl<CCheckBoxUI>(QStringLiteral("chk_mic_queue_change_notify"));
  tabs_ = FindControl<CTabLayoutUI>(QStringLiteral("meetcontswitch"));
  speakingList_ = FindControl<CListUI>(QStringLiteral("MtLstSpeaking"));
  requestList_ = FindControl<CListUI>(QStringLiteral("MtLstRequesting"));
  speakCount_ = FindControl<CLabelUI>(QStringLiteral("MtLabSpeakCount"));
  requestCount_ = FindControl<CLabelUI>(QStringLiteral("MtLabRequestCount"));
  presentCount_ = FindControl<CLabelUI>(QStringLiteral("MtLabPresentCount"));
  speakMax_ = FindControl<CLabelUI>(QStringLiteral("MtLabSpeakMax"));
  meetingTitle_ = FindControl<CLabelUI>(QStringLiteral("MtLabMeetingTitle"));
  modeState_ = FindControl<CLabelUI>(QStringLiteral("MtLabModeState"));
  cobSpeakLimit_ = FindControl<CComboUI>(QStringLiteral("MtCobSpeakLimit"));
  chkAutoClose_ = FindControl<CCheckBoxUI>(QStringLiteral("MtChkSpeakAutoClose"));
  chkProjectSpeaker_ = FindControl<CCheckBoxUI>(QStringLiteral("MtChkProjectSpeaker"));
  SetUpSpeakRule();

  camera_ = std::make_unique<CCameraPage>(*this);
  camera_->Init();
  SetUpCombos();
  SetUpVolumes();
  // The container has to be known before FillMeetingList, which ends in ReloadMeeting and there
  // fills the seat map.
  SetSeatMapContainer(FindControl<CContainerUI>(QStringLiteral("MtHorMeetHall")));
  ApplyHallLook();
  FillMeetingList();
  FillSignCombo();
  // The projection is fetched through the callback when it is needed, so no pointer to it is kept
  // here, and a missing main frame yields null.
  projection_.Attach(this, QStringLiteral("MtBtnProjection"), QStringLiteral("MtCobScreen"),
                     [] { return GetMainFrame() ? GetMainFrame()->Projection() : nullptr; });
  if (!zelmodel::HasCameras(zelmodel::ModelOf(frame->Npar()))) {
    // This model has no cameras: the camera tab goes, the return button takes its place.
    CControlUI* dome = FindControl(QStringLiteral("opt_meet_dome"));
    CControlUI* back = FindControl(QStringLiteral("btn_return"));
    auto* bar = dome ? dynamic_cast<CContainerUI*>(dome->GetParent()) : nullptr;
    if (dome) dome->SetVisible(false);
    // The button is moved only when it shares a parent with the camera tab, since an index in one
    // container means nothing in another. A non-null bar implies that dome was found.
    if (bar && back && back->GetParent() == dome->GetParent())
      bar->SetItemIndex(back, bar->GetItemIndex(dome));
  }
  initializing_ = false;
}

// --- Lists ----------------------------------------------------------------------------------

void CMeetControl::FillMeetingList() {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || meetList_ == nullptr) return;
  // Rows are rebuilt from the table, so the selection is remembered by serial number and not by
  // row index, which may change.
  QString remembered;
  if (auto* row = dynamic_cast<CListTextElementUI*>(meetList_->GetItemAt(meetList_->GetCurSel())))
    remembered = row->GetText(0);
  // A window made while a meeting is live shows that one.
  if (remembered.isEmpty())
    if (CDiscussion* discussion = Discussion())
      remembered = QString::fromStdString(discussion->Meeting());
  // The old value is restored at the end instead of false, because this also runs inside OnInit,
  // where the flag has to stay set.
  const bool wasInit = initializing_;
  initializing_ = true;
  meetList_->RemoveAll();
  CMeetTable& table = frame->Database().Meetings();
  auto record = NewRecord<_tagMeetAgendar>();
  int select = -1;
  if (table.MoveFirst()) {
    while (!table.IsEnd()) {
      // A record that cannot be read is skipped and the walk goes on; a failing MoveNext ends it.
      if (table.ReadCurrent(*record)) {
        auto* row = new CListTextElementUI;
        meetList_->Add(row);
        row->SetText(0, RecordQString(record->sn));
        row->SetText(1, RecordQString(record->name));
        // The first row with the remembered serial wins. If the meeting no longer exists, select
        // stays -1.
        if (select < 0 && !remembered.isEmpty() && RecordQString(record->sn) == remembered)
          select = meetList_->GetCount() - 1;
      }
      if (!table.MoveNext()) break;
    }
  }
  meetList_->SelectItem(select, false);
  initializing_ = wasInit;
  // The selection above was made while notifications were ignored, so the record and the seat map
  // have to be loaded explicitly.
  ReloadMeeting(0);
}

void CMeetControl::FillSignCombo() {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || cobSign_ == nullptr) return;
  const QString current = cobSign_->GetText();
  // Entries read "serial--description", so the part before the first "--" is the serial:
  // "12--Morning" gives "12".
  const QString remembered = current.section(QStringLiteral("--"), 0, 0);
  const bool wasInit = initializing_;
  initializing_ = true;
  cobSign_->RemoveAll();
  CSignTable& table = frame->Database().Signs();
  auto record = std::make_unique<_tagSignAgendar>();
  // Unlike the meeting list, a sign that is not found again falls back to the first entry.
  int select = 0;
  if (table.MoveFirst()) {
    while (!table.IsEnd()) {
      if (table.ReadCurrent(*record)) {
        if (record->state == kAgendaNotStarted) break;
        const QString sn = RecordQString(record->sn);
        cobSign_->AddString(QStringLiteral("%1--%2").arg(sn, RecordQString(record->description)));
        if (!remembered.isEmpty() && sn == remembered) select = cobSign_->GetCount() - 1;
      }
      if (!table.MoveNext()) break;
    }
  }
  cobSign_->SelectItem(cobSign_->GetCount() > 0 ? select : -1);
  // The sign combo can be used only with the first meeting type. OnItemSelect applies the same
  // rule when the type changes.
  cobSign_->SetEnabled(cobType_ == nullptr || cobType_->GetCurSel() == 0);
  initializing_ = wasInit;
}

// Loads the selected meeting into meeting_ and brings the discussion, the rule controls, the seat
// map and the title into line with it. The argument is not used.
void CMeetControl::ReloadMeeting(int) {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  QString serial;
  if (meetList_ != nullptr)
    if (auto* row = dynamic_cast<CListTextElementUI*>(meetList_->GetItemAt(meetList_->GetCurSel())))
      serial = row->GetText(0);
  // Cleared first, so that an empty selection leaves no data of the previous meeting. A failed
  // load clears it again, as the attempt may have filled part of the record.
  ClearRecord(*meeting_);
  const std::u16string sn = serial.toStdU16String();
  if (!serial.isEmpty() && !frame->Database().Meetings().Load(std::u16string_view(sn), *meeting_))
    ClearRecord(*meeting_);
  // Speeches that open from now on belong to this meeting and run against its limit.
  if (CDiscussion* discussion = Discussion()) discussion->SetMeeting(meeting_->sn.Str());
  // Has to follow SetMeeting, because the rule shown is the one that applies to the meeting just
  // set.
  LoadSpeakRule();
  // Without a serial the map is filled with no meeting behind it, and the title below shows the
  // default hall text.
  if (serial.isEmpty())
    FillSeatMap(std::nullopt, nullptr, false);
  else
    LoadSignAndFill(sn, std::nullopt);
  if (meetingTitle_)
    meetingTitle_->SetText(HasMeeting() ? RecordQString(meeting_->name)
                                        : GetText(QStringLiteral("MtTxtDefaultHall")));
}

// --- Start and stop -------------------------------------------------------------------------

bool CMeetControl::SendWorkMode(uint8_t mode, const uint8_t params[8], Done done) {
  uint8_t cmd[zelproto::kMaxFrameBytes];
  const int len = zelcmd::BuildWorkMode(cmd, mode, params);
  // The idle mode is how a meeting is stopped, so it alone gets the stop text; any other mode is
  // announced as a start.
  return SendAction(
      mode == zelmode::kModeIdle ? "session_txt_stop_meeting" : "session_txt_start_meeting", cmd,
      len, std::move(done));
}

void CMeetControl::SetMeetingState(int state) {
  // A meeting may run in the default hall without an agenda record. There is then no state to
  // store or report.
  if (!HasMeeting()) return;
  IMainFrame* frame = GetMainFrame();
  meeting_->state = state;
  frame->Database().Meetings().Save(*meeting_);
  // The message carries the address of meeting_ itself, not a copy. The window keeps ownership,
  // and a later ReloadMeeting overwrites the same record.
  frame->PostToMain(UM_MEETING_AGENDA_STATE, reinterpret_cast<uintptr_t>(this),
                    reinterpret_cast<intptr_t>(meeting_.get()));
}

// Despite its name this starts the meeting, once the base class agrees. The return value only
// tells how the sending began; the mode and the agenda state change in the callback, after the
// outcome is known.
bool CMeetControl::CanInterrupt() {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || !CAganderControlComm::CanInterrupt()) return false;
  uint8_t mode = zelmode::kModeMeeting, params[8] = {};
  // A skin without the type combo starts with entry 0.
  StartMode(cobType_ ? cobType_->GetCurSel() : 0, mode, params[0]);
  // The eight parameter bytes sent are also kept in the Npar block; ConfirmAction zeroes the same
  // place for a stop.
  std::copy(params, params + 8, frame->Npar().bytes + NparOffsets::kWorkParams);
  // The window may be closed before the command is answered. The QPointer then turns null and the
  // callback returns without touching it.
  QPointer<CMeetControl> self(this);
  return SendWorkMode(mode, params, [self, mode](bool ok) {
    if (!self) return;
    if (!ok) return ShowExecResult(self, false);
    // Read before SetWorkMode overwrites it, as the message needs both: the old mode in the low
    // byte and the new one in the next. Old 1 and new 3 would give 0x0301.
    const uint8_t old = WorkMode();
    SetWorkMode(mode);
    GetMainFrame()->PostToMain(UM_WORK_MODE, reinterpret_cast<uintptr_t>(self.data()),
                               intptr_t(old | (mode << 8)));
    self->SetMeetingState(kAgendaRunning);
    self->SeatStatesChanged();
  });
}

bool CMeetControl::AskDestructive(const QString& text, const char* buttonKey) {
  // Cancel is the default: a stray Enter must not end a meeting or cut the speakers off.
  return CToolkit::Dialogs().MessageBoxNamed(this, text,
                                             LookupText(this, QString::fromLatin1(msgkey::kTips)),
                                             MsgButtons::OkCancelSafe, MsgIcon::Question,
                                             GetText(QString::fromLatin1(buttonKey))) == IDOK;
}

// Stops the running meeting after the operator's OK. Declining returns false with nothing sent or
// changed.
bool CMeetControl::ConfirmAction() {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return false;
  const QString serial = RecordQString(meeting_->sn);
  const QString ask = serial.isEmpty()
                          ? GetText(QStringLiteral("mt_txt_stop_ask"))
                          : GetText(QStringLiteral("mt_txt_stop_meeting_ask")).arg(serial);
  if (!AskDestructive(ask, "mt_btn_stop_confirm")) return false;
  uint8_t* kept = frame->Npar().bytes + NparOffsets::kWorkParams;
  std::fill(kept, kept + 8, uint8_t(0));
  const uint8_t zeros[8] = {};
  QPointer<CMeetControl> self(this);
  return SendWorkMode(zelmode::kModeIdle, zeros, [self](bool ok) {
    if (!self) return;
    if (!ok) return ShowExecResult(self, false);
    // As on a start, the old mode is read first. Only it goes into the message, so the byte that
    // carries the new mode on a start is 0 here.
    const uint8_t old = WorkMode();
    SetWorkMode(zelmode::kModeIdle);
    GetMainFrame()->PostToMain(UM_WORK_MODE, reinterpret_cast<uintptr_t>(self.data()),
                               intptr_t(old));
    self->SetMeetingState(kAgendaFinished);
    self->SeatStatesChanged();
  });
}

// --- Microphones ----------------------------------------------------------------------------

bool CMeetControl::CloseAllMicrophones() {
  IMainFrame* frame = GetMainFrame();
  // The open microphones are counted only to word the question for none, one or several. A count
  // of 0 still lets the operator send the command.
  uint16_t open[kUnitListCapacity] = {};
  const int count = frame ? unitstate::ListA(frame->Par(), open) : 0;
  const QString ask = count == 0   ? GetText(QStringLiteral("mt_txt_close_all_ask_none"))
                      : count == 1 ? GetText(QStringLiteral("mt_txt_close_all_ask_one"))
                                   : GetText(QStringLiteral("mt_txt_close_all_ask")).arg(count);
  if (!AskDestructive(ask, "mt_btn_close_all_confirm")) return false;
  if (CLiveSession* session = frame ? frame->Session() : nullptr)
    return session->Discussion().CloseAll();
  // Without a session there is no discussion to do the closing, so the frame is built here, with
  // address 0 standing for all units.
  uint8_t cmd[zelproto::kMaxFrameBytes];
  const int len = zelcmd::BuildOpenMic(cmd, false, 0);
  return SendAction("session_txt_close_all", cmd, len);
}

// Covers the units that have a seat on the current map, not those known elsewhere. Without a
// session nothing is sent and the result is 0.
int CMeetControl::AllowAllMicrophones() {
  CDiscussion* discussion = Discussion();
  if (discussion == nullptr) return 0;
  std::vector<int> units;
  for (CUnitAgendarMem* seat : Seats()) units.push_back(seat->GetAddress());
  return discussion->AllowAll(units);
}

// --- Notifications --------------------------------------------------------------------------

void CMeetControl::OnClick(TNotifyUI& msg) {
  const QString& n = msg.sSenderName;
  // The names have to match the skin's control names letter by letter, odd spellings included.
  if (n == QLatin1String("MtBtnStartMeet"))
    CanInterrupt();
  else if (n == QLatin1String("MtSotpMeet"))
    ConfirmAction();
  else if (n == QLatin1String("MtCloseAllMic"))
    CloseAllMicrophones();
  else if (n == QLatin1String("MtEnAllMic"))
    AllowAllMicrophones();
  else if (projection_.OnClick(n))
    return;
  else
    CAganderControlComm::OnClick(msg);
}

void CMeetControl::OnValueChanged(TNotifyUI& msg) {
  IMainFrame* frame = GetMainFrame();
  // SetUpVolumes moves the sliders too; without this test, opening the window would send the
  // stored volumes back to the central unit.
  if (frame == nullptr || initializing_) return;
  for (const VolumeControl& v : VolumeControls()) {
    if (msg.sSenderName != QLatin1String(v.slider)) continue;
    auto* slider = dynamic_cast<CSliderUI*>(msg.pSender);
    if (slider == nullptr) return;
    // Clamped before the cast, because a value outside 0 to 255 would wrap when narrowed to a
    // byte. The clamped value is what gets stored, shown and sent.
    const uint8_t value = uint8_t(std::clamp(slider->GetValue(), 0, kMaxVolume));
    frame->Par().center.SetU8(std::size_t(v.offset), value);
    if (auto* label = FindControl<CLabelUI>(QString::fromLatin1(v.label)))
      label->SetText(QString::number(value));
    uint8_t cmd[zelproto::kMaxFrameBytes];
    const int len = zelcmd::BuildVolume(cmd, uint8_t(v.channel), value);
    SendAction("session_txt_volume", cmd, len);
    return;
  }
}

// Sends one parameter with address 0, so it is not aimed at a single unit. The mask says which
// parameter the value is for.
bool CMeetControl::SendParam(uint8_t mask, uint8_t value) {
  uint8_t cmd[zelproto::kMaxFrameBytes];
  const int len = zelcmd::BuildUnitParam(cmd, 0, mask, value);
  return SendAction("session_txt_discussion", cmd, len);
}

// --- Discussion settings (the combos, and the control API through the same path) ------------

void CMeetControl::SelectQuietly(CComboUI* combo, int entry) {
  // Moves a combo to the stored value without acting on it. This relies on SelectItem raising its
  // notification before it returns, while the flag is still set.
  if (combo == nullptr || combo->GetCurSel() == entry) return;
  const bool was = initializing_;
  initializing_ = true;  // the selection only follows: nothing is sent twice
  combo->SelectItem(entry);
  initializing_ = was;
}

// Before OnInit, or with a skin that lacks the combo, the answer is 0 choices.
int CMeetControl::MaxOpenChoices() const { return cobSpeakNum_ ? cobSpeakNum_->GetCount() : 0; }
int CMeetControl::QueueTypeChoices() const { return cobQueueType_ ? cobQueueType_->GetCount() : 0; }

// Takes the mode number, not the combo entry. The discussion does the storing and sending, and its
// SettingsChanged signal then brings the combos along, whoever made the change. Without a session
// it returns false.
bool CMeetControl::SetDiscussionMode(int mode) {
  CDiscussion* discussion = Discussion();
  return discussion != nullptr && discussion->SetMode(mode);
}

// Takes the number of microphones, so combo entry 0 arrives here as 1.
bool CMeetControl::SetMaxOpenMicrophones(int count) {
  CDiscussion* discussion = Discussion();
  return discussion != nullptr && discussion->SetMaxOpen(count);
}

bool CMeetControl::SetQueueType(int type) {
  CDiscussion* discussion = Discussion();
  return discussion != nullptr && discussion->SetQueueType(type);
}

void CMeetControl::ShowDiscussionSettings() {
  IMainFrame* frame = GetMainFrame();
  // Before OnInit there are neither combo pointers nor entryModes_ to work with; SetUpCombos reads
  // the stored values later anyway.
  if (frame == nullptr || !inited_) return;
  const _tagCenterPar& c = frame->Par().center;
  // Searches for the entry that stands for the stored mode. If the combo does not offer that mode,
  // its selection is left alone.
  const auto mode = std::find(entryModes_.begin(), entryModes_.end(),
                              int(c.U8(CenterParOffsets::kDiscussionMode)));
  if (mode != entryModes_.end()) SelectQuietly(cobMeetMode_, int(mode - entryModes_.begin()));
  SelectQuietly(cobSpeakNum_, int(c.U8(CenterParOffsets::kMaxOpenMics)) - 1);
  SelectQuietly(cobQueueType_, c.U8(CenterParOffsets::kQueueType));
  // The lists carry the "of n" label with the microphone limit, which may just have changed.
  SeatStatesChanged();
}

void CMeetControl::OnSelectChanged(TNotifyUI& msg) {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  const QString& n = msg.sSenderName;
  // Handled before the initializing_ test, because switching tabs sends nothing and has to work
  // during setup too.
  if (n == QLatin1String("opt_meet_meet") || n == QLatin1String("opt_meet_dome")) {
    auto* option = dynamic_cast<COptionUI*>(msg.pSender);
    // Acts only for the option that is now selected, so a notification from the one losing the
    // selection cannot switch the tab back.
    if (tabs_ && option && option->IsSelected())
      tabs_->SelectItem(n == QLatin1String("opt_meet_meet") ? 0 : 1);
    return;
  }
  if (initializing_) return;
  auto* box = dynamic_cast<CCheckBoxUI*>(msg.pSender);
  if (box == nullptr) return;
  if (n == QLatin1String("MtChkFitHall")) {
    SetFitHall(box->GetCheck());
    return;
  }
  if (n == QLatin1String("MtChkSpeakAutoClose")) {
    // Only the auto-close half of the rule changes here; the limit is taken over from the current
    // rule, as the rule is set as a whole.
    SetSpeakRule(Speaking().Rule().limitMinutes, box->GetCheck());
    return;
  }
  if (n == QLatin1String("MtChkProjectSpeaker")) {
    SetProjectSpeaker(box->GetCheck());
    return;
  }
  _tagCenterPar& c = frame->Par().center;
  const uint8_t on = box->GetCheck() ? 1 : 0;
  uint8_t cmd[zelproto::kMaxFrameBytes];
  if (n == QLatin1String("MtChkVoc")) {
    // A box that already agrees with the stored value has nothing to send. The two boxes below
    // keep the same rule.
    if (c.U8(CenterParOffsets::kVoiceActivation) == on) return;
    c.SetU8(CenterParOffsets::kVoiceActivation, on);
    SendParam(zelcmd::kParamVoiceActivation, on);
  } else if (n == QLatin1String("btn_domecont_auto_trk")) {
    if (c.U8(CenterParOffsets::kCameraTracking) == on) return;
    c.SetU8(CenterParOffsets::kCameraTracking, on);
    SendParam(zelcmd::kParamAutoTracking, on);
  } else if (n == QLatin1String("chk_mic_queue_change_notify")) {
    if (c.U8(CenterParOffsets::kQueueNotify) == on) return;
    c.SetU8(CenterParOffsets::kQueueNotify, on);
    const int len = zelcmd::BuildQueueNotice(cmd, on != 0);
    SendAction("session_txt_discussion", cmd, len);
  }
}

void CMeetControl::OnItemSelect(TNotifyUI& msg) {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || initializing_) return;
  const QString& n = msg.sSenderName;
  if (projection_.OnItemSelect(n)) return;
  // Tested before the cast below, as the meeting list is not a combo and would be dropped there.
  if (n == QLatin1String("MtLstMeetList")) {
    ReloadMeeting(0);
    return;
  }
  auto* combo = dynamic_cast<CComboUI*>(msg.pSender);
  if (combo == nullptr) return;
  const int sel = combo->GetCurSel();
  // No selection is not a setting. Passed on, -1 would become 0 microphones or a byte of 255.
  if (sel < 0) return;
  _tagCenterPar& c = frame->Par().center;
  uint8_t cmd[zelproto::kMaxFrameBytes];
  if (n == QLatin1String("MtCobType")) {
    if (cobSign_) cobSign_->SetEnabled(sel == 0);
  } else if (n == QLatin1String("MtCobSpeakLimit")) {
    SetSpeakRule(sel, Speaking().Rule().autoClose);  // entry 0 is "off", entry i is i minutes
  } else if (n == QLatin1String("MtCobMeetMode")) {
    // The entry is translated through entryModes_, since removed entries shift the numbers: if it
    // holds {0, 2, 3}, entry 1 sets mode 2. The bound check covers a combo with more entries than
    // modes.
    if (sel < int(entryModes_.size())) SetDiscussionMode(entryModes_[std::size_t(sel)]);
  } else if (n == QLatin1String("MtCobSpeakNum")) {
    SetMaxOpenMicrophones(sel + 1);
  } else if (n == QLatin1String("MtCobQueueType")) {
    SetQueueType(sel);
  } else if (n == QLatin1String("MtCobPrio")) {
    c.SetU8(CenterParOffsets::kChairmanPriority, sel != 0 ? 1 : 0);
    const int len = zelcmd::BuildChairmanPriority(cmd, sel != 0);
    SendAction("session_txt_discussion", cmd, len);
  } else if (n == QLatin1String("MtCobMicChgNotyifCommu")) {
    // The channel is sent but not kept: the page shows the stored value.
    const int len = zelcmd::BuildNoticeChannel(cmd, uint8_t(sel));
    SendAction("session_txt_discussion", cmd, len);
  }
}

// Names of controls whose use ends in a command to the central unit. They repeat the names used in
// the handlers, so renaming a control means changing it here as well.
QStringList CMeetControl::LinkControlNames() const {
  return {QStringLiteral("MtBtnStartMeet"),
          QStringLiteral("MtSotpMeet"),
          QStringLiteral("MtCobMeetMode"),
          QStringLiteral("MtCobSpeakNum"),
          QStringLiteral("MtCobQueueType"),
          QStringLiteral("MtCobPrio"),
          QStringLiteral("MtChkVoc"),
          QStringLiteral("chk_mic_queue_change_notify"),
          QStringLiteral("MtCobMicChgNotyifCommu"),
          QStringLiteral("MtSldVolIn"),
          QStringLiteral("MtSldVolOut"),
          QStringLiteral("MtSldVol0"),
          QStringLiteral("MtSldVol1"),
          QStringLiteral("MtSldVol2"),
          QStringLiteral("MtSldVol3"),
          QStringLiteral("MtSldVol4"),
          QStringLiteral("MtSldVol5"),
          QStringLiteral("MtEnAllMic"),
          QStringLiteral("MtCloseAllMic")};
}

bool CMeetControl::HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case UM_MEETING_AGENDAS_CHANGED:
    case UM_UNITS_CHANGED:
      // A change of units also ends up here because refilling the list reloads the selected
      // meeting and with it the seat map.
      FillMeetingList();
      return true;
    case UM_SIGN_ITEMS_CHANGED:
      FillSignCombo();
      return true;
    case UM_UNIT_LISTS:
      RefreshUnitStates();
      return true;
    case UM_UNIT_FLAG:
      RefreshUnitFlags(QStringLiteral("MtHorMeetHall"));
      return true;
    default:
      return CAganderControlComm::HandleCustomMessage(message, wParam, lParam);
  }
}

// --- Speaking and requesting beside the map -------------------------------------------------

QString CMeetControl::SeatLabelOf(int address) const {
  // A unit without a seat on the current map is shown by its address.
  if (CUnitAgendarMem* seat = SeatOf(address)) return RecordQString(seat->Seat().label);
  return QString::number(address);
}

QString CMeetControl::MemberNameOf(int address) const {
  // Falls back to the unit number when the seat is missing or its member has no name. With no
  // translated word either, address 5 reads "Unit 5".
  if (CUnitAgendarMem* seat = SeatOf(address)) {
    const QString name = RecordQString(seat->Member().name);
    if (!name.isEmpty()) return name;
  }
  const QString unit = GetText(QStringLiteral("MtTxtUnit"));
  return QStringLiteral("%1 %2").arg(unit.isEmpty() ? QStringLiteral("Unit") : unit).arg(address);
}

void CMeetControl::FillUnitLists() {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  uint16_t a[kUnitListCapacity], b[kUnitListCapacity];
  // List A holds the open microphones and list B the requests. With A = {3, 5} and B = {5, 8},
  // unit 3 is shown as speaking and units 5 and 8 as requesting, so no unit counts twice.
  const int na = unitstate::ListA(frame->Par(), a);
  const int nb = unitstate::ListB(frame->Par(), b);
  // A unit in both lists is shown as requesting, as on its seat.
  std::vector<int> speaking, requesting;
  if (!LinkLost()) {  // a lost link knows nobody speaking; its open speeches were closed
    for (int i = 0; i < na; ++i)
      if (!unitstate::InListB(frame->Par(), a[i])) speaking.push_back(a[i]);
    for (int i = 0; i < nb; ++i) requesting.push_back(b[i]);
  }
  // Rows are kept and only their texts change: the lists change with every key press.
  auto fill = [this](CListUI* list, const std::vector<int>& units) {
    if (list == nullptr) return;
    // Surplus rows are taken from the end and missing ones appended; then each row gets the unit
    // at its position. A row therefore belongs to a position, not to a unit.
    const int want = int(units.size());
    while (list->GetCount() > want) list->RemoveAt(list->GetCount() - 1);
    while (list->GetCount() < want) list->Add(new CSpeakerRowUI);
    for (int i = 0; i < want; ++i) {
      auto* row = dynamic_cast<CListTextElementUI*>(list->GetItemAt(i));
      if (row == nullptr) continue;
      const QString label = SeatLabelOf(units[std::size_t(i)]),
                    name = MemberNameOf(units[std::size_t(i)]);
      // Texts are set only when they differ, which spares a redraw of the unchanged rows.
      if (row->GetText(0) != label) row->SetText(0, label);
      if (row->GetText(1) != name) row->SetText(1, name);
      // The address is kept with the row, since the label may be any text. RefreshTimes reads it
      // back to ask the clock about this unit.
      row->SetUserData(QString::number(units[std::size_t(i)]));
    }
  };
  fill(speakingList_, speaking);
  fill(requestList_, requesting);
  // Has to come after both fills, because a reused row may now stand for another unit and would
  // still show the time of the previous one.
  RefreshTimes();
  if (speakCount_) speakCount_->SetText(QString::number(speaking.size()));
  if (requestCount_) requestCount_->SetText(QString::number(requesting.size()));
  if (speakMax_) {
    const QString of = GetText(QStringLiteral("MtTxtOfMax"));
    speakMax_->SetText((of.isEmpty() ? QStringLiteral("of %1") : of)
                           .arg(frame->Par().center.U8(CenterParOffsets::kMaxOpenMics)));
  }
  if (presentCount_) {
    // Counts the seats of the current map, so a connected unit without a seat there does not
    // appear in "%1 of %2".
    int present = 0, seats = 0;
    for (CUnitAgendarMem* seat : Seats()) {
      ++seats;
      if (unitstate::IsPresent(frame->Npar(), seat->GetAddress())) ++present;
    }
    const QString fmt = GetText(QStringLiteral("MtTxtPresent"));
    presentCount_->SetText(
        (fmt.isEmpty() ? QStringLiteral("%1 of %2 units present") : fmt).arg(present).arg(seats));
  }
  if (modeState_) {
    const int mode = WorkMode();
    const bool meeting = zelmode::IsMeetingMode(uint8_t(mode));
    modeState_->SetText(
        GetText(meeting ? QStringLiteral("MtTxtModeRunning") : QStringLiteral("MtTxtModeIdle")));
    modeState_->SetRole(meeting ? QStringLiteral("success") : QStringLiteral("muted"));
  }
}

void CMeetControl::SeatStatesChanged() { FillUnitLists(); }

// --- Speaking time --------------------------------------------------------------------------

QString CMeetControl::SpeechTimeText(int64_t ms, int level, bool sinceConnect) {
  QString text = QString::fromStdString(FormatSpeechDuration(ms));
  // "≥": open before the program learned of it, so at least this long.
  if (sinceConnect) text.prepend(QStringLiteral("≥"));
  // The level is marked in the text as well as by the row's tone: one mark near the limit, two
  // beyond it. A warned speech already open at connect gets both the prefix and " !".
  if (level == int(CSpeakingClock::Level::Warning))
    text += QStringLiteral(" !");
  else if (level == int(CSpeakingClock::Level::Over))
    text += QStringLiteral(" !!");
  return text;
}

// Updates only times and tones of the rows that are there, which makes it cheap enough for each
// tick. Adding and removing rows is left to FillUnitLists.
void CMeetControl::RefreshTimes() {
  auto each = [](CListUI* list, const std::function<void(CSpeakerRowUI*, int)>& fn) {
    if (list == nullptr) return;
    for (int i = 0; i < list->GetCount(); ++i)
      if (auto* row = dynamic_cast<CSpeakerRowUI*>(list->GetItemAt(i)))
        fn(row, row->GetUserData().toInt());
  };
  const CSpeakingClock& clock = Speaking();
  each(speakingList_, [&clock](CSpeakerRowUI* row, int a) {
    const auto level = clock.LevelOf(a);
    row->SetTimeText(SpeechTimeText(clock.ElapsedMs(a), int(level), clock.SinceConnect(a)));
    row->SetTone(level == CSpeakingClock::Level::Over      ? CSpeakerRowUI::Tone::Over
                 : level == CSpeakingClock::Level::Warning ? CSpeakerRowUI::Tone::Warning
                                                           : CSpeakerRowUI::Tone::Plain);
  });
  // Requests show how long they have waited. The limit applies to speeches, so these rows keep the
  // plain tone.
  each(requestList_, [&clock](CSpeakerRowUI* row, int a) {
    row->SetTimeText(QString::fromStdString(FormatSpeechDuration(clock.WaitedMs(a))));
    row->SetTone(CSpeakerRowUI::Tone::Plain);
  });
}

void CMeetControl::TickSpeaking() {
  // With a session, the Changed signal leads to OnDiscussionChanged; calling that here as well
  // would redraw twice. Without one no signal comes, so it is called directly.
  if (CDiscussion* discussion = Discussion())
    discussion->Tick();  // its Changed redraws
  else
    OnDiscussionChanged();
}

void CMeetControl::LinkLostChanged(bool lost) {
  // Only the loss is handled here: refilling with the link lost empties both lists.
  if (lost) OnLinkLost();
}

void CMeetControl::OnLinkLost() { FillUnitLists(); }

void CMeetControl::SetUpSpeakRule() {
  // The skin brings at most the "off" entry, and the minutes are added behind it. More than one
  // entry means they are already there, so a second call adds nothing.
  if (cobSpeakLimit_ && cobSpeakLimit_->GetCount() <= 1) {
    const QString fmt = GetText(QStringLiteral("mt_limit_minutes"));
    for (int m = 1; m <= SpeakRule::kMaxMinutes; ++m)
      cobSpeakLimit_->AddString((fmt.isEmpty() ? QStringLiteral("%1 min") : fmt).arg(m));
  }
  LoadSpeakRule();
}

void CMeetControl::LoadSpeakRule() {
  const SpeakRule rule = Speaking().Rule();
  const bool wasInit = initializing_;
  initializing_ = true;
  // Entry 0 is "off" and entry i is i minutes, so the limit itself serves as the index.
  if (cobSpeakLimit_) cobSpeakLimit_->SelectItem(rule.limitMinutes);
  if (chkAutoClose_) {
    chkAutoClose_->SetCheck(rule.autoClose);
    // Closing at the limit has no meaning without a limit, so the box is greyed out at 0 minutes.
    chkAutoClose_->SetEnabled(rule.limitMinutes > 0);
  }
  initializing_ = wasInit;
}

void CMeetControl::SetSpeakRule(int limitMinutes, bool autoClose) {
  CDiscussion* discussion = Discussion();
  // The controls below follow only a rule the discussion has accepted; without a session, or when
  // it refuses, nothing further happens.
  if (discussion == nullptr || !discussion->SetRule(SpeakRule{limitMinutes, autoClose})) return;
  const bool wasInit = initializing_;
  initializing_ = true;
  // The call may come from the combo itself or from other code, so the selection is moved only
  // when it does not match yet.
  if (cobSpeakLimit_ && cobSpeakLimit_->GetCurSel() != limitMinutes)
    cobSpeakLimit_->SelectItem(limitMinutes);
  if (chkAutoClose_) {
    chkAutoClose_->SetCheck(autoClose);
    chkAutoClose_->SetEnabled(limitMinutes > 0);
  }
  initializing_ = wasInit;
  // Levels depend on the limit, so the marks and tones of speeches already running may change at
  // once.
  RefreshTimes();
}

void CMeetControl::SetProjectSpeaker(bool on) {
  projectSpeaker_ = on;
  // -1 means that nothing has been projected since switching on, which makes the next
  // ProjectSpeaker switch to the speaker page. Switching off only ends the updates from here.
  projectedSpeaker_ = -1;
  if (chkProjectSpeaker_ && chkProjectSpeaker_->GetCheck() != on) {
    const bool wasInit = initializing_;
    initializing_ = true;
    chkProjectSpeaker_->SetCheck(on);
    initializing_ = wasInit;
  }
  if (on) ProjectSpeaker();
}

void CMeetControl::ProjectSpeaker() {
  IMainFrame* frame = GetMainFrame();
  IProjection* projection = frame ? frame->Projection() : nullptr;
  // Leaves projectedSpeaker_ untouched, so the page switch is still due once a projection exists.
  if (projection == nullptr) return;
  SpeakerCard card;
  const CSpeakingClock& clock = Speaking();
  const int a = clock.CurrentSpeaker();
  // Addresses start above 0. With nobody speaking, the card goes out with its default values, so
  // the previous speaker does not stay on the screen.
  if (a > 0) {
    card.nobody = false;
    card.seat = SeatLabelOf(a);
    card.name = MemberNameOf(a);
    if (CUnitAgendarMem* seat = SeatOf(a)) card.photo = RecordQString(seat->Member().photo);
    card.elapsedMs = clock.ElapsedMs(a);
    card.limitMs = clock.LimitMs(a);
    card.sinceConnect = clock.SinceConnect(a);
  }
  // The page is switched to when projecting starts; later ticks only update it.
  projection->ProjectSpeaker(card, projectedSpeaker_ < 0);
  // Set after the call, which needs the old value. From 0 upwards it marks the page as shown, even
  // if nobody was speaking at the time.
  projectedSpeaker_ = a;
}
