/*
 * Fills the card for one seat and turns its buttons and sliders into commands for that unit.
 * ShowForSeat stores the seat information in info_, and everything after that works from it:
 * Refresh reads the live state of info_.address, while OnClick and OnValueChanged address their
 * frames to it. Commands go out through SendFrame, SetMicrophone or SetSpeakingAllowed, and the
 * captions follow through UM_UNIT_LISTS or the outcome callback. The card is hidden rather than
 * destroyed when focus or the pointer leaves it, so the same object serves the next seat.
 */
#include "meeting/CAgendarUnitCont.h"

#include <QPointer>

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QScreen>

#include "app/IMainFrame.h"
#include "comm/CameraControl.h"
#include "comm/CmdBuilder.h"
#include "comm/WindowMessages.h"
#include "data/CentralModel.h"
#include "data/MeetRecords.h"
#include "session/CSpeakingClock.h"
#include "meeting/OperatorAction.h"
#include "meeting/SeatText.h"
#include "session/CLiveSession.h"
#include "session/UnitState.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CPictureCache.h"
#include "toolkit/CSliderUI.h"

namespace {
// The position in this table is the level index used throughout: the same i selects the slider,
// its label, the column of par.audio[a][i] and the level number in the unit-setting frame.
// Reordering one table alone would send a slider's value to another level.
const char* const kSliderNames[CAgendarUnitCont::kLevels] = {"syt_sld_vol_mic", "syt_sld_vol_phone",
                                                             "syt_sld_vol_deli"};
const char* const kLevelLabelNames[CAgendarUnitCont::kLevels] = {
    "syt_lab_vol_mic", "syt_lab_vol_phone", "syt_lab_vol_deli"};
}  // namespace

ZEL_BEGIN_NOTIFY_MAP(CAgendarUnitCont, CWinImpComm)
ZEL_NOTIFY_TYPE_HANDLER("click", OnClick)
ZEL_NOTIFY_TYPE_HANDLER("valuechanged", OnValueChanged)
ZEL_END_NOTIFY_MAP()

CAgendarUnitCont::CAgendarUnitCont() : CWinImpComm(QStringLiteral("AgendarMemCont.xml")) {
  // The signal comes from the application, so this sees focus moving between any two widgets, not
  // just those inside the card.
  connect(qApp, &QApplication::focusChanged, this, &CAgendarUnitCont::OnFocusChanged);
}

// Destroyed while shown (the program closing with the popup open), the focus moves on while the
// object is only a QWidget any more: the slot must not be called then.
CAgendarUnitCont::~CAgendarUnitCont() { disconnect(qApp, nullptr, this, nullptr); }

// Prefers the main window's skin resource and falls back to the control window's own when there is
// none. The resource has to be set before Create. Returns null when the window cannot be created,
// after deleting the half-made object.
CAgendarUnitCont* CAgendarUnitCont::CreateFor(CSkinWindow* controlWindow) {
  auto* popup = new CAgendarUnitCont;
  std::shared_ptr<const CSkinResource> resource = CWinImpComm::MainResource();
  if (!resource && controlWindow) resource = controlWindow->GetResource();
  if (resource) popup->SetParentResource(resource);
  if (!popup->Create(controlWindow, QStringLiteral("AGENDARUNITCONT"), WindowKind::Popup)) {
    delete popup;
    return nullptr;
  }
  popup->hide();
  return popup;
}

QString CAgendarUnitCont::Text(const char* key) const { return GetText(QString::fromLatin1(key)); }

