/*
 * Runs the camera controls of a control window: choosing a camera, moving it by held buttons,
 * keeping presets for units, and a mode for saving presets one unit after another. Init finds the
 * controls and fills them from the shared center parameter block; afterwards Notify receives the
 * window's notifications and passes them to the handlers, which update that block and send frames
 * through Send. While filling_ is set, selections and texts written by the code are not taken for
 * the operator's input. A held button leads from StartMove through timed MoveTick calls to
 * StopMove, with one move at a time.
 */
#include "meeting/CCameraPage.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include <QEvent>

#include "app/CWaitDlg.h"
#include "app/IMainFrame.h"
#include "app/ShowMessage.h"
#include "comm/CameraControl.h"
#include "comm/CmdBuilder.h"
#include "comm/CmdDecoder.h"
#include "comm/WindowMessages.h"
#include "data/MeetRecords.h"
#include "meeting/CAganderControlComm.h"
#include "meeting/WaitCursor.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CLabelUI.h"

namespace {

namespace O = CenterParOffsets;

struct MoveButton {
  const char* name;
  uint8_t action;
};
// Init hooks up the buttons listed here and Notify recognises them through MoveActionOf. An action
// must not be 0, because 0 means "not a move button" there and marks the stop frame.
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

constexpr int kMaxDelegates = 500;
constexpr int kMaxChairmen = 12;
// Delegates occupy addresses 1 to 500 and chairmen 501 to 512, so the address alone tells the two
// kinds apart.
constexpr int kFirstChairman = 501;
constexpr int kVideoDropHeight = 500;
constexpr int kAddressDropHeight = 300;
// Shown in place of a highest preset number for camera types that keep presets by position.
const QString kPositionPreset = QStringLiteral("------");
constexpr int kSettingDigits = 3;

// Blocks the calling thread, so the page takes no input during the pause.
void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

uint8_t Version() {
  IMainFrame* f = GetMainFrame();
  // 0 stands for "no information" and goes to the frame builders like any other version.
  return f && f->CenterInfo() ? f->CenterInfo()[1] : 0;
}

}  // namespace

// Just a reference is kept, so the window must outlive the page.
CCameraPage::CCameraPage(CAganderControlComm& window) : window_(window) {}

CCameraPage::~CCameraPage() = default;

// --- Unit list entries -----------------------------------------------------------------------

QString CCameraPage::UnitEntryText(int address, const QString& name) {
  // Address 7 gives "(D007)" after the name, address 503 gives "(C003)". UnitEntryAddress reads
  // exactly this form back, so the two must change together.
  const bool chairman = address >= kFirstChairman;
  return QStringLiteral("%1(%2%3)")
      .arg(name, chairman ? QStringLiteral("C") : QStringLiteral("D"))
      .arg(chairman ? address - 500 : address, 3, 10, QLatin1Char('0'));
}

int CCameraPage::UnitEntryAddress(const QString& text) {
  // The four characters before the closing parenthesis: a letter and three digits.
  const int close = text.lastIndexOf(QLatin1Char(')'));
  // Also covers a text without a parenthesis, where the position is -1. Searching from the end
  // keeps parentheses inside a name harmless.
  if (close < 4) return 0;
  const QString code = text.mid(close - 4, 4);
  bool ok = false;
  const int number = code.mid(1).toInt(&ok);
  if (!ok) return 0;
  // "C003" becomes 503 and "D007" becomes 7; anything else yields 0, which the callers treat as
  // the overview.
  if (code[0] == QLatin1Char('C')) return 500 + number;
  if (code[0] == QLatin1Char('D')) return number;
  return 0;
}

// --- Opening ---------------------------------------------------------------------------------

