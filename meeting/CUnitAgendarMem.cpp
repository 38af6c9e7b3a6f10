/*
 * Shows one seat's live state with its blinking marks and turns clicks, key presses and accessible
 * presses into microphone commands or the unit popup. A toggle reads the unit's state from the
 * main frame and asks for the opposite, keeping no microphone state in the seat. While the session
 * has a command pending for the unit, the seat draws a ring and refuses another toggle. The unit
 * flag and the absent mark each have an on state and a blink phase, and share one timer that
 * MarksChanged starts and stops.
 */
#include "meeting/CUnitAgendarMem.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "app/IMainFrame.h"
#include "comm/CmdBuilder.h"
#include "comm/Protocol.h"
#include "meeting/CAgendarUnitCont.h"
#include "session/CSpeakingClock.h"
#include "meeting/SeatText.h"
#include "session/CLiveSession.h"
#include "session/UnitState.h"
#include "toolkit/CSkinWindow.h"
#include "toolkit/CToolkit.h"

CUnitAgendarMem::CUnitAgendarMem(QWidget* parent) : CUnitAgendarBase(parent) {}

void* CUnitAgendarMem::GetInterface(const QString& name) {
  if (name == QLatin1String("UnitAgendarMem")) return this;
  return CUnitAgendarBase::GetInterface(name);
}

void CUnitAgendarMem::MarksChanged() {
  const bool want = flag_ || absent_;
  if (want && !timerRunning_) {
    // A seat outside any window keeps the mark without a timer.
    if (GetWindow() != nullptr) {
      SetTimer(kBlinkTimerId, kBlinkMs);
      // Set only when the timer was really started, so a seat marked outside a window tries again
      // at the next change of either mark.
      timerRunning_ = true;
    }
  } else if (!want && timerRunning_) {
    KillTimer(kBlinkTimerId);
    timerRunning_ = false;
  }
  update();
  AnnounceState();
}

void CUnitAgendarMem::SetUnitFlag(bool on) {
  if (flag_ == on) return;
  flag_ = on;
  // The phase starts with the mark, so it is visible at once and not only after the first tick.
  flagPhase_ = on;
  MarksChanged();
}

void CUnitAgendarMem::SetAbsentMark(bool on) {
  if (absent_ == on) return;
  absent_ = on;
  absentPhase_ = on;
  MarksChanged();
}

void CUnitAgendarMem::ToggleBlink() {
  // The phases run independently: if the absent mark is set while the flag is in its hidden phase,
  // the two then blink in turn, one shown while the other is hidden.
  if (flag_) flagPhase_ = !flagPhase_;
  if (absent_) absentPhase_ = !absentPhase_;
  update();
}

void CUnitAgendarMem::SetMouseEnabled(bool on) {
  setAttribute(Qt::WA_TransparentForMouseEvents, !on);
}

QString CUnitAgendarMem::CurrentPicture() const {
  // In the other half of the blink the base's picture shows, so an absent seat alternates between
  // the two.
  if (absent_ && absentPhase_) return RecordQString(seat_.states[kSeatActive].picture);
  return CUnitAgendarBase::CurrentPicture();
}

SeatPopupInfo CUnitAgendarMem::PopupInfo() const {
  SeatPopupInfo info;
  info.name = RecordQString(member_.name);
  info.post = RecordQString(member_.post);
  info.delegation = RecordQString(member_.delegation);
  info.photo = RecordQString(member_.photo);
  info.address = seat_.address;
  info.sex = member_.sex;
  info.memberNumber = RecordQString(member_.number).toInt();
  info.window = GetWindow();
  return info;
}

int CUnitAgendarMem::ToggleMicrophone() {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || seat_.address == 0) return 0;
  CLiveSession* session = frame->Session();
  if (session && session->UnitPending(seat_.address)) return 0;  // one command at a time
  // Both tests must hold: a unit that is in list A but not present counts as not speaking, so the
  // click asks for open.
  const bool speaking = unitstate::IsPresent(frame->Npar(), seat_.address) &&
                        unitstate::InListA(frame->Par(), seat_.address);
  // The new state comes back through the event pump; a failure changes nothing here and is
  // said in the status line.
  if (session) {
    // A refused call ends with 0 only if nothing is pending for the unit; when a command is on its
    // way after all, the byte is returned as sent.
    if (!session->Discussion().Microphone(seat_.address, !speaking) &&
        session->UnitPending(seat_.address) == false)
      return 0;
  } else {
    uint8_t cmd[zelproto::kMaxFrameBytes];
    const int len = zelcmd::BuildOpenMic(cmd, !speaking, seat_.address);
    if (len <= 0) return 0;
    frame->SendChecked(cmd, len);
  }
  return speaking ? zelproto::kOff : zelproto::kOn;
}

