/*
 * Gives each test an emptied parameter block and builds the hall window on demand. Records written
 * with Store() must be in place before the first call to Hall(), Page() or Container(), because
 * that call creates the window. Destroy() may run in the middle of a test, and the next accessor
 * then builds a fresh window.
 */
#include "HallFixture.h"

#include "QtTestEnv.h"
#include "app/CWinImpComm.h"
#include "data/RecordDefaults.h"
#include "hall/HallControls.h"
#include "meeting/SeatText.h"

void HallTest::SetUp() {
  MeetingTest::SetUp();
  RegisterHallControls();
  _tagPar& par = frame->Par();
  for (int a = 0; a <= kMaxUnitAddress; ++a) ClearRecord(par.seats[a]);
  par.hallWidth = 800;
  par.hallHeight = 600;
  par.hallBackground.Clear();
}

void HallTest::Destroy() {
  // The QPointer turns null once the window is deleted, so a second call does nothing here and
  // Hall() knows to create a new window.
  if (hall_) {
    hall_->Destroy();
    delete hall_.data();
  }
  Drain();
}

void HallTest::TearDown() {
  Destroy();
  MeetingTest::TearDown();
}

CPremeetHall* HallTest::Hall() {
  if (hall_) return hall_.data();
  auto* w = new CPremeetHall;
  w->SetParentResource(CWinImpComm::MainResource());
  EXPECT_TRUE(w->Create(nullptr, QStringLiteral("PREMEETHALL"), WindowKind::Frame));
  w->resize(1440, 860);
  w->show();
  hall_ = w;
  EXPECT_TRUE(WaitFor([w] { return w->Page1().Container() != nullptr; }));
  Drain();
  return w;
}

CUnitMeetLayoutCanDrag* HallTest::Add(const QRect& r, int kind) {
  CPremeetHallContainerUI* c = Container();
  CUnitMeetLayoutCanDrag* s =
      Page().AddSeat(kind, c->NextSeatNumber(), c->NextFreeAddress(kind), 1, r);
  Page().Commit(QStringLiteral("add"));
  return s;
}

void HallTest::Store(int address, const QRect& r, const QString& label) {
  // Address 0 goes into slot 5 with its address field left at 0, which gives a used slot without
  // an address.
  _tagSeatProp& s = frame->Par().seats[address == 0 ? 5 : address];
  InitNewSeat(s, 0);
  s.address = uint16_t(address);
  SetRecordText(s.label, label);
  s.rect[0] = r.left();
  s.rect[1] = r.top();
  // QRect::right() would be one less: a rectangle at 10 with width 60 is stored as 10 to 70, not
  // 69.
  s.rect[2] = r.left() + r.width();
  s.rect[3] = r.top() + r.height();
}