void CCameraPage::Init() {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  type_ = window_.FindControl<CComboUI>(QStringLiteral("MtCobDomeParDomeType"));
  address_ = window_.FindControl<CComboUI>(QStringLiteral("MtCobDomeParDomeAddr"));
  vidout_ = window_.FindControl<CComboUI>(QStringLiteral("MtCobDomeParVidout"));
  vidoutLabel_ = window_.FindControl<CLabelUI>(QStringLiteral("MtLabDomeParVidout"));
  units_ = window_.FindControl<CComboUI>(QStringLiteral("MtCobDomePreset"));
  presetInfo_ = window_.FindControl<CEditUI>(QStringLiteral("MtEdtDomePresetInfo"));
  load_ = window_.FindControl<CButtonUI>(QStringLiteral("domect_load_preset"));
  clear_ = window_.FindControl<CButtonUI>(QStringLiteral("domect_clear_preset"));
  savingMode_ = window_.FindControl<CCheckBoxUI>(QStringLiteral("btn_domecont_saving_mode"));
  advTypeCombo_ = window_.FindControl<CComboUI>(QStringLiteral("MtCobAdvParDomeType"));
  commu_ = window_.FindControl<CComboUI>(QStringLiteral("MtCobAdvParDomeCommu"));
  baud_ = window_.FindControl<CComboUI>(QStringLiteral("MtCobAdvParDomeBaud"));
  maxAddr_ = window_.FindControl<CEditUI>(QStringLiteral("MtEdtAdvParDomeMaxAddr"));
  maxPreset_ = window_.FindControl<CEditUI>(QStringLiteral("MtEdtAdvParDomeMaxPreset"));

  // Filling selects items and sets texts, which would otherwise come back through Notify as
  // choices and be sent to the central unit.
  filling_ = true;
  _tagCenterPar& c = frame->Par().center;
  _tagNpar& npar = frame->Npar();
  uint8_t mask = npar.U8(NparOffsets::kCameraTypeMask);
  // A mask of 0 names no type at all. It is replaced by 1, also in the live block, so that
  // offered_ has an entry for FillTypeCombos to fall back on.
  if (mask == 0) {
    mask = 1;
    npar.SetU8(NparOffsets::kCameraTypeMask, mask);
  }
  offered_ = zelcam::OfferedTypes(mask);
  // The type indexes the settings table, so a stored value outside the known types is reset to 0
  // before anything uses it.
  if (c.U8(O::kCameraType) >= zelcam::kTypeCount) c.SetU8(O::kCameraType, 0);

  const bool withVideo = Version() >= zelcmd::kVersionWithVideoOutput;
  if (vidout_) {
    vidout_->SetDropHeight(kVideoDropHeight);
    const int out = c.U8(O::kVideoOutput);
    // A stored output beyond the skin's entries selects nothing rather than a wrong item.
    vidout_->SelectItem(out < vidout_->GetCount() ? out : -1);
    vidout_->SetVisible(withVideo);
  }
  if (vidoutLabel_) vidoutLabel_->SetVisible(withVideo);

  FillUnitList();
  // This order matters: FillTypeCombos may correct the stored type and sets advType_, which
  // FillAdvanced and FillAddressList then rely on.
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
    if (w && w->accessibleName().isEmpty() && !w->toolTip().isEmpty())
      w->setAccessibleName(w->toolTip());
  }
  for (const MoveButton& m : kMoveButtons) {
    auto* button = window_.FindControl<CButtonUI>(QString::fromLatin1(m.name));
    if (button == nullptr) continue;
    moveButtons_.push_back(button);
    if (!button->toolTip().isEmpty()) button->setAccessibleName(button->toolTip());
    // The filter catches the ways a held button can lose its press without a release.
    button->installEventFilter(this);
    // Qt reports the release also when the pointer leaves the held button and on key release.
    connect(button, &QAbstractButton::released, this, [this, button] {
      if (holdButton_ == button) StopMove();
    });
  }
  // The window is watched too, because deactivating or hiding it must end a running move.
  window_.installEventFilter(this);
  filling_ = false;
}

// Puts the offered types into both type combos and makes sure that the stored type is one of them.
// offered_ must not be empty here.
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
    int select = -1;
    for (int t : offered_) {
      // A position in the combo is not a type number: with types 0 and 2 offered, position 1 is
      // type 2. TypeOfEntry therefore finds the type again by its name.
      combo->AddString(QString::fromStdString(zelcam::CameraType(t)->Name()));
      if (t == current) select = combo->GetCount() - 1;
    }
    combo->SelectItem(select);
  }
}

