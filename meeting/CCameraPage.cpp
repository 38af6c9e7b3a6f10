/*
 * Moves a camera while a button is held, stores, calls and clears presets per unit, and edits the
 * settings of the camera types. Init finds the controls and fills them from the centre parameter
 * block; after that Notify turns the operator's input into handler calls. A handler reads the
 * block, builds its command frames on the calling thread and hands them to Post, which runs the
 * sending as a job of the live session and then a completion that updates the block and the page.
 * Completions guard the page with a QPointer, because it may be gone by then. filling_ marks
 * changes made by code, so that Notify does not take them for the operator's.
 */
#include "meeting/CCameraPage.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include <QEvent>
#include <QPointer>

#include "app/CWaitDlg.h"
#include "app/IMainFrame.h"
#include "app/ShowMessage.h"
#include "comm/CameraControl.h"
#include "comm/CmdBuilder.h"
#include "comm/CmdDecoder.h"
#include "comm/WindowMessages.h"
#include "data/MeetRecords.h"
#include "meeting/CAganderControlComm.h"
#include "session/CLiveSession.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CLabelUI.h"

namespace {

namespace O = CenterParOffsets;

// Ties a button's name to the action byte of the move command. Zero must stay unused here, since
// MoveActionOf returns it for a name that is no move button.
struct MoveButton {
  const char* name;
  uint8_t action;
};
constexpr MoveButton kMoveButtons[] = {
    {"domect_left", zelcam::kMoveLeft},
    {"domect_right", zelcam::kMoveRight},
    {"domect_up", zelcam::kMoveUp},
    {"domect_down", zelcam::kMoveDown},
    {"domect_zoom_in", zelcam::kZoomIn},
    {"domect_zoom_out", zelcam::kZoomOut},
    {"domect_focus_near", zelcam::kFocusNear},
    {"domect_focus_far", zelcam::kFocusFar},
};

// Caps on the counts read from the block. Delegates take addresses 1 to 500 and chairmen 501 to
// 512, so the two ranges cannot overlap.
constexpr int kMaxDelegates = 500;
constexpr int kMaxChairmen = 12;
constexpr int kFirstChairman = 501;
constexpr int kVideoDropHeight = 500;
constexpr int kAddressDropHeight = 300;
// Shown instead of a number for types whose presets go by position; FillAdvanced also takes the
// edit's length limit from it.
const QString kPositionPreset = QStringLiteral("------");
constexpr int kSettingDigits = 3;

// Only ever inside a job: the pause is the link worker's.
void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Without a main frame or centre information this gives 0, the lowest version there is, so callers
// need no check of their own.
uint8_t Version() {
  IMainFrame* f = GetMainFrame();
  return f && f->CenterInfo() ? f->CenterInfo()[1] : 0;
}

}  // namespace

// A frame built on this thread, carried into a job by value.
struct CCameraPage::Frame {
  std::array<uint8_t, zelproto::kMaxFrameBytes> bytes{};
  int len = 0;

  // The builder writes into the buffer and returns the length. It runs before Of returns, so
  // builders may capture the caller's locals by reference; the jobs then hold copies of the
  // finished frame.
  template <class Build>
  static Frame Of(Build build) {
    Frame f;
    f.len = build(f.bytes.data());
    return f;
  }
  // A frame whose builder gave no length is not sent and counts as a failure, as does an empty
  // Frame{}.
  bool SendOn(IMainFrame& link) const { return len > 0 && link.SendChecked(bytes.data(), len) > 0; }
};

// What the jobs of one held move share. The worker's flag lets nothing follow a start the
// central unit refused; the others are this thread's.
struct CCameraPage::MoveState {
  std::atomic<bool> refused{false};
  bool failed = false;  // a step failed: told at the stop
  bool told = false;    // the move's failure was shown once
};

// Makes a job that leaves one unit active: all units off, then the chosen one on. Address 0 is the
// foreground entry, which has no unit, so its job ends after the first frame. Both frames are
// built now and copied into the job, which then needs nothing from the page.
std::function<bool()> CCameraPage::ActivateOnly(IMainFrame* link, int address) {
  const Frame allOff =
      Frame::Of([](uint8_t* cmd) { return zelcmd::BuildActivateUnit(cmd, 0, false); });
  const Frame unitOn = Frame::Of(
      [address](uint8_t* cmd) { return zelcmd::BuildActivateUnit(cmd, uint16_t(address), true); });
  return [link, allOff, unitOn, address] {
    if (!allOff.SendOn(*link)) return false;
    if (address == 0) return true;
    Pause(kSavingPauseMs);
    return unitOn.SendOn(*link);
  };
}

CCameraPage::CCameraPage(CAganderControlComm& window) : window_(window) {}

CCameraPage::~CCameraPage() = default;

// --- Unit list entries -----------------------------------------------------------------------

QString CCameraPage::UnitEntryText(int address, const QString& name) {
  // Chairmen are numbered from 1 again in the text: address 7 ends in "(D007)", address 503 in
  // "(C003)". UnitEntryAddress reads this form back, so the two must change together.
  const bool chairman = address >= kFirstChairman;
  return QStringLiteral("%1(%2%3)")
      .arg(name, chairman ? QStringLiteral("C") : QStringLiteral("D"))
      .arg(chairman ? address - 500 : address, 3, 10, QLatin1Char('0'));
}