void CAgendarUnitCont::FindControls() {
  // Runs the lookup once, and only after the window exists; an earlier call leaves found_ false so
  // that a later one can try again. A control the skin lacks stays null for good, which is why
  // users of these pointers test them first.
  if (found_ || !IsCreated()) return;
  found_ = true;
  back_ = FindControl(QStringLiteral("agmct_ver_back"));
  photo_ = FindControl(QStringLiteral("agmct_mem_photo"));
  name_ = FindControl<CLabelUI>(QStringLiteral("agmct_mem_name"));
  post_ = FindControl<CLabelUI>(QStringLiteral("agmct_mem_post"));
  delegation_ = FindControl<CLabelUI>(QStringLiteral("agmct_mem_delegation"));
  meetName_ = FindControl<CLabelUI>(QStringLiteral("agmct_meet_name"));
  micState_ = FindControl<CLabelUI>(QStringLiteral("agmct_mic_state"));
  openClose_ = FindControl<CButtonUI>(QStringLiteral("agcmt_btn_openclose"));
  micEnDis_ = FindControl<CButtonUI>(QStringLiteral("agcmt_btn_micendis"));
  plusMinute_ = FindControl<CButtonUI>(QStringLiteral("agcmt_btn_plus_minute"));
  track_ = FindControl<CButtonUI>(QStringLiteral("agcmt_btn_track"));
  foreground_ = FindControl<CButtonUI>(QStringLiteral("agcmt_btn_forceground"));
  resign_ = FindControl<CButtonUI>(QStringLiteral("agcmt_btn_resign"));
  for (int i = 0; i < kLevels; ++i) {
    sliders_[i] = FindControl<CSliderUI>(QString::fromLatin1(kSliderNames[i]));
    levelLabels_[i] = FindControl<CLabelUI>(QString::fromLatin1(kLevelLabelNames[i]));
  }
}

void CAgendarUnitCont::Notify(TNotifyUI& msg) {
  if (msg.sType == QLatin1String("windowinit")) {
    FindControls();
    // Gives a freshly created card its default texts. Once ShowForSeat has run, the card belongs
    // to a seat and has been filled there, so it is not filled again.
    if (!shownOnce_) Refresh();
  }
  CWinImpComm::Notify(msg);
}

QString CAgendarUnitCont::PhotoName() const {
  // A photo name counts only if the cache can deliver a picture for it; a missing or unreadable
  // file falls back to the placeholder chosen by sex.
  if (!info_.photo.isEmpty() && !CPictureCache::Instance().Get(info_.photo).isNull())
    return info_.photo;
  return info_.sex != 0 ? QStringLiteral("Women.png") : QStringLiteral("Men.png");
}

// Updates just the parts that change while people speak, so it can run on every unit-list message
// without touching the sliders or member texts. A unit counts as speaking when it is present and
// in list A but not in list B.
void CAgendarUnitCont::RefreshMicCaption() {
  FindControls();
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  const int a = info_.address;
  const bool present = unitstate::IsPresent(frame->Npar(), a);
  const bool inA = unitstate::InListA(frame->Par(), a);
  const bool inB = unitstate::InListB(frame->Par(), a);
  if (openClose_) {
    // The caption names what a click does: a speaking unit offers "close".
    const bool speaking = present && inA && !inB;
    openClose_->SetText(Text(speaking ? "strClose" : "strOpen"));
  }
  if (plusMinute_) {
    // Only a speaker who runs against a limit can be given more time.
    const CSpeakingClock* clock = CSpeakingClock::Process();
    // The clock may not exist, and a limit of 0 hides the button.
    plusMinute_->SetVisible(clock != nullptr && clock->IsSpeaking(a) && clock->LimitMs(a) > 0);
  }
  if (micState_) {
    // The live state in words, so the operator reads what the button will change.
    const int state = unitstate::LiveState(frame->Par(), frame->Npar(), a);
    const char* key = "agmct_state_idle";
    QString role = QStringLiteral("muted");
    if (state == kSeatDisabled)
      key = "agmct_state_absent";
    else if (state == kSeatRequest) {
      key = "agmct_state_request";
      role = QStringLiteral("success");
    } else if (state == kSeatSpeak) {
      key = "agmct_state_speak";
      role = QStringLiteral("error");
    }
    micState_->SetText(Text(key));
    micState_->SetRole(role);
  }
}

