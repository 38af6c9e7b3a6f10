/*
 * Keeps a seat's record, seat_, in step with what its control shows. Each setter writes the record
 * and then does only the follow-up its field needs: a repaint, an announcement of the name or
 * state, a new rectangle, or nothing. Pictures also go through the shared picture cache, which is
 * asked both when one is set and when the current one is looked up.
 */
#include "meeting/CUnitMeetLayoutNoDrag.h"

#include "meeting/SeatText.h"
#include "toolkit/CPictureCache.h"

CUnitMeetLayoutNoDrag::CUnitMeetLayoutNoDrag(QWidget* parent) : CUnitMeetComm(parent) {}

// The result is an untyped pointer to this class, so the caller must cast it back to exactly this
// class.
void* CUnitMeetLayoutNoDrag::GetInterface(const QString& name) {
  if (name == QLatin1String("UnitMeetLayoutNoDrag")) return this;
  return CUnitMeetComm::GetInterface(name);
}

void CUnitMeetLayoutNoDrag::SetSeat(const _tagSeatProp& seat) { TakeSeat(seat); }

QString CUnitMeetLayoutNoDrag::CurrentPicture() const {
  // The editor always shows a picture: an unloadable one falls back to the kind's default.
  const QString own = CUnitMeetComm::CurrentPicture();
  if (!own.isEmpty() && !CPictureCache::Instance().Get(own).isNull()) return own;
  // A state outside the table takes state 0's default.
  return DefaultPicture(seat_.kind, seat_.state < kSeatStates ? seat_.state : 0);
}

void CUnitMeetLayoutNoDrag::SetStatePicture(int state, const QString& picture) {
  if (state < 0 || state >= kSeatStates) return;
  const QString def = DefaultPicture(seat_.kind, state);
  if (picture == def) return;
  const QString previous = RecordQString(seat_.states[state].picture);
  QString next = picture;
  if (next.isEmpty() || !CPictureCache::Instance().Register(next)) next = def;
  if (next == previous) return;
  // The kind's default stays cached, since other seats of the same kind can show it.
  if (!previous.isEmpty() && previous != def) CPictureCache::Instance().Invalidate(previous);
  SetRecordText(seat_.states[state].picture, next);
  if (state == seat_.state) update();
}

void CUnitMeetLayoutNoDrag::SetStateColour(int state, uint32_t windowsColour) {
  if (state < 0 || state >= kSeatStates) return;
  // The swap comes before the comparison because the record holds the swapped order.
  const uint32_t c = SwapRedBlue(windowsColour);
  if (seat_.states[state].textColour == c) return;
  seat_.states[state].textColour = c;
  if (state == seat_.state) update();
}

bool CUnitMeetLayoutNoDrag::SetAlignment(int alignment) {
  if (alignment < 0 || alignment > 2) return false;
  if (seat_.alignment != alignment) {
    seat_.alignment = alignment;
    update();
  }
  return true;
}

void CUnitMeetLayoutNoDrag::SetSeatNumber(int n) { seat_.seatNumber = uint16_t(n); }
void CUnitMeetLayoutNoDrag::SetRowNumber(int n) { seat_.rowNumber = uint16_t(n); }
void CUnitMeetLayoutNoDrag::SetLineNumber(int n) { seat_.lineNumber = uint16_t(n); }
void CUnitMeetLayoutNoDrag::SetAreaNumber(int n) { seat_.areaNumber = uint16_t(n); }
void CUnitMeetLayoutNoDrag::SetVip(bool vip) {
  if ((seat_.vip != 0) == vip) return;
  seat_.vip = vip ? 1 : 0;
  AnnounceState();
}

void CUnitMeetLayoutNoDrag::SetTitle(const QString& title) {
  SetRecordText(seat_.title, title);
  update();
  AnnounceName();
}

void CUnitMeetLayoutNoDrag::SetValueText(const QString& value) {
  SetRecordText(seat_.value, value);
  update();
  AnnounceName();
}

void CUnitMeetLayoutNoDrag::SetLabel(const QString& label) {
  SetRecordText(seat_.label, label);
  update();
  AnnounceName();
}

// Not virtual, so an override of SetAddress can store through it without calling itself. Address 0
// is accepted.
void CUnitMeetLayoutNoDrag::StoreAddress(int address) {
  if (address < 0 || address > kMaxUnitAddress) return;
  if (seat_.address == address) return;
  seat_.address = uint16_t(address);
  update();
  AnnounceName();
}

void CUnitMeetLayoutNoDrag::SetAddress(int address) { StoreAddress(address); }

QRect CUnitMeetLayoutNoDrag::SeatRect() const {
  // The record's right and bottom edges lie just outside the seat, while QRect's corners are
  // inclusive: 10, 20, 110, 70 gives corners (10, 20) and (109, 69), a size of 100 by 50.
  return QRect(QPoint(seat_.rect[0], seat_.rect[1]), QPoint(seat_.rect[2] - 1, seat_.rect[3] - 1));
}

void CUnitMeetLayoutNoDrag::SetSeatRect(const QRect& rect) {
  seat_.rect[0] = rect.left();
  seat_.rect[1] = rect.top();
  // Not rect.right(), which is one less than left plus width.
  seat_.rect[2] = rect.left() + rect.width();
  seat_.rect[3] = rect.top() + rect.height();
  seat_.fixedX = rect.left();
  seat_.fixedY = rect.top();
  ApplyRect();
}
