// The live session in the whole program, with the link's worker as it runs for the operator:
// replies slowed to 60 ms, windows closed and reopened, a unit that goes silent.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "ShellHarness.h"
#include "meeting/CMeetControl.h"
#include "meeting/CUnitAgendarMem.h"
#include "program/WorkWindows.h"
#include "session/CLiveSession.h"
#include "signvote/CSigninControl.h"
#include "signvote/CVoteControl.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CLabelUI.h"
#include "tools/zel-samplehall/SampleHall.h"

namespace {

constexpr int kSlowReplyMs = 60;

std::unique_ptr<_tagSignAgendar> FixedSignIn(const char* serial, int total) {
  auto sign = std::make_unique<_tagSignAgendar>();
  sign->sn.SetUtf8(serial);
  sign->description.SetUtf8("Roll call");
  sign->state = kAgendaNotStarted;
  sign->fixedExpected = 1;
  sign->expectedTotal = uint16_t(total);
  for (int a = 1; a <= 5; ++a) sign->expected[a] = 1;
  return sign;
}

std::unique_ptr<_tagVoteAgendar> FixedVote(const char* serial, int voters) {
  auto vote = NewRecord<_tagVoteAgendar>();
  vote->sn.SetUtf8(serial);
  vote->name.SetUtf8("Budget");
  vote->voteType = kVoteResolution;
  vote->voterTotal = uint16_t(voters);
  vote->liveCounts = 1;
  vote->state = kAgendaNotStarted;
  return vote;
}

// Closes a work window as the operator's close button does (the slot is emptied).
void CloseWindow(MainFrame& f, WorkSlot slot) {
  CWinImpComm* w = f.WorkWindow(slot);
  ASSERT_NE(w, nullptr);
  w->Close(0);
  ASSERT_TRUE(
      WaitFor([&] { return f.WorkWindow(slot) == nullptr || !f.WorkWindow(slot)->isVisible(); }));
}

}  // namespace

TEST(ProgramLiveSession, TheAutomaticEndWorksUnderSlowRepliesWithASpeakingRequestInTheSameEvents) {
  ShellHarness h;
  h.script = {ShellHarness::Confirm};
  RegisterWorkWindows();
  ASSERT_TRUE(h.Start());
  MainFrame& f = *h.frame;
  ASSERT_TRUE(f.Database().Signs().Save(*FixedSignIn("S1", 3)));
  f.Par().signAutoEnd = 1;
  h.unit.Core().Faults().delayMs = kSlowReplyMs;

  f.SendNotify(f.FindControl(QStringLiteral("btn_signin_cont")), QStringLiteral("click"));
  auto* s = dynamic_cast<CSigninControl*>(f.WorkWindow(WorkSlot::SignIn));
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(WaitFor([s] { return s->SeatMap() != nullptr; }));
  ASSERT_TRUE(s->SelectItem(QStringLiteral("S1")));
  ASSERT_TRUE(s->StartSignIn(false));
  ASSERT_TRUE(WaitFor([&] { return h.unit.Core().WorkMode() == 2; }, 10000));
  // The last three entries come in one event list with a request to speak: the list is read,
  // the entries are read, and the end goes out behind them.
  h.unit.Core().Act([](EmuHall& hall) {
    for (int a = 1; a <= 3; ++a) hall.SignIn(a);
    hall.Request(7);
  });
  h.unit.Core().NotifyEvents();
  ASSERT_TRUE(WaitFor([s] { return s->Current().state == kAgendaFinished; }, 15000));
  EXPECT_EQ(s->Current().lastSigned, 3);
  EXPECT_EQ(h.unit.Core().WorkMode(), 0);
  EXPECT_FALSE(f.Session()->SignIn().EndFailed());
  EXPECT_EQ(h.Messages(f.GetText(QStringLiteral("main_txt_exec_fail"))), 0);
}