// Empty member fields show a generic text instead of a blank. Without a main frame nothing is
// changed, since both state blocks come from it.
void CAgendarUnitCont::Refresh() {
  FindControls();
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  const _tagPar& par = frame->Par();
  const _tagNpar& npar = frame->Npar();
  const int a = info_.address;

  if (back_) {
    const QString bk = RecordQString(par.memberCardBackground);
    back_->SetBkImage(bk.isEmpty() ? QStringLiteral("MeetparBk3.png") : bk);
  }
  if (photo_) photo_->SetBkImage(PhotoName());
  if (name_) name_->SetText(info_.name.isEmpty() ? Text("strUnitName") : info_.name);
  if (post_) post_->SetText(info_.post.isEmpty() ? Text("strPost") : info_.post);
  if (delegation_)
    delegation_->SetText(info_.delegation.isEmpty() ? Text("strDelgation") : info_.delegation);
  if (meetName_)
    meetName_->SetText(
        QStringLiteral("%1:%2  ID:%3").arg(Text("strSn")).arg(info_.memberNumber).arg(a));
  RefreshMicCaption();

  const bool present = unitstate::IsPresent(npar, a);
  if (micEnDis_) {
    // The caption names what a click does: a unit that may speak offers "forbid".
    const bool allows = present && unitstate::AllowsSpeaking(par, npar, a);
    micEnDis_->SetText(Text(allows ? "strDisSpeaking" : "strEnSpeaking"));
  }

  const uint8_t model = zelmodel::ModelOf(npar);
  if (track_) track_->SetVisible(zelmodel::HasCameras(model));
  if (foreground_) foreground_->SetVisible(zelmodel::HasCameras(model));
  if (resign_) resign_->SetVisible(zelmodel::HasSignInAndVoting(model));
  // Tracking needs a valid preset stored for this unit's address, the overview button needs preset
  // 0. Without one the button stays visible but disabled.
  if (zelmodel::HasCameras(model)) {
    const uint8_t* center = par.center.bytes;
    if (track_)
      track_->SetEnabled(zelcam::IsValidPreset(zelcam::PresetRecord(center, a), center, true));
    if (foreground_)
      foreground_->SetEnabled(zelcam::IsValidPreset(zelcam::PresetRecord(center, 0), center, true));
  }

  for (int i = 0; i < kLevels; ++i) {
    // The address indexes the audio table directly, so one outside 0 to kMaxUnitAddress shows 0
    // instead of reading past it.
    const int v = a >= 0 && a <= kMaxUnitAddress ? par.audio[a][i] : 0;
    if (sliders_[i]) sliders_[i]->SetValue(v);
    if (levelLabels_[i]) levelLabels_[i]->SetText(QString::number(v));
  }
}

// Each axis flips on its own. With a client of 800x600, a point at (700, 500) and a size of
// 300x200, the bottom would be 700 and the right edge 1000, so the card goes to (400, 300). A card
// that ends exactly on the edge is not flipped.
QPoint CAgendarUnitCont::Placement(const QSize& client, const QPoint& at, const QSize& size) {
  QPoint p = at;
  if (p.y() + size.height() > client.height()) p.setY(at.y() - size.height());
  if (p.x() + size.width() > client.width()) p.setX(at.x() - size.width());
  return p;
}

void CAgendarUnitCont::ShowForSeat(int x, int y, const SeatPopupInfo& info) {
  // Must be stored before Refresh, which reads the seat from info_.
  info_ = info;
  shownOnce_ = true;
  if (IsCreated()) Refresh();

  // Uses the skin's initial size when it has one, else the size hint, and never more than the
  // primary screen offers.
  QSize size = GetInitSize().isValid() && !GetInitSize().isEmpty() ? GetInitSize() : sizeHint();
  if (QScreen* screen = QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size());

  // Reparents on the first show and whenever the seat belongs to another control window. Changing
  // the parent hides a widget, so geometry, raise and show have to come afterwards.
  QWidget* window = info_.window.data();
  // A child of the control window (it was created as that window's owned popup).
  if (window != nullptr && (parentWidget() != window || isWindow())) {
    setParent(window, Qt::Widget);
    // Lifted off the seat map, so it reads as a card above the hall.
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 6);
    shadow->setColor(QColor(15, 23, 42, 90));
    // The widget takes ownership of the effect and deletes the one set before, so repeated
    // reparenting does not pile up shadows.
    setGraphicsEffect(shadow);
  }
  const QSize client = window ? window->size() : size;
  const QPoint at = Placement(client, QPoint(x, y), size);
  setGeometry(QRect(at, size));
  raise();
  show();
  // The card must hold the focus itself; otherwise a click elsewhere might not move focus out of
  // it and OnFocusChanged would not hide it.
  setFocus(Qt::PopupFocusReason);
}