void CCameraPage::FillAddressList() {
  if (address_ == nullptr) return;
  _tagCenterPar& c = GetMainFrame()->Par().center;
  const int t = CurrentType();
  const int lowest = zelcam::CameraType(t)->LowestAddress();
  // The highest address comes from the type's settings. Raising it to at least the lowest one
  // leaves one entry even when the setting is too small.
  const int highest = std::max<int>(lowest, Settings(t)[3]);
  // The previous value is restored at the end instead of false, so a call from within Init does
  // not end Init's own filling.
  const bool was = filling_;
  filling_ = true;
  address_->RemoveAll();
  address_->SetDropHeight(kAddressDropHeight);
  for (int a = lowest; a <= highest; ++a) address_->AddString(QString::number(a));
  int stored = c.U8(O::kCameraAddress);
  // With a range of 1 to 4, a stored 3 selects item 2, while a stored 9 is replaced by 1 in the
  // block and selects item 0.
  if (stored < lowest || stored > highest) {
    stored = lowest;
    c.SetU8(O::kCameraAddress, uint8_t(stored));
  }
  address_->SelectItem(stored - lowest);
  filling_ = was;
}

// Builds the list with the overview first, then delegates, then chairmen, and selects the unit
// kept in the block.
void CCameraPage::FillUnitList() {
  if (units_ == nullptr) return;
  _tagCenterPar& c = GetMainFrame()->Par().center;
  const bool was = filling_;
  filling_ = true;
  units_->RemoveAll();
  units_->AddString(window_.GetText(QString::fromLatin1(msgkey::kForeground)));
  // The counts come from the center block and are capped, so that delegate addresses cannot run
  // into the chairman range.
  const int delegates = std::min<int>(c.U16(O::kDelegateCount), kMaxDelegates);
  const int chairmen = std::min<int>(c.U8(O::kChairmanCount), kMaxChairmen);
  for (int a = 1; a <= delegates; ++a) units_->AddString(UnitEntryText(a));
  for (int a = kFirstChairman; a < kFirstChairman + chairmen; ++a)
    units_->AddString(UnitEntryText(a));
  const int stored = c.U16(O::kPresetEditAddress);
  int select = 0;
  // Starts at 1 because entry 0 is the overview. If the stored unit is no longer listed, the
  // selection returns to the overview and the block is set to match.
  for (int i = 1; i < units_->GetCount(); ++i)
    if (UnitEntryAddress(units_->GetItemText(i)) == stored) select = i;
  if (select == 0) c.SetU16(O::kPresetEditAddress, 0);
  units_->SelectItem(select);
  filling_ = was;
  // The preset text belongs to the selected unit, so it follows once the selection is final.
  RefreshPresetText();
}