// The inverse of UnitEntryText, and 0 for text it cannot read. It searches from the end, so a name
// with parentheses of its own does no harm: "Hall (B)(C003)" gives the code C003 and thus 503.
int CCameraPage::UnitEntryAddress(const QString& text) {
  // The four characters before the closing parenthesis: a letter and three digits.
  const int close = text.lastIndexOf(QLatin1Char(')'));
  // Also catches a missing parenthesis, where lastIndexOf gives -1.
  if (close < 4) return 0;
  const QString code = text.mid(close - 4, 4);
  bool ok = false;
  const int number = code.mid(1).toInt(&ok);
  if (!ok) return 0;
  if (code[0] == QLatin1Char('C')) return 500 + number;
  if (code[0] == QLatin1Char('D')) return number;
  return 0;
}

// --- Opening ---------------------------------------------------------------------------------

void CCameraPage::Init() {
  // The order below matters: the offered types must be known before FillTypeCombos, which settles
  // the current type and advType_; FillAdvanced and FillAddressList then read the settings of
  // those types.
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  type_ = window_.FindControl<CComboUI>(QStringLiteral("MtCobDomeParDomeType"));
  address_ = window_.FindControl<CComboUI>(QStringLiteral("MtCobDomeParDomeAddr"));
  vidout_ = window_.FindControl<CComboUI>(QStringLiteral("MtCobDomeParVidout"));
  vidoutLabel_ = window_.FindControl<CLabelUI>(QStringLiteral("MtLabDomeParVidout"));
  units_ = window_.FindControl<CComboUI>(QStringLiteral("MtCobDomePreset"));
  presetInfo_ = window_.FindControl<CEditUI>(QStringLiteral("MtEdtDomePresetInfo"));
  save_ = window_.FindControl<CButtonUI>(QStringLiteral("domect_save_preset"));
  load_ = window_.FindControl<CButtonUI>(QStringLiteral("domect_load_preset"));
  clear_ = window_.FindControl<CButtonUI>(QStringLiteral("domect_clear_preset"));
  savingMode_ = window_.FindControl<CCheckBoxUI>(QStringLiteral("btn_domecont_saving_mode"));
  advTypeCombo_ = window_.FindControl<CComboUI>(QStringLiteral("MtCobAdvParDomeType"));
  commu_ = window_.FindControl<CComboUI>(QStringLiteral("MtCobAdvParDomeCommu"));
  baud_ = window_.FindControl<CComboUI>(QStringLiteral("MtCobAdvParDomeBaud"));
  maxAddr_ = window_.FindControl<CEditUI>(QStringLiteral("MtEdtAdvParDomeMaxAddr"));
  maxPreset_ = window_.FindControl<CEditUI>(QStringLiteral("MtEdtAdvParDomeMaxPreset"));

  filling_ = true;
  _tagCenterPar& c = frame->Par().center;
  _tagNpar& npar = frame->Npar();
  // An empty mask is replaced and written back, because FillTypeCombos falls back on the first
  // offered type and needs a list that is not empty.
  uint8_t mask = npar.U8(NparOffsets::kCameraTypeMask);
  if (mask == 0) {
    mask = 1;
    npar.SetU8(NparOffsets::kCameraTypeMask, mask);
  }
  offered_ = zelcam::OfferedTypes(mask);
  // Brought into range before the type is used as an index.
  if (c.U8(O::kCameraType) >= zelcam::kTypeCount) c.SetU8(O::kCameraType, 0);

  const bool withVideo = Version() >= zelcmd::kVersionWithVideoOutput;
  if (vidout_) {
    vidout_->SetDropHeight(kVideoDropHeight);
    const int out = c.U8(O::kVideoOutput);
    // A stored output beyond the list shows as no selection; the stored value itself stays as it
    // is.
    vidout_->SelectItem(out < vidout_->GetCount() ? out : -1);
    vidout_->SetVisible(withVideo);
  }
  if (vidoutLabel_) vidoutLabel_->SetVisible(withVideo);

  FillUnitList();
  FillTypeCombos();
  FillAdvanced();
  FillAddressList();
  if (auto* stack = window_.FindControl<CTabLayoutUI>(QStringLiteral("MtStkAdvPar")))
    if (CControlUI* third = stack->GetItemAt(2)) third->SetVisible(false);

  // The arrows are pictures to a screen reader and the combos and edits have no text of their
  // own: their tooltips name them.
  for (CControlUI* control :
       std::initializer_list<CControlUI*>{type_, address_, vidout_, units_, presetInfo_,
                                          advTypeCombo_, commu_, baud_, maxAddr_, maxPreset_}) {
    QWidget* w = control ? control->GetWidget() : nullptr;
    // A name that is already set wins, and an empty tooltip would name nothing.
    if (w && w->accessibleName().isEmpty() && !w->toolTip().isEmpty())
      w->setAccessibleName(w->toolTip());
  }
  for (const MoveButton& m : kMoveButtons) {
    auto* button = window_.FindControl<CButtonUI>(QString::fromLatin1(m.name));
    if (button == nullptr) continue;
    moveButtons_.push_back(button);
    if (!button->toolTip().isEmpty()) button->setAccessibleName(button->toolTip());
    // The filter sees the held button lose focus, the pointer or its enabled state, cases in which
    // the move must stop without a click.
    button->installEventFilter(this);
    // Qt reports the release also when the pointer leaves the held button and on key release.
    connect(button, &QAbstractButton::released, this, [this, button] {
      // Only the held button ends the move. A click notification may follow the same release;
      // StopMove then finds nothing moving and returns.
      if (holdButton_ == button) StopMove();
    });
  }
  // The window is watched as well, since a move must also end when the whole window is hidden or
  // deactivated.
  window_.installEventFilter(this);
  filling_ = false;
}