bool CUnitAgendarMem::Pending() const {
  IMainFrame* frame = GetMainFrame();
  CLiveSession* session = frame ? frame->Session() : nullptr;
  return session && seat_.address != 0 && session->UnitPending(seat_.address);
}

void CUnitAgendarMem::paintEvent(QPaintEvent* e) {
  CUnitAgendarBase::paintEvent(e);
  if (!Pending()) return;
  // The command is on its way: three dots in a ring at the top right, by shape as well as by
  // colour, at the seat's size on screen.
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  // A third of the shorter side, held between 8 and 18 pixels: a 40 x 30 seat gets 10, a 90 x 90
  // seat 18 instead of 30.
  const int d = std::clamp(std::min(width(), height()) / 3, 8, 18);
  const QRectF ring(width() - d - 2, 2, d, d);
  p.setPen(QPen(CToolkit::ThemeColor(QStringLiteral("accent"), QColor(0x2F, 0x6F, 0xED)), 1.5));
  p.setBrush(QColor(255, 255, 255, 230));
  p.drawEllipse(ring);
  p.setPen(Qt::NoPen);
  p.setBrush(CToolkit::ThemeColor(QStringLiteral("accent"), QColor(0x2F, 0x6F, 0xED)));
  const qreal r = std::max(1.0, d / 10.0);
  // The dots sit a quarter of the diameter apart around the centre: for 18 pixels, 4.5 apart with
  // a radius of 1.8.
  for (int i = -1; i <= 1; ++i)
    p.drawEllipse(QPointF(ring.center().x() + i * d / 4.0, ring.center().y()), r, r);
}

bool CUnitAgendarMem::ShowPopupAt(const QPoint& seatPos) {
  IMainFrame* frame = GetMainFrame();
  auto* popup = frame ? dynamic_cast<CAgendarUnitCont*>(frame->UnitPopup()) : nullptr;
  CSkinWindow* window = GetWindow();
  if (popup == nullptr || window == nullptr) return false;
  // The popup is placed in window coordinates, so the seat's point is mapped first.
  const QPoint at = mapTo(window, seatPos) - QPoint(10, 10);
  popup->ShowForSeat(at.x(), at.y(), PopupInfo());
  return true;
}

void CUnitAgendarMem::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    // The press is accepted even when the seat is disabled or its toggle is off, so it does not go
    // on to the container.
    if (isEnabled() && micToggle_) ToggleMicrophone();
    e->accept();
    return;
  }
  CUnitAgendarBase::mousePressEvent(e);
}

// Qt's default handler would call mousePressEvent again, and a double click would then try to
// toggle the microphone twice.
void CUnitAgendarMem::mouseDoubleClickEvent(QMouseEvent* e) {
  // A double click only shows the pressed look.
  e->accept();
}

void CUnitAgendarMem::contextMenuEvent(QContextMenuEvent* e) {
  e->accept();
  if (KeyboardMenuWanted(e)) ShowPopupAt(e->pos());
}

bool CUnitAgendarMem::PressSeat() {
  if (!isEnabled() || !micToggle_) return false;
  ToggleMicrophone();
  // True means the press was taken, even if ToggleMicrophone sent nothing, for instance because a
  // command was pending.
  return true;
}

QString CUnitAgendarMem::AccessibleStateText() const {
  QString text = CUnitAgendarBase::AccessibleStateText();
  // Appends one mark with its separator, using the English words when the language has no text: an
  // absent, flagged seat reads as the base text plus ", not signed in, flagged".
  const auto add = [&](const char* key, const char* english) {
    const QString t = LangText(QString::fromLatin1(key));
    const QString sep = LangText(QStringLiteral("acc_separator"));
    text += (sep.isEmpty() ? QStringLiteral(", ") : sep) +
            (t.isEmpty() ? QString::fromUtf8(english) : t);
  };
  if (absent_) add("acc_absent", "not signed in");
  if (Pending()) add("acc_pending", "command on its way");
  if (flag_) add("acc_flagged", "flagged");
  return text;
}

void CUnitAgendarMem::keyPressEvent(QKeyEvent* e) {
  // Space toggles the microphone (in the base); Enter does nothing, as on a button of the map.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    e->accept();
    return;
  }
  CUnitAgendarBase::keyPressEvent(e);
}
