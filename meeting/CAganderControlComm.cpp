/*
 * Fills the hall map with one seat widget per placed unit and keeps the widgets in step with the
 * main frame's records, the state of the link and the view scale. FillSeatMap decides which seats
 * exist; RefreshUnitStates and RefreshUnitFlags later change only what those seats show. Hall
 * size, fitting, zoom, folded side panels and resizes all end in UpdateViewScale, which sizes and
 * centres the map and hands the scale to the seats. Messages from outside come in through
 * HandleCustomMessage. The mode and the unit records stay in the main frame and are read anew on
 * each use, and without a main frame or seatMap_ the work that needs it is skipped.
 */
#include "meeting/CAganderControlComm.h"

#include "session/CLiveSession.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <QAbstractButton>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollArea>
#include <QShortcut>
#include <QWheelEvent>

#include "app/IMainFrame.h"
#include "app/ShowMessage.h"
#include "comm/CLinkHealth.h"
#include "comm/WindowMessages.h"
#include "data/CMeetDatabase.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/OperatorAction.h"
#include "meeting/SeatText.h"
#include "session/CLiveSession.h"
#include "session/UnitState.h"
#include "toolkit/AccessibleWindow.h"
#include "toolkit/CContainerUI.h"

namespace {
// Fold buttons and the side panels they fold, with the arrow shown while the panel is shown.
struct SidePanel {
  const char* button;
  const char* panel;
  const char* shownGlyph;
  const char* foldedGlyph;
};
// The rows mirror each other: the left button points left while its panel is shown and right once
// it is folded, the right button the other way round.
constexpr SidePanel kSidePanels[] = {{"MtBtnFoldLeft", "MtPanelLeft", "\u25C0", "\u25B6"},
                                     {"MtBtnFoldRight", "MtPanelRight", "\u25B6", "\u25C0"}};
}  // namespace

ZEL_BEGIN_NOTIFY_MAP(CAganderControlComm, CWorkWindow)
ZEL_NOTIFY_TYPE_HANDLER("timer", OnTimerNotify)
ZEL_END_NOTIFY_MAP()

CAganderControlComm::CAganderControlComm(const QString& skinFile) : CWorkWindow(skinFile) {
  // A seat whose command is on its way shows it, whichever window sent it.
  IMainFrame* frame = GetMainFrame();
  // The session is looked up once, here: a window built before there is one gets no connection.
  if (CLiveSession* session = frame ? frame->Session() : nullptr)
    connect(session, &CLiveSession::UnitPendingChanged, this, [this](int address, bool) {
      // The start and the end of a pending command both just ask for a repaint. An address with no
      // seat on this map is skipped.
      if (CUnitAgendarMem* seat = SeatOf(address)) seat->update();
    });
}

// The mode is one byte in the main frame's record, shared by the windows of that frame, so it can
// change between two calls.
uint8_t CAganderControlComm::WorkMode() {
  IMainFrame* f = GetMainFrame();
  return f ? f->Npar().bytes[NparOffsets::kWorkMode] : 0;
}

// Writes the shared byte and nothing more: OnWorkModeChanged is not called from here.
void CAganderControlComm::SetWorkMode(uint8_t mode) {
  if (IMainFrame* f = GetMainFrame()) f->Npar().bytes[NparOffsets::kWorkMode] = mode;
}

bool CAganderControlComm::SendAction(const char* textKey, const uint8_t* cmd, int len,
                                     std::function<void(bool)> done) {
  return SendOperatorAction(GetText(QString::fromLatin1(textKey)), cmd, len, std::move(done));
}

void CAganderControlComm::ShowTip(const QString& key) {
  // A key without a text shows no box at all.
  if (LookupText(this, key).isEmpty()) return;
  ShowMessage(this, key, QString::fromLatin1(msgkey::kTips), MsgButtons::Ok, MsgIcon::Information);
}