// Fills both type combos with the same offered types. The page's type and the one in the advanced
// part start out equal here and can be chosen apart afterwards.
void CCameraPage::FillTypeCombos() {
  IMainFrame* frame = GetMainFrame();
  _tagCenterPar& c = frame->Par().center;
  int current = c.U8(O::kCameraType);
  if (std::find(offered_.begin(), offered_.end(), current) == offered_.end()) {
    // The stored type is not offered: the first offered one takes its place.
    current = offered_.front();
    c.SetU8(O::kCameraType, uint8_t(current));
  }
  advType_ = current;
  for (CComboUI* combo : {type_, advTypeCombo_}) {
    if (combo == nullptr) continue;
    combo->RemoveAll();
    // The entry's place is noted while filling, because offered types may leave gaps: with types 0
    // and 2 offered, type 2 is entry 1.
    int select = -1;
    for (int t : offered_) {
      combo->AddString(QString::fromStdString(zelcam::CameraType(t)->Name()));
      if (t == current) select = combo->GetCount() - 1;
    }
    combo->SelectItem(select);
  }
}

// Lists the addresses of the current type from its lowest to the highest in its settings. It must
// run again when either the type or that highest address changes, since an entry's index stands
// for an address counted from the lowest.
void CCameraPage::FillAddressList() {
  if (address_ == nullptr) return;
  _tagCenterPar& c = GetMainFrame()->Par().center;
  const int t = CurrentType();
  const int lowest = zelcam::CameraType(t)->LowestAddress();
  // A highest address below the lowest still leaves one entry: lowest 1 with a setting of 0 lists
  // just address 1.
  const int highest = std::max<int>(lowest, Settings(t)[3]);
  // The former value is put back at the end instead of false, because this also runs inside Init,
  // which is still filling.
  const bool was = filling_;
  filling_ = true;
  address_->RemoveAll();
  address_->SetDropHeight(kAddressDropHeight);
  for (int a = lowest; a <= highest; ++a) address_->AddString(QString::number(a));
  int stored = c.U8(O::kCameraAddress);
  // An address outside the new range moves to the lowest one, in the block too, so that list and
  // block agree. With lowest 1, a stored 5 selects entry 4.
  if (stored < lowest || stored > highest) {
    stored = lowest;
    c.SetU8(O::kCameraAddress, uint8_t(stored));
  }
  address_->SelectItem(stored - lowest);
  filling_ = was;
}

// Entry 0 is the foreground, followed by the delegates and then the chairmen. The counts come from
// the block and are capped, so a large value cannot run one address range into the other.
void CCameraPage::FillUnitList() {
  if (units_ == nullptr) return;
  _tagCenterPar& c = GetMainFrame()->Par().center;
  const bool was = filling_;
  filling_ = true;
  units_->RemoveAll();
  units_->AddString(window_.GetText(QString::fromLatin1(msgkey::kForeground)));
  const int delegates = std::min<int>(c.U16(O::kDelegateCount), kMaxDelegates);
  const int chairmen = std::min<int>(c.U8(O::kChairmanCount), kMaxChairmen);
  for (int a = 1; a <= delegates; ++a) units_->AddString(UnitEntryText(a));
  for (int a = kFirstChairman; a < kFirstChairman + chairmen; ++a)
    units_->AddString(UnitEntryText(a));
  const int stored = c.U16(O::kPresetEditAddress);
  // Entry 0 also serves when the stored address is not in the list; the block is then set to 0 to
  // match what is shown.
  int select = 0;
  for (int i = 1; i < units_->GetCount(); ++i)
    if (UnitEntryAddress(units_->GetItemText(i)) == stored) select = i;
  if (select == 0) c.SetU16(O::kPresetEditAddress, 0);
  units_->SelectItem(select);
  filling_ = was;
  // Comes last, because the preset shown depends on the entry selected above.
  RefreshPresetText();
}

// Shows the settings of advType_, which need not be the type of the camera in use. Nothing is
// stored here: with filling_ set, the handlers ignore the changed texts and selections.
void CCameraPage::FillAdvanced() {
  const zelcam::CameraTypeDesc* type = zelcam::CameraType(advType_);
  if (type == nullptr) return;
  const uint8_t* s = Settings(advType_);
  const bool was = filling_;
  filling_ = true;
  if (commu_) {
    // Values above 2 are no known communication setting, so the type's default is shown in their
    // place.
    const int comm = s[0] > 2 ? type->DefaultCommunication() : s[0];
    commu_->SelectItem(comm < commu_->GetCount() ? comm : -1);
  }
  if (baud_) baud_->SelectItem(s[1] < baud_->GetCount() ? s[1] : -1);
  if (maxAddr_) maxAddr_->SetText(QString::number(s[3]));
  if (maxPreset_) {
    const bool position = type->PresetsByPosition();
    // Three digits at most; the dashes of a position type need room of their own.
    maxPreset_->SetMaxChar(position ? int(kPositionPreset.size()) : kSettingDigits);
    maxPreset_->SetText(position ? kPositionPreset : QString::number(s[2]));
    maxPreset_->SetReadOnly(position);
  }
  filling_ = was;
}

// --- Current selection -----------------------------------------------------------------------

int CCameraPage::CurrentType() const {
  // An out-of-range value reads as type 0, which keeps the callers' lookups inside the type table.
  const int t = GetMainFrame()->Par().center.U8(O::kCameraType);
  return t < zelcam::kTypeCount ? t : 0;
}

int CCameraPage::CurrentAddress() const {
  return GetMainFrame()->Par().center.U8(O::kCameraAddress);
}

int CCameraPage::SelectedUnit() const {
  // Both the foreground entry and an empty selection give 0, the address under which the
  // foreground's preset is kept.
  if (units_ == nullptr || units_->GetCurSel() <= 0) return 0;
  return UnitEntryAddress(units_->GetItemText(units_->GetCurSel()));
}

bool CCameraPage::InSavingMode() const { return savingMode_ && savingMode_->GetCheck(); }