TEST(ProgramLiveSession, AVoteCountsOnWithItsWindowClosedAndTheReopenedWindowShowsIt) {
  ShellHarness h;
  h.script = {ShellHarness::Confirm};
  RegisterWorkWindows();
  ASSERT_TRUE(h.Start());
  MainFrame& f = *h.frame;
  ASSERT_TRUE(f.Database().Votes().Save(*FixedVote("V1", 4)));
  h.unit.Core().Faults().delayMs = kSlowReplyMs;

  f.SendNotify(f.FindControl(QStringLiteral("btn_agenda_cont")), QStringLiteral("click"));
  auto* v = dynamic_cast<CVoteControl*>(f.WorkWindow(WorkSlot::Vote));
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(WaitFor([v] { return v->SeatMap() != nullptr; }));
  ASSERT_TRUE(v->SelectItem(QStringLiteral("V1")));
  ASSERT_TRUE(v->StartVote());
  ASSERT_TRUE(WaitFor([&] { return h.unit.Core().WorkMode() == 4; }, 10000));
  EXPECT_TRUE(h.unit.Core().Vote(1, kEmuAgree));
  const CVoteRun& run = f.Session()->Vote();
  ASSERT_TRUE(WaitFor([&] { return run.Received() == 1; }, 10000));

  CloseWindow(f, WorkSlot::Vote);
  EXPECT_TRUE(h.unit.Core().Vote(2, kEmuOppose));
  EXPECT_TRUE(h.unit.Core().Vote(3, kEmuAgree));
  ASSERT_TRUE(WaitFor([&] { return run.Received() == 3; }, 10000));
  EXPECT_TRUE(run.ItemRuns());

  f.SendNotify(f.FindControl(QStringLiteral("btn_agenda_cont")), QStringLiteral("click"));
  v = dynamic_cast<CVoteControl*>(f.WorkWindow(WorkSlot::Vote));
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(WaitFor([v] { return v->SeatMap() != nullptr; }));
  EXPECT_EQ(RecordQString(v->Current().sn), QStringLiteral("V1"));
  EXPECT_EQ(v->FindControl<CLabelUI>(QStringLiteral("VoteLblVoted"))->GetText(),
            QStringLiteral("3"));
  EXPECT_EQ(v->FindControl<CLabelUI>(QStringLiteral("VoteLblState"))->GetText(),
            v->GetText(QStringLiteral("VoteTxtRunning")));
  EXPECT_TRUE(v->FindControl(QStringLiteral("VoteBtnEndVote"))->IsEnabled());
  EXPECT_EQ(v->CurrentSlots()[0], 2u);  // two agree
  ASSERT_TRUE(v->EndVote(true));
  ASSERT_TRUE(WaitFor([&] { return run.Item().state == kAgendaFinished; }, 10000));
  EXPECT_EQ(run.Item().lastVoted, 3);
}

TEST(ProgramLiveSession, ASeatClickedInAnOutageReturnsAtOnceAndTheNextClickIsHandled) {
  ShellHarness h;
  h.script = {ShellHarness::Confirm};
  RegisterWorkWindows();
  SampleHallOptions options;  // a hall with seats to click
  options.port = h.unit.Port();
  std::string error;
  ASSERT_TRUE(BuildSampleHall(h.frame->Database(), options, &error)) << error;
  ASSERT_TRUE(h.Start());
  MainFrame& f = *h.frame;
  ASSERT_TRUE(f.OpenWorkWindow(WorkSlot::Meet));
  auto* meet = dynamic_cast<CMeetControl*>(f.WorkWindow(WorkSlot::Meet));
  ASSERT_NE(meet, nullptr);
  ASSERT_TRUE(WaitFor([meet] { return !meet->Seats().empty(); }));
  CUnitAgendarMem* seat = meet->Seats().front();
  const int address = seat->GetAddress();
  CLiveSession& session = *f.Session();

  h.unit.Core().Faults().silent = true;
  ASSERT_TRUE(seat->PressSeat());
  // The click is on its way and the window goes on: the seat shows it, a second click on it
  // is not sent again, and another control takes its click while the first still waits.
  EXPECT_TRUE(session.UnitPending(address));
  EXPECT_TRUE(seat->AccessibleStateText().contains(f.GetText(QStringLiteral("acc_pending"))));
  EXPECT_EQ(seat->ToggleMicrophone(), 0);
  auto* fit = meet->FindControl<CCheckBoxUI>(QStringLiteral("MtChkFitHall"));
  ASSERT_NE(fit, nullptr);
  const bool was = fit->GetCheck();
  fit->SetCheck(!was);
  QCoreApplication::processEvents();
  EXPECT_EQ(meet->FitHall(), !was);
  EXPECT_TRUE(session.UnitPending(address));

  // Its attempts over, the operator is told which action failed; the seat takes clicks again.
  ASSERT_TRUE(WaitFor([&] { return !session.UnitPending(address); }, 20000));
  QString action = f.GetText(QStringLiteral("session_txt_unit_mic")).arg(address);
  EXPECT_EQ(f.FindControl(QStringLiteral("main_status"))->GetText(),
            f.GetText(QStringLiteral("session_txt_no_answer")).arg(action));
  h.unit.Core().Faults().silent = false;
}