// Decides from the work mode whether another action may start. Idle passes, a meeting passes once
// the operator answers Yes, and signing, voting and addressing are refused with a tip. It can open
// a message box and change the mode, so call it once per attempt and keep the result.
bool CAganderControlComm::CanInterrupt() {
  switch (WorkMode()) {
    case zelmode::kModeIdle:
      return true;
    case zelmode::kModeSignCard:
    case zelmode::kModeSignKey:
    case zelmode::kModeSignReported:
      ShowTip(QStringLiteral("strEndSignTips"));
      return false;
    case zelmode::kModeVoteCard:
    case zelmode::kModeVoteKey:
    case zelmode::kModeVoteReported:
      ShowTip(QStringLiteral("strEndVoteTips"));
      return false;
    case zelmode::kModeMeeting:
    case zelmode::kModeMeetingTracking:
    case zelmode::kModeMeetingReported:
      return ShowMessage(this, QString::fromLatin1(msgkey::kSureExec),
                         QString::fromLatin1(msgkey::kTips), MsgButtons::YesNo,
                         MsgIcon::Question) == IDYES;
    case zelmode::kModeAddressing:
      ShowTip(QStringLiteral("strEndCfgadrTips"));
      return false;
    case zelmode::kModeReset:
      // A stale mode: cleared without a word, so the next attempt proceeds.
      SetWorkMode(zelmode::kModeIdle);
      return false;
    // A mode not listed above is refused without a tip, so a new mode blocks actions until it gets
    // a case here.
    default:
      return false;
  }
}

bool CAganderControlComm::ConfirmAction() {
  return ShowMessage(this, QString::fromLatin1(msgkey::kSureExec),
                     QString::fromLatin1(msgkey::kTips), MsgButtons::OkCancel,
                     MsgIcon::Question) == IDOK;
}

void CAganderControlComm::OnTimer(TNotifyUI& msg) {
  if (msg.pSender == nullptr || msg.wParam != uintptr_t(CUnitAgendarMem::kBlinkTimerId)) return;
  // The pointer arrives as void*, so the cast holds only while GetInterface answers this name with
  // a CUnitAgendarMem pointer, not one to a base class.
  if (void* p = msg.pSender->GetInterface(QStringLiteral("UnitAgendarMem")))
    static_cast<CUnitAgendarMem*>(p)->ToggleBlink();
}

// Collects the seats from the map on each call, in container order. No list is kept beside the
// map, so none can go stale when FillSeatMap adds, removes or sorts seats.
std::vector<CUnitAgendarMem*> CAganderControlComm::Seats() const {
  std::vector<CUnitAgendarMem*> out;
  if (seatMap_ == nullptr) return out;
  const int n = seatMap_->GetCount();
  out.reserve(std::size_t(n));
  for (int i = 0; i < n; ++i) {
    CControlUI* c = seatMap_->GetItemAt(i);
    // The class name guards the static_cast: other controls may lie on the map too.
    if (c && c->GetClass() == QLatin1String("UnitAgendarMemUI"))
      out.push_back(static_cast<CUnitAgendarMem*>(c));
  }
  return out;
}

// Builds the whole seat list for one lookup. Code that needs many addresses should index the seats
// once, as FillSeatMap does.
CUnitAgendarMem* CAganderControlComm::SeatOf(int address) const {
  for (CUnitAgendarMem* s : Seats())
    if (s->GetAddress() == address) return s;
  return nullptr;
}