// Four bytes per type, in the order communication, baud rate, highest preset, highest address.
// Type 2 thus starts 8 bytes after kTypeSettings. The pointer goes straight into the block, so
// writing through it changes the stored setting.
uint8_t* CCameraPage::Settings(int type) {
  return GetMainFrame()->Par().center.bytes + zelcam::kTypeSettings + 4 * type;
}

// Goes by the entry's text, not its index, since the list holds just the offered types. Returns -1
// when nothing matches, and callers then leave everything unchanged.
int CCameraPage::TypeOfEntry(CComboUI* combo) const {
  if (combo == nullptr) return -1;
  const std::string name = combo->GetText().toStdString();
  for (int t : offered_)
    if (zelcam::CameraType(t)->Name() == name) return t;
  return -1;
}

uint8_t CCameraPage::MoveActionOf(const QString& name) const {
  for (const MoveButton& m : kMoveButtons)
    if (name == QLatin1String(m.name)) return m.action;
  return 0;
}

// With a session the work is handed to it together with a busy text. Without one, work and done
// both run right here, pauses included, before Post returns. Callers must therefore set their
// pending flags and move state before calling, or a completion that clears them would come too
// early.
bool CCameraPage::Post(const char* textKey, std::function<bool()> work,
                       std::function<void(bool)> done) {
  IMainFrame* frame = GetMainFrame();
  if (CLiveSession* session = frame ? frame->Session() : nullptr)
    return session->Run(window_.GetText(QString::fromLatin1(textKey)), std::move(work),
                        std::move(done));
  const bool ok = work();
  if (done) done(ok);
  return ok;
}

// For a single frame with nothing to update on success. The frame is copied into the job, because
// the caller's is usually a temporary.
bool CCameraPage::PostFrame(const char* textKey, const Frame& frame) {
  IMainFrame* link = GetMainFrame();
  return Post(
      textKey, [link, frame] { return frame.SendOn(*link); }, FailUnless());
}

// The QPointer turns null when the page is destroyed, so a late failure is dropped instead of
// reaching a dead page.
std::function<void(bool)> CCameraPage::FailUnless() {
  QPointer<CCameraPage> self(this);
  return [self](bool ok) {
    if (!ok && self) self->Fail();
  };
}

void CCameraPage::Fail() { ShowExecResult(&window_, false); }

void CCameraPage::ShowBusy(CControlUI* control, bool busy) {
  QWidget* w = control ? control->GetWidget() : nullptr;
  // The property doubles as the memory of the state, so asking for the same state twice changes
  // nothing.
  if (w == nullptr || w->property("busy").toBool() == busy) return;
  // The control says that its action is on its way; screen readers hear it as its description.
  w->setProperty("busy", busy);
  w->setAccessibleDescription(busy ? window_.GetText(QStringLiteral("session_txt_busy"))
                                   : QString());
  if (busy)
    w->setCursor(Qt::BusyCursor);
  else
    w->unsetCursor();
}

CCameraPage::Frame CCameraPage::SelectionFrame() const {
  // The camera goes as its place in the type's address range.
  const int lowest = zelcam::CameraType(CurrentType())->LowestAddress();
  const uint8_t out = GetMainFrame()->Par().center.U8(O::kVideoOutput);
  // With lowest address 1, camera 3 goes out as 2. An address below the lowest is held at 0, as a
  // negative number would wrap to a large byte.
  const uint8_t camera = uint8_t(std::max(0, CurrentAddress() - lowest));
  const uint8_t version = Version();
  return Frame::Of(
      [&](uint8_t* cmd) { return zelcmd::BuildSelectCamera(cmd, camera, out, version); });
}

bool CCameraPage::SendSelection() { return PostFrame("session_txt_camera", SelectionFrame()); }

// --- Notifications ---------------------------------------------------------------------------

bool CCameraPage::Notify(TNotifyUI& msg) {
  // Returns true for what belongs to this page, even if it is then ignored, and false for the
  // rest, so the caller can offer it elsewhere.
  const QString& n = msg.sSenderName;
  if (msg.sType == QLatin1String("buttondown")) {
    const uint8_t action = MoveActionOf(n);
    if (action == 0) return false;
    StartMove(msg.pSender, action);
    return true;
  }
  if (msg.sType == QLatin1String("click")) {
    if (MoveActionOf(n) != 0)
      StopMove();
    else if (n == QLatin1String("domect_save_preset"))
      SavePreset();
    else if (n == QLatin1String("domect_load_preset"))
      CallPreset();
    else if (n == QLatin1String("domect_clear_preset"))
      ClearPreset();
    else if (n == QLatin1String("domect_clear_allpreset"))
      ClearAllPresets();
    else
      return false;
    return true;
  }
  if (msg.sType == QLatin1String("timer")) {
    if (msg.wParam != uintptr_t(kMoveTimerId) || MoveActionOf(n) == 0) return false;
    // A tick can still arrive from a button that is no longer held. It must not speed up another
    // button's move, so that timer is ended instead.
    if (msg.pSender != nullptr && msg.pSender == holdButton_)
      MoveTick();
    else if (msg.pSender)
      msg.pSender->KillTimer(kMoveTimerId);
    return true;
  }
  if (msg.sType == QLatin1String("selectchanged")) {
    if (n != QLatin1String("btn_domecont_saving_mode")) return false;
    OnSavingModeChanged();
    return true;
  }
  if (msg.sType == QLatin1String("textchanged")) {
    if (n == QLatin1String("MtEdtAdvParDomeMaxAddr"))
      OnHighest(maxAddr_, true);
    else if (n == QLatin1String("MtEdtAdvParDomeMaxPreset"))
      OnHighest(maxPreset_, false);
    else
      return false;
    return true;
  }
  if (msg.sType != QLatin1String("itemselect")) return false;
  static const QStringList combos = {
      QStringLiteral("MtCobDomeParDomeType"), QStringLiteral("MtCobDomeParDomeAddr"),
      QStringLiteral("MtCobDomeParVidout"),   QStringLiteral("MtCobDomePreset"),
      QStringLiteral("MtCobAdvParDomeType"),  QStringLiteral("MtCobAdvParDomeCommu"),
      QStringLiteral("MtCobAdvParDomeBaud")};
  if (!combos.contains(n)) return false;
  auto* combo = dynamic_cast<CComboUI*>(msg.pSender);
  // Selections made while filling count as handled but go no further; otherwise filling a list
  // would write to the block and send frames.
  if (filling_ || combo == nullptr || combo->GetCurSel() < 0) return true;
  _tagCenterPar& c = GetMainFrame()->Par().center;
  if (combo == type_) {
    OnTypeChosen(combo);
  } else if (combo == address_) {
    const int lowest = zelcam::CameraType(CurrentType())->LowestAddress();
    // Turns the entry back into an address, the reverse of FillAddressList: entry 4 with lowest 1
    // is address 5.
    c.SetU8(O::kCameraAddress, uint8_t(lowest + combo->GetCurSel()));
    SendSelection();
  } else if (combo == vidout_) {
    c.SetU8(O::kVideoOutput, uint8_t(combo->GetCurSel()));
    SendSelection();
  } else if (combo == units_) {
    OnUnitChosen();
  } else if (combo == advTypeCombo_) {
    OnAdvancedTypeChosen();
  } else if (combo == commu_) {
    OnCommunication();
  } else if (combo == baud_) {
    OnBaud();
  }
  return true;
}