void CAgendarUnitCont::HidePopup() {
  if (isVisible()) hide();
}

void CAgendarUnitCont::OnFocusChanged(QWidget*, QWidget* now) {
  // A null widget means that no widget of the application has focus now, for example after
  // switching to another program; the card stays open then.
  if (!isVisible() || now == nullptr) return;
  if (now == this || isAncestorOf(now)) return;
  HidePopup();
}

// Moving onto one of the card's own child widgets does not count as leaving in Qt, so the sliders
// and buttons stay usable.
void CAgendarUnitCont::leaveEvent(QEvent* e) {
  CWinImpComm::leaveEvent(e);
  HidePopup();
}

bool CAgendarUnitCont::ResponseDefaultKeyEvent(int key) {
  if (key == Qt::Key_Escape) {
    HidePopup();
    return true;
  }
  return CWinImpComm::ResponseDefaultKeyEvent(key);
}

// Close only hides the card, keeping the object for the next seat, and brings the main window back
// to the front.
void CAgendarUnitCont::OnSysCommand(SysCommand cmd) {
  if (cmd == SysCommand::Close) {
    HidePopup();
    if (QWidget* main = CWorkWindow::MainWindow()) {
      main->raise();
      main->activateWindow();
    }
    return;
  }
  CWinImpComm::OnSysCommand(cmd);
}

void CAgendarUnitCont::OnClick(TNotifyUI& msg) {
  IMainFrame* frame = GetMainFrame();
  const QString& n = msg.sSenderName;
  if (n == QLatin1String("closebtn")) {
    OnSysCommand(SysCommand::Close);
    return;
  }
  if (frame == nullptr) return;
  const int a = info_.address;
  uint8_t cmd[zelproto::kMaxFrameBytes];
  if (n == QLatin1String("agcmt_btn_openclose")) {
    // Decided by the caption, not by the live state, so the click does what the button said when
    // the operator pressed it.
    const bool close = openClose_ && openClose_->GetText() == Text("strClose");
    SetMicrophone(a, !close);
  } else if (n == QLatin1String("agcmt_btn_micendis")) {
    // Here the live permission is read and inverted. Address 0 and absent units are ignored.
    if (a == 0 || !unitstate::IsPresent(frame->Npar(), a)) return;
    SetSpeakingAllowed(a, !unitstate::AllowsSpeaking(frame->Par(), frame->Npar(), a));
  } else if (n == QLatin1String("agcmt_btn_plus_minute")) {
    if (CSpeakingClock* clock = CSpeakingClock::Process()) clock->Extend(a);
  } else if (n == QLatin1String("agcmt_btn_track") || n == QLatin1String("agcmt_btn_forceground")) {
    // The preset number is the unit address for tracking and 0 for the overview: for unit 12 the
    // buttons ask for preset 12 and preset 0.
    const int len =
        zelcmd::BuildGotoPreset(cmd, uint16_t(n == QLatin1String("agcmt_btn_track") ? a : 0));
    SendFrame("session_txt_camera", cmd, len);
  }
}

bool CAgendarUnitCont::SendFrame(const char* textKey, const uint8_t* cmd, int len,
                                 std::function<void(bool)> done) {
  return SendOperatorAction(GetText(QString::fromLatin1(textKey)), cmd, len, std::move(done));
}