// Shows an agenda on the map in four steps: collect the slots to show, match them with the widgets
// already there, remove the surplus and set up the rest, then restore the order. The sign record
// serves only the absent marks and may be null.
void CAganderControlComm::FillSeatMap(const std::optional<std::u16string>& agendaSerial,
                                      const _tagSignAgendar* sign, bool force) {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || seatMap_ == nullptr) return;
  // Owns the loaded agenda until the function ends, because slots holds pointers into it.
  std::unique_ptr<_tagMeetAgendar> loaded;
  // The default agenda stands unless a named one loads: with no serial, an empty one or a failed
  // load the map shows the default.
  const _tagMeetAgendar* agenda = &frame->Par().defaultAgenda;
  if (agendaSerial && !agendaSerial->empty()) {
    loaded = NewRecord<_tagMeetAgendar>();
    if (frame->Database().Meetings().Load(std::u16string_view(*agendaSerial), *loaded))
      agenda = loaded.get();
  }

  // Seats are reused from fill to fill: a new widget (parenting, stylesheet polish, accessible
  // interface) costs far more than a seat taking another record, and a reused seat redraws only
  // when what it shows changes. The seat of the same address is taken first, so a map of the
  // same hall keeps its focus and Tab stop; other addresses take the seats left over.
  std::vector<const _tagUnitSlot*> slots;
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    const _tagUnitSlot& slot = agenda->slots[a];
    if (slot.seat.address != 0 && !slot.seat.label.Empty()) slots.push_back(&slot);
  }
  // Interpreter seats have no slot in an agenda (it has 512): the hall's, without a member.
  std::vector<_tagUnitSlot> interpreters;
  interpreters.reserve(CInterpreterSeats::kCount);  // the pointers below stay valid
  if (frame->Database().IsOpen()) {
    const CInterpreterSeats& seats = frame->Database().InterpreterSeats();
    for (int a = kFirstInterpreterAddress; a <= kLastInterpreterAddress; ++a) {
      const _tagSeatProp& seat = seats.Seat(a);
      // A record that does not carry its own address, or has no label, is not a placed seat.
      if (seat.address != a || seat.label.Empty()) continue;
      interpreters.emplace_back();
      ClearRecord(interpreters.back().member);
      interpreters.back().seat = seat;
      slots.push_back(&interpreters.back());
    }
  }
  // Example: the map shows 1, 2, 3 and the agenda needs 2, 3, 4. Seats 2 and 3 keep their
  // addresses, seat 1 becomes spare and takes over 4, and nothing is created or removed.
  const std::vector<CUnitAgendarMem*> before = Seats();
  std::unordered_map<int, CUnitAgendarMem*> byAddress;
  std::vector<CUnitAgendarMem*> spare;
  for (CUnitAgendarMem* seat : before)
    if (!byAddress.emplace(seat->GetAddress(), seat).second) spare.push_back(seat);
  std::vector<CUnitAgendarMem*> seats(slots.size(), nullptr);
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (auto it = byAddress.find(slots[i]->seat.address); it != byAddress.end()) {
      seats[i] = it->second;
      // A claimed seat leaves the index, so two slots with one address cannot share a widget, and
      // what remains afterwards is exactly the unclaimed seats.
      byAddress.erase(it);
    }
  for (const auto& [address, seat] : byAddress) spare.push_back(seat);
  std::size_t created = 0;
  for (CUnitAgendarMem*& seat : seats) {
    if (seat != nullptr) continue;
    if (!spare.empty()) {
      seat = spare.back();
      spare.pop_back();
    } else {
      // The entry stays null, which tells the set-up loop below to create the widget.
      ++created;
    }
  }

  // Seats that come or go change the map as a whole: one repaint instead of one per seat.
  QWidget* content = seatMap_->ContentWidget();
  const bool structural = created > 0 || !spare.empty();
  // There must be no return between here and the matching setUpdatesEnabled(true), or the map
  // would stop repainting.
  if (structural) content->setUpdatesEnabled(false);
  for (CUnitAgendarMem* seat : spare) seatMap_->Remove(seat, true);
  const _tagPar& par = frame->Par();
  const _tagNpar& npar = frame->Npar();
  // While signing is still running, everyone who has not signed yet would look absent, so marks
  // wait for the finished state unless force asks for them.
  const bool marks = sign != nullptr && (force || sign->state == kAgendaFinished);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const _tagUnitSlot& slot = *slots[i];
    const bool isNew = seats[i] == nullptr;
    // A new seat is set up before it joins the map, so the map lays out once per seat.
    if (isNew) seats[i] = new CUnitAgendarMem(content);
    CUnitAgendarMem* seat = seats[i];
    // Bits 2 and 3 come from the seat's caption flags; bit 0 is set for a seat without a member
    // name, bit 1 for one with a name. Caption flags 0x0D give 0x0C, then 0x0E with a name or 0x0D
    // without.
    const int flags = (slot.seat.captionFlags & 0x0C) | (slot.member.name.Empty() ? 1 : 2);
    const int address = slot.seat.address;
    const bool present = unitstate::IsPresent(npar, address);
    seat->SetViewScale(viewScale_);
    // A unit that is not present is shown disabled, and LiveState is not asked about it.
    seat->SetSlot(slot, flags, present ? unitstate::LiveState(par, npar, address) : kSeatDisabled);
    if (isNew) seatMap_->Add(seat);
    seat->SetUnitFlag(present && frame->UnitFlag(address) != 0);
    // The range test must come before the array reads: interpreter addresses start at 513, above
    // the 512 that an agenda has slots for.
    seat->SetAbsentMark(marks && address <= kMaxUnitAddress && sign->expected[address] != 0 &&
                        sign->finalSigned[address] == 0);
  }
  // The map keeps the agenda's order (reused seats may have come from other places).
  if (const std::vector<CUnitAgendarMem*> inMap = Seats(); inMap != seats) {
    std::unordered_map<const CControlUI*, std::size_t> rank;
    for (std::size_t i = 0; i < seats.size(); ++i) rank.emplace(seats[i], i);
    // Controls that are not seats rank 0 and the first seat ranks 0 + 1 = 1, so those controls
    // come before the seats.
    const auto rankOf = [&rank](const CControlUI* c) {
      const auto it = rank.find(c);
      return it == rank.end() ? std::size_t(0) : it->second + 1;
    };
    seatMap_->SortItems([&](CControlUI* a, CControlUI* b) { return rankOf(a) < rankOf(b); });
  }
  if (structural) content->setUpdatesEnabled(true);
  // One seat of the new map joins the Tab chain, at the map's place in the window.
  CUnitMeetComm::EnsureTabStop(content);
  accessible::OrderTabs(*this);
  // Called last, when Seats() already gives the new map in its final order.
  SeatStatesChanged();
}