void CCameraPage::OnTypeChosen(CComboUI* combo) {
  const int t = TypeOfEntry(combo);
  if (t < 0) return;
  // Only the page changes: the central unit hears of the camera when an address is chosen.
  GetMainFrame()->Par().center.SetU8(O::kCameraType, uint8_t(t));
  // The address range belongs to the type, so the list is rebuilt and the stored address may move
  // to the new lowest.
  FillAddressList();
}

// Switches which type's settings are shown and edited below; the camera type in the block stays as
// it is.
void CCameraPage::OnAdvancedTypeChosen() {
  const int t = TypeOfEntry(advTypeCombo_);
  if (t < 0) return;
  advType_ = t;
  FillAdvanced();
}

void CCameraPage::OnCommunication() {
  // The entry's index is the setting itself, so the order of the entries in the combo must match
  // the values of the protocol.
  const uint8_t setting = uint8_t(commu_->GetCurSel());
  Settings(advType_)[0] = setting;
  const char* code = zelcam::CameraType(advType_)->TypeCode();
  PostFrame("session_txt_camera",
            Frame::Of([&](uint8_t* cmd) { return zelcmd::BuildCameraComm(cmd, code, setting); }));
}

void CCameraPage::OnBaud() {
  const uint8_t setting = uint8_t(baud_->GetCurSel());
  Settings(advType_)[1] = setting;
  const char* code = zelcam::CameraType(advType_)->TypeCode();
  PostFrame("session_txt_camera",
            Frame::Of([&](uint8_t* cmd) { return zelcmd::BuildCameraBaud(cmd, code, setting); }));
}

// Runs on a text change, thus while the operator is still typing. A value is kept and sent once it
// is a number within the limits: too high is cut to kMaxSetting after a message, too low is
// refused.
void CCameraPage::OnHighest(CEditUI* edit, bool address) {
  if (filling_ || edit == nullptr) return;
  const zelcam::CameraTypeDesc* type = zelcam::CameraType(advType_);
  // The edit then shows dashes, which are no setting to store.
  if (!address && type->PresetsByPosition()) return;
  bool ok = false;
  int value = edit->GetText().toInt(&ok);
  if (!ok) return;  // emptied while typing
  if (value > kMaxSetting) {
    ShowMessage(&window_, QStringLiteral("MtStrMax255"), QString(), MsgButtons::Ok, MsgIcon::Error);
    // Replacing the text raises another change; filling_ keeps that one from coming back in here.
    // The cut value then goes on through the checks below like a typed one.
    const bool was = filling_;
    filling_ = true;
    edit->SetText(QString::number(kMaxSetting));
    filling_ = was;
    value = kMaxSetting;
  }
  // Below the type's lowest no camera or preset could be chosen: refused here, nothing kept.
  if (value < (address ? type->LowestAddress() : type->LowestPreset())) {
    Fail();
    return;
  }
  Settings(advType_)[address ? 3 : 2] = uint8_t(value);
  const Frame frame = Frame::Of([&](uint8_t* cmd) {
    return address ? zelcmd::BuildCameraMaxAddress(cmd, type->TypeCode(), uint8_t(value))
                   : zelcmd::BuildCameraMaxPreset(cmd, type->TypeCode(), uint8_t(value));
  });
  // The address list shows the camera type in use, so it is rebuilt only if that is the type being
  // edited.
  if (address && advType_ == CurrentType()) FillAddressList();
  // Whether a preset is valid is judged against the block, which has just changed.
  RefreshPresetText();
  PostFrame("session_txt_camera", frame);
}

// --- Manual movement -------------------------------------------------------------------------

