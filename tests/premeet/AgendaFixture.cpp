/*
 * Sets up a frame with its own database for the agenda window tests and drives the window through
 * its notifications. The constructor prepares skin, database and model, and the window is made
 * only on the first call of Window(). Tests therefore set parameters, seats and records before
 * that call when the window has to start with them.
 */
#include "AgendaFixture.h"

#include <QDir>

#include "QtTestEnv.h"
#include "data/HallSnapshot.h"
#include "app/CWinImpComm.h"
#include "premeet/CPreMtFrmPageComm.h"
#include "premeet/CPremeetFrame.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CSkinResource.h"
#include "toolkit/CToolkit.h"
#include "toolkit/TNotifyUI.h"

AgendaFrame::AgendaFrame() {
  skin = LoadMainSkin();
  EXPECT_TRUE(skin);
  EXPECT_TRUE(OpenFreshDatabase());
  replyOk = false;  // no central unit
  info[1] = 20;
  db.Npar().SetU8(NparOffsets::kModel, 2);  // a model with sign-in and voting
  // The opener is replaced by one that reports success and opens nothing.
  CPremeetFrame::SetOpener([](const QString&) { return true; });
}

AgendaFrame::~AgendaFrame() {
  if (window_) {
    window_->Destroy();
    delete window_.data();
  }
  // Pending events run here, while the database and the other members still exist.
  Drain();
}

QString AgendaFrame::Text(const char* key) const {
  return window_ ? window_->GetText(QString::fromLatin1(key)) : GetText(QString::fromLatin1(key));
}

CPremeetFrame* AgendaFrame::Window() {
  if (window_) return window_.data();
  auto* w = new CPremeetFrame;
  w->SetParentResource(skin);
  EXPECT_TRUE(w->Create(nullptr, QStringLiteral("PREMEET"), WindowKind::Frame));
  w->resize(1360, 860);
  window_ = w;
  // Create can return before the window is initialised, so callers get it only once it is ready.
  EXPECT_TRUE(WaitFor([w] { return w->IsInitialized(); }));
  Drain();
  return w;
}

void AgendaFrame::PlaceSeats(int n) {
  for (int a = 1; a <= n; ++a) {
    _tagSeatProp& seat = Par().seats[a];
    ClearRecord(seat);
    seat.address = uint16_t(a);
    seat.label.Set(QString::number(a).toStdU16String());
    // The bit is added and the others stay. Seat 3 sets it in byte 10.
    Par().center.bytes[7 + a] |= 2;
    Npar().bytes[NparOffsets::kUnitFlags + a] |= 2;
    // Each unit has two state bytes; unit 3 uses offsets 6 and 7.
    Npar().bytes[NparOffsets::kUnitState + 2 * a] = 1;  // present
    Npar().bytes[NparOffsets::kUnitState + 2 * a + 1] = 1;
  }
}

void AgendaFrame::PutMeeting(const char* sn, const char* name, int state) {
  auto m = NewRecord<_tagMeetAgendar>();
  m->sn.SetUtf8(sn);
  m->name.SetUtf8(name);
  m->state = state;
  // The hall is copied as it is now, so PlaceSeats has to come first.
  SnapshotHall(Par(), *m);
  EXPECT_TRUE(db.Meetings().Save(*m));
}

void AgendaTest::SetUp() { frame = std::make_unique<AgendaFrame>(); }
void AgendaTest::TearDown() { frame.reset(); }

void ClickButton(CPremeetFrame& w, const char* name) {
  CControlUI* c = w.FindControl(QString::fromLatin1(name));
  ASSERT_NE(c, nullptr) << name;
  TNotifyUI msg;
  msg.sType = QStringLiteral("click");
  // The message goes straight to Notify, so the button's enabled state is not asked here.
  msg.pSender = c;
  msg.sSenderName = QString::fromLatin1(name);
  w.Notify(msg);
}

void TypeInto(CPremeetFrame& w, const char* name, const QString& text) {
  auto* e = w.FindControl<CEditUI>(QString::fromLatin1(name));
  ASSERT_NE(e, nullptr) << name;
  e->setText(text);
  e->textEdited(text);  // as the operator types
}

bool IsEnabled(CPremeetFrame& w, const char* name) {
  CControlUI* c = w.FindControl(QString::fromLatin1(name));
  // A name that is not found counts as not enabled.
  return c && c->IsEnabled();
}