// Loads the sign record into the window's buffer and then fills the map without it, so the seats
// come up with no absent marks. A window without a SignBuffer() still gets its map.
void CAganderControlComm::LoadSignAndFill(const std::optional<std::u16string>& agendaSerial,
                                          const std::optional<std::u16string>& signSerial) {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  if (signSerial && !signSerial->empty())
    if (_tagSignAgendar* buffer = SignBuffer())
      frame->Database().Signs().Load(std::u16string_view(*signSerial), *buffer);
  FillSeatMap(agendaSerial, nullptr, false);
}

// Works on the container named by the caller, which need not be seatMap_. Seats of units that are
// not present keep the flag they had.
void CAganderControlComm::RefreshUnitFlags(const QString& containerName) {
  IMainFrame* frame = GetMainFrame();
  auto* container = FindControl<CContainerUI>(containerName);
  if (frame == nullptr || container == nullptr) return;
  for (int i = 0; i < container->GetCount(); ++i) {
    CControlUI* c = container->GetItemAt(i);
    if (!c || c->GetClass() != QLatin1String("UnitAgendarMemUI")) continue;
    auto* seat = static_cast<CUnitAgendarMem*>(c);
    if (unitstate::IsPresent(frame->Npar(), seat->GetAddress()))
      seat->SetUnitFlag(frame->UnitFlag(seat->GetAddress()) != 0);
  }
}

// Also the last part of a link change: with linkLost_ set it puts each seat to state 0 and marks
// the state unknown, and once the link is back it restores the states from the records.
void CAganderControlComm::RefreshUnitStates() {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  // A lost link knows nothing of the hall: no stale speaking or requesting is shown.
  for (CUnitAgendarMem* seat : Seats()) {
    seat->SetState(
        linkLost_ ? 0 : unitstate::LiveState(frame->Par(), frame->Npar(), seat->GetAddress()));
    seat->SetStateKnown(!linkLost_);
  }
  SeatStatesChanged();
}