void CCameraPage::StartMove(CControlUI* button, uint8_t action) {
  // Pressing a second button ends the first move before the state below is overwritten; its stop
  // frame still needs the old type, camera and action.
  if (IsMoving()) StopMove();
  const zelcam::CameraTypeDesc* type = zelcam::CameraType(CurrentType());
  if (type == nullptr || button == nullptr) return;
  // The ramp begins here; MoveTick raises the speed from this value while the button stays down.
  const int speed = type->InitialSpeed();
  const Frame start = Frame::Of([&](uint8_t* cmd) {
    return zelcmd::BuildCameraMove(cmd, type->TypeCode(), uint8_t(CurrentAddress()), uint8_t(speed),
                                   action);
  });
  // The whole move, stop included, goes to the camera it started with. It is under way at
  // once: a release before the start's reply queues the stop behind the start.
  auto move = std::make_shared<MoveState>();
  // The jobs share ownership of this state, so it outlives the move and even the page. Its
  // identity also tells a late completion whether its move is still the current one.
  move_ = move;
  // Kept apart from the block, because the operator may choose another type or address before the
  // stop is sent.
  moveType_ = CurrentType();
  moveCamera_ = CurrentAddress();
  holdButton_ = button;
  action_ = action;
  speed_ = speed;
  // Set before Post, since a refusal may be reported within that call and its completion kills
  // this timer.
  button->SetTimer(kMoveTimerId, kMoveTimerMs);
  IMainFrame* link = GetMainFrame();
  QPointer<CCameraPage> self(this);
  Post(
      "session_txt_camera",
      [link, start, move] {
        const bool ok = start.SendOn(*link);
        // Set before the step and stop jobs queued behind this one run, so they see it and send
        // nothing.
        if (!ok) move->refused = true;
        return ok;
      },
      [self, move](bool ok) {
        if (ok || self == nullptr) return;
        // Refused: no stop follows (its job sees the flag), the operator is told now.
        if (self->move_ == move) {
          // Done only while this move is the current one; a newer move on the same or another
          // button keeps its timer and state.
          self->holdButton_->KillTimer(kMoveTimerId);
          self->ClearMove();
        }
        // Keeps the completion of a stop already queued from showing the same failure again.
        move->told = true;
        self->Fail();
      });
}

// Leaves moveType_ and moveCamera_ alone, because StopMove reads them after this call to build the
// stop frame. The reset drops the page's share of the state; queued jobs keep theirs.
void CCameraPage::ClearMove() {
  holdButton_ = nullptr;
  action_ = 0;
  speed_ = 0;
  move_.reset();
}

void CCameraPage::MoveTick() {
  if (!IsMoving()) return;
  const zelcam::CameraTypeDesc* type = zelcam::CameraType(moveType_);
  const int next = zelcam::RampSpeed(speed_, type->MaxSpeed());
  // A negative result means there is no higher speed to go to. Just the timer ends; the camera
  // keeps moving at the last speed until StopMove.
  if (next < 0) {
    holdButton_->KillTimer(kMoveTimerId);
    return;
  }
  speed_ = next;
  const Frame step = Frame::Of([&](uint8_t* cmd) {
    return zelcmd::BuildCameraMove(cmd, type->TypeCode(), uint8_t(moveCamera_), uint8_t(speed_),
                                   action_);
  });
  IMainFrame* link = GetMainFrame();
  QPointer<CCameraPage> self(this);
  auto move = move_;
  // After a refused start the step is skipped and counts as done, so one refusal is not reported
  // as several failures.
  Post(
      "session_txt_camera", [link, step, move] { return move->refused || step.SendOn(*link); },
      [self, move](bool ok) {
        if (ok) return;
        // Told once the button is released; a box now would steal the held button.
        move->failed = true;
        // Ends the ramp but not the move: the camera may still be running, so the stop must follow
        // on release.
        if (self && self->move_ == move) self->holdButton_->KillTimer(kMoveTimerId);
      });
}

// May be called several times for one release: by the released signal, the click, and the focus,
// leave or window events. The first call clears the state and the others return at once, so the
// stop job is posted once per move.
void CCameraPage::StopMove() {
  if (!IsMoving()) return;
  holdButton_->KillTimer(kMoveTimerId);
  // Read before ClearMove sets it to 0, as the stop frame must carry it.
  const uint8_t released = action_;
  auto move = move_;
  // Cleared first: the failure box takes the focus, which stops nothing twice.
  ClearMove();
  const zelcam::CameraTypeDesc* type = zelcam::CameraType(moveType_);
  // The stop frame names the released direction in its speed byte; its action byte is 0.
  const Frame stop = Frame::Of([&](uint8_t* cmd) {
    return zelcmd::BuildCameraMove(cmd, type->TypeCode(), uint8_t(moveCamera_), released, 0);
  });
  IMainFrame* link = GetMainFrame();
  QPointer<CCameraPage> self(this);
  Post(
      "session_txt_camera",
      [link, stop, move] {
        if (move->refused) return true;  // it never started
        // The stop is sent twice, and the second time even if the first failed, since a camera
        // that misses it would keep running. The job succeeds only if both were accepted.
        const bool first = stop.SendOn(*link);
        Pause(kStopRepeatMs);
        const bool second = stop.SendOn(*link);
        return first && second;
      },
      [self, move](bool ok) {
        // Reports at most once per move: for a failed stop, or for a step that failed earlier and
        // was held back until now.
        if (self == nullptr || move->told || (ok && !move->failed)) return;
        move->told = true;
        self->Fail();
      });
}

// Watches the move buttons and the window, and acts only during a move. Events are passed on to
// the base class, so the controls behave as usual.
bool CCameraPage::eventFilter(QObject* watched, QEvent* event) {
  if (IsMoving()) {
    const QEvent::Type t = event->type();
    // Other move buttons have this filter too; their events must not end the move of the held one.
    const bool heldButton = holdButton_ != nullptr && watched == holdButton_->GetWidget();
    if (heldButton && (t == QEvent::FocusOut || t == QEvent::Leave || t == QEvent::Hide ||
                       t == QEvent::EnabledChange)) {
      StopMove();
    } else if (watched == &window_ && (t == QEvent::WindowDeactivate || t == QEvent::Hide)) {
      StopMove();
    }
  }
  return QObject::eventFilter(watched, event);
}