// With a live session the command goes through its discussion part, which takes over done. Without
// one the frame is sent directly and done runs before this returns; success then needs both a
// built frame and a positive result from SendChecked.
bool CAgendarUnitCont::SetMicrophone(int address, bool open, std::function<void(bool)> done) {
  IMainFrame* frame = GetMainFrame();
  if (CLiveSession* session = frame ? frame->Session() : nullptr)
    return session->Discussion().Microphone(address, open, std::move(done));
  uint8_t cmd[zelproto::kMaxFrameBytes];
  const int len = zelcmd::BuildOpenMic(cmd, open, uint16_t(address));
  const bool ok = frame && len > 0 && frame->SendChecked(cmd, len) > 0;
  if (done) done(ok);
  return ok;
}

bool CAgendarUnitCont::SetSpeakingAllowed(int address, bool allow, std::function<void(bool)> done) {
  IMainFrame* frame = GetMainFrame();
  CLiveSession* session = frame ? frame->Session() : nullptr;
  // Unlike the microphone, this has no direct path: without a session it fails at once, and done
  // is still told.
  if (session == nullptr) {
    if (done) done(false);
    return false;
  }
  // The outcome may arrive after the card is gone or has moved on to another seat. The guarded
  // pointer covers the first case and the address comparison the second; done runs in both.
  QPointer<CAgendarUnitCont> self(this);
  return session->Discussion().SpeakingAllowed(
      address, allow, [self, address, allow, done = std::move(done)](bool ok) {
        if (ok && self && self->micEnDis_ && address == self->info_.address)
          self->micEnDis_->SetText(self->Text(allow ? "strDisSpeaking" : "strEnSpeaking"));
        if (done) done(ok);
      });
}

void CAgendarUnitCont::OnValueChanged(TNotifyUI& msg) {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  const int a = info_.address;
  for (int i = 0; i < kLevels; ++i) {
    if (msg.sSenderName != QLatin1String(kSliderNames[i]) || sliders_[i] == nullptr) continue;
    // The level travels and is stored as a single byte, so it is limited to 0 to 255 before the
    // casts.
    const int v = std::clamp(sliders_[i]->GetValue(), 0, 255);
    uint8_t cmd[zelproto::kMaxFrameBytes];
    const int len = zelcmd::BuildUnitSetting(cmd, uint16_t(a), uint8_t(i), uint8_t(v));
    SendFrame("session_txt_volume", cmd, len);
    // The level is kept and shown whatever the central unit answered.
    if (levelLabels_[i]) levelLabels_[i]->SetText(QString::number(v));
    // Refresh reads this table, so the new level is still there when the card is next filled.
    if (a >= 0 && a <= kMaxUnitAddress) frame->Par().audio[a][i] = uint8_t(v);
  }
}

bool CAgendarUnitCont::HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message == UM_UNIT_LISTS) {
    if (isVisible()) RefreshMicCaption();
    return true;
  }
  if (message == UM_MEMBERS_CHANGED) {
    // The card follows the member table (its photo is read again by name).
    IMainFrame* frame = GetMainFrame();
    const int n = info_.memberNumber;
    // Member numbers start at 1 and index the member table directly; 0 means there is no record to
    // follow.
    if (frame && n >= 1 && n <= kMaxUnitAddress) {
      const _tagUnitMemberProp& m = frame->Par().members[n];
      // A record is in use only when its number text equals its own index: slot 7 must hold "7".
      // An empty text converts to 0 and never matches, so the fields are cleared and the card
      // falls back to its generic texts.
      const bool inUse = RecordQString(m.number).toInt() == n;
      info_.name = inUse ? RecordQString(m.name) : QString();
      info_.post = inUse ? RecordQString(m.post) : QString();
      info_.delegation = inUse ? RecordQString(m.delegation) : QString();
      info_.photo = inUse ? RecordQString(m.photo) : QString();
      info_.sex = inUse ? m.sex : 0;
      // Has to come before Refresh, which would otherwise show the cached picture when the file
      // changed under the same name.
      CPictureCache::Instance().Invalidate(info_.photo);
      if (isVisible()) Refresh();
    }
    return true;
  }
  return CWinImpComm::HandleCustomMessage(message, wParam, lParam);
}