void CAganderControlComm::SetLinkLost(bool lost) {
  // A repeated report must stop here: a second loss would put another notice on the window and
  // lose the pointer to the first.
  if (lost == linkLost_) return;
  // Set before RefreshUnitStates runs below, which reads it.
  linkLost_ = lost;
  for (const QString& name : LinkControlNames())
    if (CControlUI* c = FindControl(name)) c->SetEnabled(!lost);
  if (seatMap_ != nullptr) {
    if (lost) {
      // The widget takes ownership of the effect, and setting a null effect later deletes it.
      auto* dim = new QGraphicsOpacityEffect(seatMap_);
      dim->setOpacity(0.4);
      seatMap_->setGraphicsEffect(dim);
      // The notice is a child of the map's parent, not of the map: inside the map it would be
      // dimmed along with the seats.
      auto* notice =
          new QLabel(GetText(QStringLiteral("main_txt_hall_unknown")), seatMap_->parentWidget());
      notice->setObjectName(QStringLiteral("hall_unknown_notice"));
      notice->setProperty("zelRole", QStringLiteral("error"));
      notice->setAccessibleName(notice->text());
      notice->setStyleSheet(
          QStringLiteral("background: #FDECEC; border: 1px solid #D64545; padding: 6px 10px;"));
      notice->adjustSize();
      notice->move(seatMap_->geometry().topLeft() + QPoint(12, 12));
      notice->show();
      notice->raise();
      lostNotice_ = notice;
    } else {
      seatMap_->setGraphicsEffect(nullptr);
      delete lostNotice_;
      lostNotice_ = nullptr;
    }
  }
  RefreshUnitStates();
  LinkLostChanged(lost);
}

void CAganderControlComm::ApplyHallLook() {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || seatMap_ == nullptr) return;
  const _tagPar& par = frame->Par();
  const QString background = RecordQString(par.hallBackground);
  // Without a configured picture the map keeps the background it has.
  if (!background.isEmpty()) seatMap_->SetBkImage(background);
  SetHallSize(par.hallWidth, par.hallHeight);
  BindViewControls();
}