// --- Presets ---------------------------------------------------------------------------------

void CCameraPage::RefreshPresetText() {
  IMainFrame* frame = GetMainFrame();
  const uint8_t* center = frame->Par().center.bytes;
  const uint8_t* record = zelcam::PresetRecord(center, SelectedUnit());
  const bool valid = zelcam::IsValidPreset(record, center, true);
  if (presetInfo_)
    presetInfo_->SetText(valid ? QString::fromStdString(zelcam::PresetText(record))
                               : window_.GetText(QStringLiteral("MtStrNull")));
  if (load_) load_->SetEnabled(valid);
  if (clear_) clear_->SetEnabled(valid);
}

// Stores the current camera's position for the selected unit, then reads the record back from the
// central unit. Only the record read back goes into the block, so the page shows what is really
// held there.
bool CCameraPage::SavePreset() {
  if (savePending_) return false;  // the last save is still on its way
  IMainFrame* frame = GetMainFrame();
  const int a = SelectedUnit();
  const zelcam::CameraTypeDesc* type = zelcam::CameraType(CurrentType());
  if (zelcam::PresetRecord(frame->Par().center.bytes, a) == nullptr) {
    Fail();  // the last chairman address has no record behind it
    return false;
  }
  const uint8_t out = frame->Par().center.U8(O::kVideoOutput);
  const uint8_t camera = uint8_t(CurrentAddress());
  const uint8_t version = Version();
  const Frame store = Frame::Of([&](uint8_t* cmd) {
    return zelcmd::BuildStorePreset(cmd, type->TypeCode(), camera, uint16_t(a), out, version);
  });
  // The records lie one after another, indexed by unit address, with the foreground's at 0: unit 3
  // is read from kPresets plus three times kPresetBytes.
  const Frame read = Frame::Of([a](uint8_t* cmd) {
    return zelcmd::BuildReadCenterBlock(cmd, uint16_t(zelcam::kPresets + zelcam::kPresetBytes * a),
                                        zelcam::kPresetBytes);
  });
  // Filled on the worker and read in the completion, which runs after the job; shared, because
  // this method may have returned by then.
  auto fresh = std::make_shared<std::array<uint8_t, zelcam::kPresetBytes>>();
  // Remembered so that the completion can tell whether the operator chose another unit in the
  // meantime.
  const int entry = units_ ? units_->GetCurSel() : -1;
  savePending_ = true;
  ShowBusy(save_, true);
  QPointer<CCameraPage> self(this);
  return Post(
      "session_txt_camera_preset",
      [frame, store, read, fresh] {
        if (!store.SendOn(*frame)) return false;
        Pause(kReadBackDelayMs);
        uint8_t reply[64] = {};
        // The save counts as done only if the reply also decodes as a block of the expected size;
        // an accepted store frame alone is not enough.
        const int got = read.len > 0 ? frame->SendChecked(read.bytes.data(), read.len, reply) : 0;
        return got > 0 && zelcmd::DecodeBlockRead(reply, got, zelproto::kCmdReadCenterBlock,
                                                  zelcam::kPresetBytes, fresh->data());
      },
      [self, frame, a, entry, fresh](bool ok) {
        // The record is the copy of what the central unit holds: kept also without the page.
        if (ok)
          if (auto* record =
                  const_cast<uint8_t*>(zelcam::PresetRecord(frame->Par().center.bytes, a)))
            std::memcpy(record, fresh->data(), fresh->size());
        if (self == nullptr) return;
        // Released on failure as well, before any message, or no further save could be started.
        self->savePending_ = false;
        self->ShowBusy(self->save_, false);
        if (!ok) {
          self->Fail();
          return;
        }
        CComboUI* units = self->units_;
        if (self->InSavingMode() && units && units->GetCount() > 0 && units->GetCurSel() == entry) {
          // On to the next unit, so the operator aims and saves one after another; not when
          // another one was chosen meanwhile.
          units->SelectItem((entry + 1) % units->GetCount());
        } else {
          self->RefreshPresetText();
        }
      });
}

// Changes nothing in the block, so only a failure needs a reaction.
bool CCameraPage::CallPreset() {
  const int a = SelectedUnit();
  return PostFrame("session_txt_camera_preset", Frame::Of([a](uint8_t* cmd) {
                     return zelcmd::BuildGotoPreset(cmd, uint16_t(a));
                   }));
}

// The local record is wiped once the central unit accepted the command; on failure it stays, so
// the preset can still be called.
bool CCameraPage::ClearPreset() {
  IMainFrame* frame = GetMainFrame();
  const int a = SelectedUnit();
  const Frame clear =
      Frame::Of([a](uint8_t* cmd) { return zelcmd::BuildClearPreset(cmd, uint16_t(a)); });
  QPointer<CCameraPage> self(this);
  return Post(
      "session_txt_camera_preset", [frame, clear] { return clear.SendOn(*frame); },
      [self, frame, a](bool ok) {
        if (ok)
          if (auto* record =
                  const_cast<uint8_t*>(zelcam::PresetRecord(frame->Par().center.bytes, a)))
            std::memset(record, 0xFF, zelcam::kPresetBytes);
        if (self == nullptr) return;
        if (ok)
          self->RefreshPresetText();
        else
          self->Fail();
      });
}