// Shows the four settings of advType_, which may differ from the type of the camera in use.
void CCameraPage::FillAdvanced() {
  const zelcam::CameraTypeDesc* type = zelcam::CameraType(advType_);
  if (type == nullptr) return;
  const uint8_t* s = Settings(advType_);
  const bool was = filling_;
  filling_ = true;
  if (commu_) {
    // A stored communication setting above 2 is shown as the type's default; the stored byte
    // itself is left alone.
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
  const int t = GetMainFrame()->Par().center.U8(O::kCameraType);
  return t < zelcam::kTypeCount ? t : 0;
}

int CCameraPage::CurrentAddress() const {
  return GetMainFrame()->Par().center.U8(O::kCameraAddress);
}

int CCameraPage::SelectedUnit() const {
  // No list, no selection and the overview entry all give 0, which is also the index of the
  // overview's preset record.
  if (units_ == nullptr || units_->GetCurSel() <= 0) return 0;
  return UnitEntryAddress(units_->GetItemText(units_->GetCurSel()));
}

bool CCameraPage::InSavingMode() const { return savingMode_ && savingMode_->GetCheck(); }

// Each type has four bytes in the center block: communication, baud, highest preset and highest
// address, so type 2 starts 8 bytes in. The pointer leads into the shared block, and writing
// through it changes the stored settings. The type must be a valid one.
uint8_t* CCameraPage::Settings(int type) {
  return GetMainFrame()->Par().center.bytes + zelcam::kTypeSettings + 4 * type;
}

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

bool CCameraPage::Send(const uint8_t* frame, int len) {
  // A length of 0 or less means that no frame was built, and nothing is sent. Success needs a
  // positive answer from SendChecked.
  return len > 0 && GetMainFrame()->SendChecked(frame, len) > 0;
}

void CCameraPage::Fail() { ShowExecResult(&window_, false); }

// Tells the central unit which camera and video output are in use, both read from the block, so
// callers must store a new choice first. If the type's lowest address is 1, camera 3 is sent as 2;
// the lower limit of 0 keeps the byte from wrapping.
bool CCameraPage::SendSelection() {
  // The camera goes as its place in the type's address range.
  const int lowest = zelcam::CameraType(CurrentType())->LowestAddress();
  const uint8_t out = GetMainFrame()->Par().center.U8(O::kVideoOutput);
  uint8_t cmd[zelproto::kMaxFrameBytes];
  return Send(cmd, zelcmd::BuildSelectCamera(cmd, uint8_t(std::max(0, CurrentAddress() - lowest)),
                                             out, Version()));
}

// --- Notifications ---------------------------------------------------------------------------

bool CCameraPage::Notify(TNotifyUI& msg) {
  // True means that the notification belonged to this page and is dealt with; false leaves it to
  // the window.
  const QString& n = msg.sSenderName;
  if (msg.sType == QLatin1String("buttondown")) {
    const uint8_t action = MoveActionOf(n);
    if (action == 0) return false;
    StartMove(msg.pSender, action);
    return true;
  }
  if (msg.sType == QLatin1String("click")) {
    // The released signal has usually ended the move already, and StopMove then does nothing.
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
    // A tick may come from a button that is no longer held. It must not speed up another move, so
    // that button's timer is stopped instead.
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
  // The notification still counts as handled while the code fills a list or when nothing is
  // selected, but no setting changes.
  if (filling_ || combo == nullptr || combo->GetCurSel() < 0) return true;
  _tagCenterPar& c = GetMainFrame()->Par().center;
  if (combo == type_) {
    OnTypeChosen(combo);
  } else if (combo == address_) {
    // The list starts at the type's lowest address: with a lowest of 1, item 2 is camera 3.
    const int lowest = zelcam::CameraType(CurrentType())->LowestAddress();
    c.SetU8(O::kCameraAddress, uint8_t(lowest + combo->GetCurSel()));
    if (!SendSelection()) Fail();
  } else if (combo == vidout_) {
    c.SetU8(O::kVideoOutput, uint8_t(combo->GetCurSel()));
    if (!SendSelection()) Fail();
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
  // The new type can have another address range, so the list is rebuilt, and a stored address
  // outside it moves to the new lowest one.
  FillAddressList();
}

void CCameraPage::OnAdvancedTypeChosen() {
  const int t = TypeOfEntry(advTypeCombo_);
  if (t < 0) return;
  // Changes which type's settings are shown and edited; the camera in use keeps its type.
  advType_ = t;
  FillAdvanced();
}

void CCameraPage::OnCommunication() {
  // The item's position is itself the setting byte. It is stored before sending and stays stored
  // when the send fails, which the operator is told.
  const uint8_t setting = uint8_t(commu_->GetCurSel());
  Settings(advType_)[0] = setting;
  uint8_t cmd[zelproto::kMaxFrameBytes];
  if (!Send(cmd, zelcmd::BuildCameraComm(cmd, zelcam::CameraType(advType_)->TypeCode(), setting)))
    Fail();
}

void CCameraPage::OnBaud() {
  // Handled like the communication setting, with the item's position as the byte, but kept in the
  // second settings byte.
  const uint8_t setting = uint8_t(baud_->GetCurSel());
  Settings(advType_)[1] = setting;
  uint8_t cmd[zelproto::kMaxFrameBytes];
  if (!Send(cmd, zelcmd::BuildCameraBaud(cmd, zelcam::CameraType(advType_)->TypeCode(), setting)))
    Fail();
}

// Takes over a typed highest address or highest preset. It runs on each text change, so typing 120
// handles 1, then 12, then 120, and each accepted number is stored and sent at once.
void CCameraPage::OnHighest(CEditUI* edit, bool address) {
  if (filling_ || edit == nullptr) return;
  const zelcam::CameraTypeDesc* type = zelcam::CameraType(advType_);
  // The field of a position type shows dashes and has no number to send.
  if (!address && type->PresetsByPosition()) return;
  bool ok = false;
  int value = edit->GetText().toInt(&ok);
  if (!ok) return;  // emptied while typing
  if (value > kMaxSetting) {
    ShowMessage(&window_, QStringLiteral("MtStrMax255"), QString(), MsgButtons::Ok, MsgIcon::Error);
    // Writing the corrected text triggers another text change, which must not enter this method
    // again. The limit is then stored and sent like a typed value.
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
  uint8_t cmd[zelproto::kMaxFrameBytes];
  const int len = address ? zelcmd::BuildCameraMaxAddress(cmd, type->TypeCode(), uint8_t(value))
                          : zelcmd::BuildCameraMaxPreset(cmd, type->TypeCode(), uint8_t(value));
  const bool sent = Send(cmd, len);
  // The address list shows the camera in use, so it is rebuilt just when the edited type is that
  // camera's type.
  if (address && advType_ == CurrentType()) FillAddressList();
  RefreshPresetText();
  if (!sent) Fail();
}

// --- Manual movement -------------------------------------------------------------------------

void CCameraPage::StartMove(CControlUI* button, uint8_t action) {
  // The earlier move gets its stop frame before the new one starts, so no camera is left running.
  if (IsMoving()) StopMove();
  const zelcam::CameraTypeDesc* type = zelcam::CameraType(CurrentType());
  if (type == nullptr || button == nullptr) return;
  uint8_t cmd[zelproto::kMaxFrameBytes];
  const int speed = type->InitialSpeed();
  // The move state is set after the first frame was accepted; a refused start leaves no timer and
  // nothing to stop.
  if (!Send(cmd, zelcmd::BuildCameraMove(cmd, type->TypeCode(), uint8_t(CurrentAddress()),
                                         uint8_t(speed), action))) {
    Fail();
    return;
  }
  // The whole move, stop included, goes to the camera it started with.
  moveType_ = CurrentType();
  moveCamera_ = CurrentAddress();
  holdButton_ = button;
  action_ = action;
  speed_ = speed;
  moveFailed_ = false;
  button->SetTimer(kMoveTimerId, kMoveTimerMs);
}

// Speeds the camera up by one step per timer tick while the button is held, using the type and
// camera remembered by StartMove.
void CCameraPage::MoveTick() {
  if (!IsMoving()) return;
  const zelcam::CameraTypeDesc* type = zelcam::CameraType(moveType_);
  const int next = zelcam::RampSpeed(speed_, type->MaxSpeed());
  // A negative result means that there is no higher speed. The timer ends, but the button stays
  // the held one and the camera keeps moving until StopMove.
  if (next < 0) {
    holdButton_->KillTimer(kMoveTimerId);
    return;
  }
  speed_ = next;
  uint8_t cmd[zelproto::kMaxFrameBytes];
  if (!Send(cmd, zelcmd::BuildCameraMove(cmd, type->TypeCode(), uint8_t(moveCamera_),
                                         uint8_t(speed_), action_))) {
    // Told once the button is released; a box now would steal the held button.
    moveFailed_ = true;
    holdButton_->KillTimer(kMoveTimerId);
  }
}

// Ends the running move. Release, click, lost focus and the next press can all lead here for the
// same move, so a call without one returns at once.
void CCameraPage::StopMove() {
  if (!IsMoving()) return;
  holdButton_->KillTimer(kMoveTimerId);
  // Saved before the state is cleared, because the stop frame and the final message still need
  // them.
  const uint8_t released = action_;
  const bool failedBefore = moveFailed_;
  // Cleared first: the failure box below takes the focus, which stops nothing twice.
  holdButton_ = nullptr;
  action_ = 0;
  speed_ = 0;
  moveFailed_ = false;
  const zelcam::CameraTypeDesc* type = zelcam::CameraType(moveType_);
  uint8_t cmd[zelproto::kMaxFrameBytes];
  // The stop frame names the released direction in its speed byte; its action byte is 0.
  const int len = zelcmd::BuildCameraMove(cmd, type->TypeCode(), uint8_t(moveCamera_), released, 0);
  // The stop goes out twice, kStopRepeatMs apart, even when the first was accepted. A failure of
  // either, or of an earlier tick, results in a single box.
  const bool first = Send(cmd, len);
  Pause(kStopRepeatMs);
  const bool second = Send(cmd, len);
  if (failedBefore || !first || !second) Fail();
}

bool CCameraPage::eventFilter(QObject* watched, QEvent* event) {
  if (IsMoving()) {
    const QEvent::Type t = event->type();
    // Events of other move buttons do not count, as they are not the one being held. The events
    // themselves are passed on in any case.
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
  // The whole center block goes along because validity is checked against it as well as the
  // record.
  const bool valid = zelcam::IsValidPreset(record, center, true);
  if (presetInfo_)
    presetInfo_->SetText(valid ? QString::fromStdString(zelcam::PresetText(record))
                               : window_.GetText(QStringLiteral("MtStrNull")));
  if (load_) load_->SetEnabled(valid);
  if (clear_) clear_->SetEnabled(valid);
}

// Has the central unit store the camera's present position for the selected unit, then reads the
// record back, so the local copy holds what was really stored.
bool CCameraPage::SavePreset() {
  IMainFrame* frame = GetMainFrame();
  const int a = SelectedUnit();
  uint8_t* record = const_cast<uint8_t*>(zelcam::PresetRecord(frame->Par().center.bytes, a));
  const zelcam::CameraTypeDesc* type = zelcam::CameraType(CurrentType());
  if (record == nullptr) {  // the last chairman address has no record behind it
    Fail();
    return false;
  }
  WaitCursor wait;
  uint8_t cmd[zelproto::kMaxFrameBytes];
  const uint8_t out = frame->Par().center.U8(O::kVideoOutput);
  if (!Send(cmd, zelcmd::BuildStorePreset(cmd, type->TypeCode(), uint8_t(CurrentAddress()),
                                          uint16_t(a), out, Version()))) {
    Fail();
    return false;
  }
  // Leaves the central unit time to store the preset before the record is read.
  Pause(kReadBackDelayMs);
  uint8_t reply[64] = {};
  // Records lie one after another by address: unit 3 starts at kPresets + 3 * kPresetBytes, and
  // the overview is record 0.
  const int len = zelcmd::BuildReadCenterBlock(
      cmd, uint16_t(zelcam::kPresets + zelcam::kPresetBytes * a), zelcam::kPresetBytes);
  const int got = len > 0 ? frame->SendChecked(cmd, len, reply) : 0;
  uint8_t fresh[zelcam::kPresetBytes];
  // The reply is decoded into a separate buffer, so a missing or malformed answer leaves the local
  // record as it was.
  if (got <= 0 || !zelcmd::DecodeBlockRead(reply, got, zelproto::kCmdReadCenterBlock,
                                           zelcam::kPresetBytes, fresh)) {
    Fail();
    return false;
  }
  std::memcpy(record, fresh, sizeof fresh);
  // Selecting the next entry leads through Notify to OnUnitChosen, which refreshes the text and
  // activates that unit. The remainder wraps the list: after the last of 10 entries, item 9, comes
  // item 0, the overview.
  if (InSavingMode() && units_ && units_->GetCount() > 0) {
    // On to the next unit, so the operator aims and saves one after another.
    units_->SelectItem((units_->GetCurSel() + 1) % units_->GetCount());
  } else {
    RefreshPresetText();
  }
  return true;
}

bool CCameraPage::CallPreset() {
  uint8_t cmd[zelproto::kMaxFrameBytes];
  if (Send(cmd, zelcmd::BuildGotoPreset(cmd, uint16_t(SelectedUnit())))) return true;
  Fail();
  return false;
}

bool CCameraPage::ClearPreset() {
  const int a = SelectedUnit();
  uint8_t cmd[zelproto::kMaxFrameBytes];
  if (!Send(cmd, zelcmd::BuildClearPreset(cmd, uint16_t(a)))) {
    Fail();
    return false;
  }
  // The local record is blanked after the central unit accepted the clearing; an address without a
  // record is skipped.
  if (auto* record =
          const_cast<uint8_t*>(zelcam::PresetRecord(GetMainFrame()->Par().center.bytes, a)))
    std::memset(record, 0xFF, zelcam::kPresetBytes);
  RefreshPresetText();
  return true;
}

// Returns -1 when nothing was started, otherwise the result of the run, where 0 means that all
// presets were cleared.
int CCameraPage::ClearAllPresets() {
  if (clearing_) return -1;  // one run at a time
  // Every preset was aimed by hand: one click must not take them all.
  if (ShowMessage(&window_, QString::fromLatin1(msgkey::kSureExec),
                  QString::fromLatin1(msgkey::kTips), MsgButtons::OkCancel,
                  MsgIcon::Question) != IDOK)
    return -1;
  clearing_ = true;
  IMainFrame* frame = GetMainFrame();
  // Starts as a failure value, so a run that ends before the worker sets a result is not reported
  // as success.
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
  // done counts the accepted slices, so a run cancelled after 5 blanks slices 0 to 4 here and
  // keeps the rest. ClearSlice gives the same byte ranges that the slices cover in the center
  // block.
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

bool CCameraPage::ActivateOnly(int address) {
  uint8_t cmd[zelproto::kMaxFrameBytes];
  // Sent first so that a unit activated earlier does not stay on beside the new one; the pause
  // separates the two frames.
  if (!Send(cmd, zelcmd::BuildActivateUnit(cmd, 0, false))) return false;
  if (address == 0) return true;
  Pause(kSavingPauseMs);
  return Send(cmd, zelcmd::BuildActivateUnit(cmd, uint16_t(address), true));
}

void CCameraPage::OnUnitChosen() {
  const int a = SelectedUnit();
  // Kept in the block so that FillUnitList can select the same unit again when the page is opened.
  GetMainFrame()->Par().center.SetU16(O::kPresetEditAddress, uint16_t(a));
  RefreshPresetText();
  if (InSavingMode()) {
    WaitCursor wait;
    if (!ActivateOnly(a)) Fail();
  }
}

void CCameraPage::OnSavingModeChanged() {
  if (filling_ || savingMode_ == nullptr) return;
  const bool on = savingMode_->GetCheck();
  // The qualified call uses the base class's check and bypasses an override in the window. If it
  // refuses, the box returns to its former state, with filling_ set so that this change is not
  // taken for another click.
  if (!window_.CAganderControlComm::CanInterrupt()) {
    filling_ = true;
    savingMode_->SetCheck(!on);
    filling_ = false;
    return;
  }
  if (!SwitchSavingMode(on)) Fail();
}

bool CCameraPage::SwitchSavingMode(bool on) {
  IMainFrame* frame = GetMainFrame();
  WaitCursor wait;
  // These eight bytes go out with the work-mode frame, so they must be set before setMode is
  // called.
  uint8_t* kept = frame->Npar().bytes + NparOffsets::kWorkParams;
  uint8_t cmd[zelproto::kMaxFrameBytes];
  // Changes the local mode once the central unit has accepted it, then informs the main window and
  // this window.
  const auto setMode = [&](uint8_t mode) {
    if (!Send(cmd, zelcmd::BuildWorkMode(cmd, mode, kept))) return false;
    const uint8_t old = CAganderControlComm::WorkMode();
    CAganderControlComm::SetWorkMode(mode);
    // The message carries the old mode in the low byte and the new one above it: from 2 to 5 gives
    // 0x0502. The old mode must therefore be read before SetWorkMode replaces it.
    frame->PostToMain(UM_WORK_MODE, reinterpret_cast<uintptr_t>(&window_),
                      intptr_t(old | (mode << 8)));
    window_.OnWorkModeChanged();
    return true;
  };
  // Entering goes step by step: idle mode, the selected unit alone active, then the chosen camera,
  // with pauses between. A refused step ends the sequence, and the steps before it stay in effect.
  if (on) {
    std::fill(kept, kept + 8, uint8_t(0));
    if (!setMode(zelmode::kModeIdle)) return false;
    Pause(kSavingPauseMs);
    if (!ActivateOnly(SelectedUnit())) return false;
    Pause(kSavingPauseMs);
    return SendSelection();
  }
  // Leaving switches the units off before the tracking mode starts, and a refusal here keeps the
  // present mode and its parameters.
  if (!Send(cmd, zelcmd::BuildActivateUnit(cmd, 0, false))) return false;
  std::fill(kept, kept + 8, uint8_t(0));
  kept[0] = 1;
  return setMode(zelmode::kModeMeetingTracking);
}