void CAganderControlComm::BindViewControls() {
  // ApplyHallLook can run again. Binding twice would make one click zoom two steps, and Qt treats
  // two equal shortcuts in one window as ambiguous and triggers neither normally.
  if (viewControlsBound_) return;
  viewControlsBound_ = true;
  const auto shortcut = [this](const QKeySequence& keys, auto slot) {
    auto* s = new QShortcut(keys, this, slot);
    s->setContext(Qt::WindowShortcut);
  };
  shortcut(QKeySequence::ZoomIn, [this] { ZoomIn(); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { ZoomIn(); });  // "+" unshifted
  shortcut(QKeySequence::ZoomOut, [this] { ZoomOut(); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { SetZoom(1.0); });
  if (auto* b = dynamic_cast<QAbstractButton*>(FindControl(QStringLiteral("MtBtnZoomIn"))))
    connect(b, &QAbstractButton::clicked, this, [this] { ZoomIn(); });
  if (auto* b = dynamic_cast<QAbstractButton*>(FindControl(QStringLiteral("MtBtnZoomOut"))))
    connect(b, &QAbstractButton::clicked, this, [this] { ZoomOut(); });
  for (const SidePanel& side : kSidePanels) {
    auto* b = dynamic_cast<QAbstractButton*>(FindControl(QLatin1String(side.button)));
    // A fold button whose panel is not in the skin stays unconnected.
    if (b == nullptr || FindControl(QLatin1String(side.panel)) == nullptr) continue;
    b->setText(QString::fromUtf8(side.shownGlyph));
    // The table row is copied into the handler and the panel is looked up on each click, so no
    // pointer to the panel is kept.
    connect(b, &QAbstractButton::clicked, this, [this, side] {
      const CControlUI* panel = FindControl(QLatin1String(side.panel));
      SetSidePanelShown(QLatin1String(side.panel), panel && !panel->IsVisible());
    });
  }
}

// Folds or unfolds a panel and turns the arrow of its button. A panel that is not in kSidePanels
// is shown or hidden without any arrow to change.
void CAganderControlComm::SetSidePanelShown(const QString& panelName, bool shown) {
  CControlUI* panel = FindControl(panelName);
  if (panel == nullptr) return;
  panel->SetVisible(shown);
  for (const SidePanel& side : kSidePanels)
    if (panelName == QLatin1String(side.panel))
      if (CControlUI* b = FindControl(QLatin1String(side.button)))
        b->SetText(QString::fromUtf8(shown ? side.shownGlyph : side.foldedGlyph));
  UpdateViewScale();  // the room changed (also done on the viewport's resize)
}

void CAganderControlComm::SetZoom(double zoom) {
  zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  // For example 0.996 is 0.004 away from 1 and becomes exactly 1.
  if (std::abs(zoom - 1.0) < 0.01) zoom = 1.0;  // steps back to 1 land on 1
  // At a limit the clamp gives the same value again, so further steps end here without a new
  // layout.
  if (zoom == zoom_) return;
  zoom_ = zoom;
  UpdateViewScale();
}

// Negative sizes become 0, and a side of 0 switches fitting off in UpdateViewScale. The scroll
// area is looked up on each call, and the event filters move only when it is another one than
// before.
void CAganderControlComm::SetHallSize(int width, int height) {
  hallWidth_ = std::max(0, width);
  hallHeight_ = std::max(0, height);
  if (QWidget* viewport = SeatMapViewport(); viewport != watchedViewport_) {
    if (watchedViewport_) watchedViewport_->removeEventFilter(this);
    if (watchedWheel_) watchedWheel_->removeEventFilter(this);
    watchedViewport_ = viewport;
    // The map's own widget sees the wheel over seats and free floor alike.
    watchedWheel_ = viewport && seatMap_ ? seatMap_->ContentWidget() : nullptr;
    if (viewport) viewport->installEventFilter(this);
    if (watchedWheel_) watchedWheel_->installEventFilter(this);
  }
  UpdateViewScale();
}

// The zoom is kept: it multiplies the fitted scale as it does the plain one.
void CAganderControlComm::SetFitHall(bool fit) {
  fitHall_ = fit;
  UpdateViewScale();
}

// Climbs from the map to the nearest scroll area and returns the area itself, not its inner
// viewport widget, so scroll bars that come and go do not change the measured size. Null when the
// map is in no scroll area.
QWidget* CAganderControlComm::SeatMapViewport() const {
  for (QWidget* w = seatMap_ ? seatMap_->GetWidget()->parentWidget() : nullptr; w;
       w = w->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(w)) return area;
  return nullptr;
}

// Works out the scale from the room, the hall size and the zoom, then applies it to the map and
// the seats. Without a scroll area the room counts as 0 by 0: nothing is fitted or centred and
// only the zoom applies.
void CAganderControlComm::UpdateViewScale() {
  if (seatMap_ == nullptr) return;
  double scale = 1.0;
  int roomW = 0, roomH = 0;
  QWidget* viewport = SeatMapViewport();
  if (viewport) {
    // The room inside the scroll area, less the insets of the container that holds the map.
    QMargins inset;
    if (auto* holder = dynamic_cast<CContainerUI*>(viewport->parentWidget()))
      inset = holder->GetInset();
    roomW = viewport->width() - inset.left() - inset.right();
    roomH = viewport->height() - inset.top() - inset.bottom();
  }
  // Fitted, the hall fills the room in its narrower direction, larger than its own size too.
  if (fitHall_ && roomW > 0 && roomH > 0 && hallWidth_ > 0 && hallHeight_ > 0)
    scale = std::clamp(std::min(double(roomW) / hallWidth_, double(roomH) / hallHeight_),
                       kMinViewScale, kMaxViewScale);
  // Example, within the limits: a hall of 1000 x 500 in a room of 1200 x 800 fits at min(1.2, 1.6)
  // = 1.2. At zoom 1 the map is 1200 x 600 with 100 pixels above it; at zoom 1.5 the scale is 1.8
  // and the map is 1800 x 900, larger than the room.
  scale = std::clamp(scale * zoom_, kMinViewScale * kMinZoom, kMaxViewScale * kMaxZoom);
  // Kept for seats created later: FillSeatMap gives it to each seat before the seat joins the map.
  viewScale_ = scale;
  const int mapW = int(std::lround(hallWidth_ * scale));
  const int mapH = int(std::lround(hallHeight_ * scale));
  seatMap_->SetFixedWidth(mapW);
  seatMap_->SetFixedHeight(mapH);
  // A hall smaller than the room sits in the middle of it.
  const QMargins padding = seatMap_->GetPadding();
  // A map larger than the room starts at the edge; a negative margin would push its left or top
  // part out of reach.
  const int left = std::max(0, (roomW - mapW) / 2);
  const int top = std::max(0, (roomH - mapH) / 2);
  if (padding.left() != left || padding.top() != top)
    seatMap_->SetPadding(QMargins(left, top, padding.right(), padding.bottom()));
  for (CUnitAgendarMem* seat : Seats()) seat->SetViewScale(scale);
}

bool CAganderControlComm::eventFilter(QObject* watched, QEvent* event) {
  // The resize is only observed and still goes on to the base class.
  if (watched == watchedViewport_ && event->type() == QEvent::Resize)
    UpdateViewScale();  // zoom and centring
  if (watched == watchedWheel_ && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->modifiers() & Qt::ControlModifier) {
      // Only the direction counts: each wheel event is one step, however far it turned. A purely
      // sideways turn has dy 0 and zooms nothing, but is still consumed.
      if (const int dy = wheel->angleDelta().y(); dy != 0) dy > 0 ? ZoomIn() : ZoomOut();
      return true;  // no scrolling while zooming
    }
  }
  return CWorkWindow::eventFilter(watched, event);
}

// Asks for a file name and copies it into the caller's buffer. False means a cancelled dialog, a
// path that is too long or an unusable buffer; unless the buffer was unusable, it then holds only
// zeros.
bool CAganderControlComm::ChooseSaveFile(const QString& filter, char16_t* buffer, int bufferChars) {
  if (buffer == nullptr || bufferChars <= 0) return false;
  // The zeros also end the string: the copy below writes none. A buffer of 260 therefore takes at
  // most 259 UTF-16 units.
  std::fill(buffer, buffer + bufferChars, char16_t(0));
  const QString path = ShowSaveFileDialog(this, QString::fromLatin1(msgkey::kSave), filter);
  // A path cut to the buffer would name another file than the one chosen (and confirmed for
  // overwriting): a path that does not fit is not taken.
  if (path.isEmpty() || path.size() >= bufferChars) return false;
  std::copy(path.utf16(), path.utf16() + path.size(), buffer);
  return true;
}

bool CAganderControlComm::HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case UM_HALL_SIZE:
      // The width travels in lParam and the height in wParam.
      if (seatMap_ != nullptr) SetHallSize(int(lParam), int(wParam));
      return true;
    // The name is read through the pointer during this call, so the sender must keep its string
    // alive until the message has been handled.
    case UM_HALL_BACKGROUND:
      // lParam: the picture's name (a QString of the sender).
      if (seatMap_ != nullptr && lParam != 0)
        seatMap_->SetBkImage(*reinterpret_cast<const QString*>(lParam));
      return true;
    case UM_RELOAD_MEETING:
      ReloadMeeting(0);
      return true;
    case UM_WORK_MODE:
      OnWorkModeChanged();
      return true;
    case UM_LINK_STATE:
      // Any state other than Lost brings the controls and the seats back.
      SetLinkLost(LinkState(wParam) == LinkState::Lost);
      return true;
    default:
      return CWorkWindow::HandleCustomMessage(message, wParam, lParam);
  }
}