// Returns -1 if nothing was started, otherwise the worker's result, where 0 is success.
int CCameraPage::ClearAllPresets() {
  if (clearing_) return -1;  // one run at a time
  // Every preset was aimed by hand: one click must not take them all.
  if (ShowMessage(&window_, QString::fromLatin1(msgkey::kSureExec),
                  QString::fromLatin1(msgkey::kTips), MsgButtons::OkCancel,
                  MsgIcon::Question) != IDOK)
    return -1;
  clearing_ = true;
  IMainFrame* frame = GetMainFrame();
  // Starts as a failure, so a run that sets no result is not shown as a success.
  int result = 3, done = 0;
  CWaitDlg::Run(&window_, [&](CWaitDlg& dlg) {
    result = zelcam::ClearAllPresets(
        [frame](const uint8_t* f, int n) { return frame->SendChecked(f, n) > 0; },
        // The wait window's bar runs 0..100.
        [&dlg](int p) { dlg.SetProgress(p / 2); }, [&dlg] { return dlg.IsCancelled(); }, &done);
    return result;
  });
  // The worker's own result counts, also when the operator closed the window early; what the
  // central unit accepted is cleared here as well.
  uint8_t* presets = frame->Par().center.bytes;
  // done is the number of slices the central unit accepted, counted from the first. If a run ends
  // after 3, slices 0, 1 and 2 are wiped here and the later presets stay.
  for (int c = 0; c < done; ++c) {
    int offset = 0, count = 0;
    zelcam::ClearSlice(c, &offset, &count);
    std::memset(presets + offset, 0xFF, std::size_t(count));
  }
  RefreshPresetText();
  ShowExecResult(&window_, result == 0);
  clearing_ = false;
  return result;
}

// --- Preset-saving mode ----------------------------------------------------------------------

void CCameraPage::OnUnitChosen() {
  // The address is stored so that FillUnitList can select the same unit again when the list is
  // next built.
  const int a = SelectedUnit();
  GetMainFrame()->Par().center.SetU16(O::kPresetEditAddress, uint16_t(a));
  RefreshPresetText();
  // In this mode the chosen unit is also the one active at the central unit, so a new choice
  // switches it there too.
  if (InSavingMode())
    Post("session_txt_saving_mode", ActivateOnly(GetMainFrame(), a), FailUnless());
}

void CCameraPage::OnSavingModeChanged() {
  if (filling_ || savingMode_ == nullptr) return;
  const bool on = savingMode_->GetCheck();
  // A switch on its way takes no second one; so does a running sign-in or vote.
  if (switchPending_ || !window_.CAganderControlComm::CanInterrupt()) {
    // The box has already changed when this runs, so it is set back; filling_ keeps that from
    // being taken as another switch.
    filling_ = true;
    savingMode_->SetCheck(!on);
    filling_ = false;
    return;
  }
  SwitchSavingMode(on);
}

// Switches the central unit into or out of the mode as a single job. All frames are built before
// it starts, as they depend on the page's selection and the block, which may change while the job
// waits.
void CCameraPage::SwitchSavingMode(bool on) {
  IMainFrame* frame = GetMainFrame();
  // The mode's parameters: none while presets are set up, automatic tracking after it.
  std::array<uint8_t, 8> params{};
  if (!on) params[0] = 1;
  const uint8_t mode = on ? zelmode::kModeIdle : zelmode::kModeMeetingTracking;
  const Frame setMode =
      Frame::Of([&](uint8_t* cmd) { return zelcmd::BuildWorkMode(cmd, mode, params.data()); });
  const Frame allOff =
      Frame::Of([](uint8_t* cmd) { return zelcmd::BuildActivateUnit(cmd, 0, false); });
  // Empty when switching off; the job calls it only in its other branch.
  std::function<bool()> activate = on ? ActivateOnly(frame, SelectedUnit()) : nullptr;
  const Frame select = on ? SelectionFrame() : Frame{};
  // Set on the worker once the central unit took the mode, read here after the job.
  auto modeTaken = std::make_shared<std::atomic<bool>>(false);
  auto work = [frame, on, setMode, allOff, activate, select, modeTaken] {
    // The mode goes first, then the unit, then the camera, with a pause between them; a refused
    // frame ends the sequence. Switching off takes the units down before the mode changes.
    if (on) {
      if (!setMode.SendOn(*frame)) return false;
      *modeTaken = true;
      Pause(kSavingPauseMs);
      if (!activate()) return false;
      Pause(kSavingPauseMs);
      return select.SendOn(*frame);
    }
    if (!allOff.SendOn(*frame) || !setMode.SendOn(*frame)) return false;
    *modeTaken = true;
    return true;
  };
  // Set before Post, because without a session the completion that clears it runs inside that
  // call.
  switchPending_ = true;
  ShowBusy(savingMode_, true);
  QPointer<CCameraPage> self(this);
  Post("session_txt_saving_mode", work, [self, frame, mode, params, modeTaken](bool ok) {
    // The central unit is in the mode it took, also when a later frame of the switch failed:
    // the blocks and the other windows follow it.
    if (*modeTaken) {
      std::copy(params.begin(), params.end(), frame->Npar().bytes + NparOffsets::kWorkParams);
      // Read before SetWorkMode replaces it, as the message carries both modes: the old one in the
      // low byte and the new one above it. Old 3 and new 5 give 0x0503.
      const uint8_t old = CAganderControlComm::WorkMode();
      CAganderControlComm::SetWorkMode(mode);
      frame->PostToMain(UM_WORK_MODE, self ? reinterpret_cast<uintptr_t>(&self->window_) : 0,
                        intptr_t(old | (mode << 8)));
      if (self) self->window_.OnWorkModeChanged();
    }
    if (self == nullptr) return;
    self->switchPending_ = false;
    self->ShowBusy(self->savingMode_, false);
    // Told even if the mode was taken, since a later step, such as activating the unit, may have
    // failed.
    if (!ok) self->Fail();
  });
}
