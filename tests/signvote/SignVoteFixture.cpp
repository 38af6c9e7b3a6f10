/*
 * Supplies the test frame that holds the real sign-in and vote windows, and the fixture that gives
 * each test a fresh frame. The windows are made on first request and kept in guarded pointers;
 * Window hands them out by slot, so messages routed by slot reach them. Entries go to the frame's
 * live session, and the destructor takes the windows down before the base frame goes.
 */
#include "SignVoteFixture.h"

#include "QtTestEnv.h"
#include "signvote/CSigninControl.h"
#include "signvote/CVoteControl.h"
#include "session/CLiveSession.h"
#include "tools/zel-samplehall/SampleHall.h"

SignVoteFrame::~SignVoteFrame() {
  for (CAganderControlComm* w : {static_cast<CAganderControlComm*>(sign_.data()),
                                 static_cast<CAganderControlComm*>(vote_.data())}) {
    // Empty when the window was never asked for or has been deleted already.
    if (!w) continue;
    w->Destroy();
    delete w;
  }
  // Lets events still queued run while the frame's base part is alive.
  Drain();
}

// Never creates a window: until Sign or Vote has been called, the slot is answered by the base
// frame.
INotifyTarget* SignVoteFrame::Window(WorkSlot slot) {
  if (slot == WorkSlot::SignIn && sign_) return sign_.data();
  if (slot == WorkSlot::Vote && vote_) return vote_.data();
  return TestMainFrame::Window(slot);
}

ISignInEntries* SignVoteFrame::SignInEntries() { return &Session()->SignIn(); }
IVoteEntries* SignVoteFrame::VoteEntries() { return &Session()->Vote(); }

// Uses EXPECT and not ASSERT because a fatal assertion can only leave a function that returns
// void. The wait means that callers get a window whose seat map is already built.
template <class W>
static W* MakeWindow(const char* title) {
  auto* w = new W;
  w->SetParentResource(CWinImpComm::MainResource());
  EXPECT_TRUE(w->Create(nullptr, QString::fromLatin1(title), WindowKind::Frame));
  w->resize(1600, 940);
  EXPECT_TRUE(WaitFor([w] { return w->SeatMap() != nullptr; }));
  Drain();
  return w;
}

CSigninControl* SignVoteFrame::Sign() {
  if (!sign_) sign_ = MakeWindow<CSigninControl>("SIGNCONTROL");
  return sign_.data();
}

CVoteControl* SignVoteFrame::Vote() {
  if (!vote_) vote_ = MakeWindow<CVoteControl>("VOTECONTROL");
  return vote_.data();
}

// Looks the key up in the current language, so the language must not change between the message
// and this check.
bool SignVoteFrame::Shown(const char* key) const {
  const QString text = GetText(QString::fromLatin1(key));
  for (const auto& c : dialogs.calls)
    if (c.kind == QLatin1String("message") && c.text == text) return true;
  return false;
}

void SignVoteTest::SetUp() { frame = std::make_unique<SignVoteFrame>(); }
void SignVoteTest::TearDown() { frame.reset(); }

std::unique_ptr<_tagSignAgendar> MakeSignItem(const char* serial,
                                              std::initializer_list<int> expected) {
  auto item = std::make_unique<_tagSignAgendar>();
  item->sn.SetUtf8(serial);
  item->seatSource.SetUtf8(samplehall::kMeetingSerial);
  item->description.SetUtf8("Morning roll call");
  item->state = kAgendaNotStarted;
  for (int a : expected) item->expected[a] = 1;
  return item;
}
