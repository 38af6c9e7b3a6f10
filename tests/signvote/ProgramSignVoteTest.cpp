// The whole program against the emulator on loopback UDP: the main window's "Sign-in" and
// "Voting" open the windows, the event pump and the router feed them, and the overview follows
// the running item.
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>

#include "ShellHarness.h"
#include "comm/WindowMessages.h"
#include "toolkit/CControlUI.h"
#include "program/WorkWindows.h"
#include "signvote/CSigninControl.h"
#include "signvote/CVoteControl.h"

namespace {

// Reads the control's text anew at each call, so it can be polled inside WaitFor. The name must
// exist in the main window, as the result of FindControl is used directly.
QString Card(ShellHarness& h, const char* name) {
  return h.frame->FindControl(QString::fromLatin1(name))->GetText();
}

}  // namespace

// The two halves depend on each other: the vote takes its voters from the stored result of sign-in
// S1, so the sign-in has to be finished before the vote starts.
TEST(ProgramSignVote, SignInThenVoteThroughTheMainWindow) {
  ShellHarness h;
  // One step for the one login expected. With an empty script the harness cancels the login window
  // instead.
  h.script = {ShellHarness::Confirm};
  RegisterWorkWindows();
  ASSERT_TRUE(h.Start());
  ASSERT_TRUE(h.MainShown());
  MainFrame& f = *h.frame;

  auto sign = std::make_unique<_tagSignAgendar>();
  sign->sn.SetUtf8("S1");
  sign->description.SetUtf8("Roll call");
  sign->state = kAgendaNotStarted;
  sign->fixedExpected = 1;
  // With signAutoEnd set, the third entry ends the run, although five addresses are marked below.
  sign->expectedTotal = 3;
  for (int a = 1; a <= 5; ++a)
    sign->expected[a] = 1;  // the hall has no seats: a fixed count of these
  ASSERT_TRUE(f.Database().Signs().Save(*sign));
  f.Par().signAutoEnd = 1;

  // The click goes through the main window's own notification, so its button handling opens the
  // window and fills the slot read next.
  f.SendNotify(f.FindControl(QStringLiteral("btn_signin_cont")), QStringLiteral("click"));
  auto* s = dynamic_cast<CSigninControl*>(f.WorkWindow(WorkSlot::SignIn));
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(WaitFor([s] { return s->SeatMap() != nullptr; }));
  ASSERT_TRUE(s->SelectItem(QStringLiteral("S1")));
  ASSERT_TRUE(s->StartSignIn(false));
  // StartSignIn returns before the card has changed, hence the wait. The card is compared with the
  // language text of its key, which keeps the test independent of the language in use.
  ASSERT_TRUE(WaitFor(
      [&] { return Card(h, "main_info_mode") == f.GetText(QStringLiteral("main_mode_2")); }));
  EXPECT_TRUE(WaitFor([&] { return Card(h, "main_info_meeting") == QStringLiteral("Roll call"); }));
  if (const QString dir = ShotDir(); !dir.isEmpty()) {
    f.grab().save(QDir(dir).filePath(QStringLiteral("main_signin_running.png")));
  }
  // Units 1 to 3 sign in and all three are accepted. That reaches the total of 3, so the item
  // finishes without a call of EndSignIn.
  EXPECT_EQ(h.unit.Core().SignIn(1, 3), 3);
  ASSERT_TRUE(WaitFor([s] { return s->Current().state == kAgendaFinished; }, 10000));
  EXPECT_EQ(s->Current().lastSigned, 3);
  EXPECT_TRUE(WaitFor(
      [&] { return Card(h, "main_info_mode") == f.GetText(QStringLiteral("main_mode_0")); }));

  auto vote = NewRecord<_tagVoteAgendar>();
  vote->sn.SetUtf8("V1");
  vote->name.SetUtf8("Budget");
  vote->voteType = kVoteResolution;
  vote->tickType = 1;  // the units signed in above vote
  vote->signSource.SetUtf8("S1");
  vote->liveCounts = 1;
  vote->state = kAgendaNotStarted;
  ASSERT_TRUE(f.Database().Votes().Save(*vote));
  f.Par().voteAutoEnd = 1;
  f.SendNotify(f.FindControl(QStringLiteral("btn_agenda_cont")), QStringLiteral("click"));
  auto* v = dynamic_cast<CVoteControl*>(f.WorkWindow(WorkSlot::Vote));
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(WaitFor([v] { return v->SeatMap() != nullptr; }));
  ASSERT_TRUE(v->SelectItem(QStringLiteral("V1")));
  ASSERT_TRUE(v->StartVote());  // on its way: the window goes on at once
  // The vote record was given no number of voters: the 3 comes from the units that signed in under
  // S1.
  EXPECT_TRUE(WaitFor([v] { return v->Expected() == 3; }));
  ASSERT_TRUE(WaitFor(
      [&] { return Card(h, "main_info_mode") == f.GetText(QStringLiteral("main_mode_4")); }));
  EXPECT_TRUE(h.unit.Core().Vote(1, kEmuAgree));
  EXPECT_TRUE(h.unit.Core().Vote(2, kEmuAgree));
  // Unit 4 was marked as expected in S1, but being expected is not enough to vote. Its refused key
  // must not show up in the counts below.
  EXPECT_FALSE(h.unit.Core().Vote(4, kEmuAgree));  // did not sign in
  EXPECT_TRUE(h.unit.Core().Vote(3, kEmuOppose));
  // Units 1, 2 and 3 have voted, which is all of the 3 expected, so voteAutoEnd finishes the item
  // without a call of EndVote.
  ASSERT_TRUE(WaitFor([v] { return v->Current().state == kAgendaFinished; }, 10000));
  // Two units agreed, which fills the first slot with 2, and one opposed, which puts 1 in the
  // third.
  EXPECT_EQ(v->CurrentSlots(), (voteresult::Slots{2, 0, 1, 0, 0, 0, 0, 0}));
  auto stored = NewRecord<_tagVoteAgendar>();
  ASSERT_TRUE(f.Database().Votes().Load(std::string_view("V1"), *stored));
  // finalKey is indexed by unit address: this is the key of unit 3, the one that opposed.
  EXPECT_EQ(stored->finalKey[3], 2);
  EXPECT_EQ(stored->lastVoted, 3);
}
