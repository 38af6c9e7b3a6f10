// The whole program against the emulator on loopback UDP: an operator prepares a meeting in the
// agenda window (information, two meetings, three projection items of which one plays at
// start, a sign-in item, a resolution and an election), prints the notice, and the sign-in and
// vote windows run the items that were prepared.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>

#include "ShellHarness.h"
#include "app/controls/CListExUI.h"
#include "app/controls/CListTextElementExUI.h"
#include "comm/WindowMessages.h"
#include "data/HallSnapshot.h"
#include "premeet/CPreMtFrmPage1.h"
#include "premeet/CPreMtFrmPage3.h"
#include "premeet/CPreMtFrmPage4.h"
#include "premeet/CPreMtFrmPage5.h"
#include "premeet/CPreMtMemberTable.h"
#include "premeet/CPremeetFrame.h"
#include "program/WorkWindows.h"
#include "signvote/CSigninControl.h"
#include "signvote/CVoteControl.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/TNotifyUI.h"

namespace {
// Hands the window a click notification directly, without touching the widget, so a check box
// would not change its state this way; Press is for those. A failed ASSERT here leaves only the
// helper, and the test goes on.
void Click(CSkinWindow& w, const char* name) {
  CControlUI* c = w.FindControl(QString::fromLatin1(name));
  ASSERT_NE(c, nullptr) << name;
  TNotifyUI msg;
  msg.sType = QStringLiteral("click");
  msg.pSender = c;
  msg.sSenderName = QString::fromLatin1(name);
  w.Notify(msg);
  Drain();
}

// Qt emits textEdited only for input by the user, not for setText, so the signal is sent by hand
// to reach the code that listens for edits. A control that is not an edit field just gets its
// text.
void Type(CSkinWindow& w, const char* name, const QString& text) {
  CControlUI* c = w.FindControl(QString::fromLatin1(name));
  ASSERT_NE(c, nullptr) << name;
  if (auto* edit = dynamic_cast<CEditUI*>(c)) {
    edit->setText(text);
    edit->textEdited(text);
  } else {
    c->SetText(text);
  }
  Drain();
}

// Picks the first entry that begins with the given text. Callers include the dashes after the key,
// so that "M1---" could not match an entry for M10. No match fails the test.
void Choose(CSkinWindow& w, const char* combo, const QString& startsWith) {
  auto* c = w.FindControl<CComboUI>(QString::fromLatin1(combo));
  ASSERT_NE(c, nullptr) << combo;
  for (int i = 0; i < c->GetCount(); ++i)
    if (c->GetItemText(i).startsWith(startsWith)) {
      c->setCurrentIndex(i);
      Drain();
      return;
    }
  FAIL() << combo << " has no entry " << startsWith.toStdString();
}

// Clicks the real Qt button, which toggles a check box or selects an option as well as emitting
// its signals.
void Press(CSkinWindow& w, const char* name) {
  auto* b = dynamic_cast<QAbstractButton*>(w.FindControl(QString::fromLatin1(name))->GetWidget());
  ASSERT_NE(b, nullptr) << name;
  b->click();
  Drain();
}
}  // namespace

TEST(ProgramAgenda, PreparedMeetingRunsInTheControlWindows) {
  ShellHarness h;
  h.script = {ShellHarness::Confirm};
  RegisterWorkWindows();
  ASSERT_TRUE(h.Start());
  ASSERT_TRUE(h.MainShown());
  MainFrame& f = *h.frame;
  // Five seats bound to units 1..5 that can sign in.
  for (int a = 1; a <= 5; ++a) {
    _tagSeatProp& seat = f.Par().seats[a];
    seat.address = uint16_t(a);
    seat.label.Set(QString::number(a).toStdU16String());
    f.Par().center.bytes[7 + a] |= 2;
    f.Npar().bytes[NparOffsets::kUnitFlags + a] |= 2;
  }
  RebuildDefaultAgenda(f.Par());
  QStringList opened;
  CPremeetFrame::SetOpener([&](const QString& path) {
    opened << path;
    return true;
  });

  f.SendNotify(f.FindControl(QStringLiteral("btn_agenda_manage")), QStringLiteral("click"));
  auto* w = dynamic_cast<CPremeetFrame*>(f.WorkWindow(WorkSlot::Premeet));
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(WaitFor([w] { return w->IsInitialized(); }));

  // Meeting information and the notice.
  Type(*w, "opt_meet_tile", QStringLiteral("Annual assembly"));
  Type(*w, "opt_meet_adr", QStringLiteral("Hall B"));
  Click(*w, "opt_meet_btn_saving");
  EXPECT_EQ(MemberText(f.Par().meetInfo.place), QStringLiteral("Hall B"));
  Click(*w, "opt_meet_btn_print_note");
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(QFile::exists(opened[0]));

  // Two meetings in the schedule.
  w->SwitchPage(1);
  for (const char* sn : {"M1", "M2"}) {
    Click(*w, "agendar_btn_rcd_new");
    Type(*w, "schedule_edt_meet_sn", QString::fromLatin1(sn));
    Type(*w, "schedule_edt_meet_name", QStringLiteral("Session ") + QLatin1String(sn));
    Click(*w, "agendar_btn_rcd_saving");
  }
  EXPECT_EQ(f.Database().Meetings().Count(), 2);

  // Three projection items; the second plays at start.
  w->SwitchPage(2);
  for (int i = 1; i <= 3; ++i) {
    Click(*w, "agendar_btn_rcd_new");
    Type(*w, "projection_edt_tile", QStringLiteral("Page %1").arg(i));
    if (i == 2) Press(*w, "projection_chk_is_play");
    Click(*w, "agendar_btn_rcd_saving");
  }
  EXPECT_EQ(f.Database().Projections().Count(), 3);
  _tagProjAgendar start{};
  ASSERT_TRUE(f.Database().Projections().LoadPlayAtStart(start));
  EXPECT_EQ(MemberText(start.title), QStringLiteral("Page 2"));

  // A sign-in item with the seats of M1 and a fixed count of three.
  w->SwitchPage(4);
  Click(*w, "agendar_btn_rcd_new");
  Type(*w, "signin_edt_sn", QStringLiteral("S1"));
  Type(*w, "signin_edt_meet_name", QStringLiteral("Roll call"));
  Choose(*w, "signin_cob_src_seat", QStringLiteral("M1---"));
  EXPECT_EQ(w->SignInPage()->TickedSeats(), 5);
  Press(*w, "signin_chk_mode_isnoseat");
  Type(*w, "signin_edt_total_yingdao", QStringLiteral("3"));
  Click(*w, "agendar_btn_rcd_saving");
  auto sign = NewRecord<_tagSignAgendar>();
  ASSERT_TRUE(f.Database().Signs().Load(std::string_view("S1"), *sign));
  EXPECT_EQ(int(sign->expectedTotal), 3);

  // A resolution voted by the units signed in at S1, and an election of one from three.
  w->SwitchPage(3);
  Click(*w, "agendar_btn_rcd_new");
  Type(*w, "bill_edt_sn", QStringLiteral("V1"));
  Type(*w, "bill_edt_name", QStringLiteral("Budget"));
  Choose(*w, "bill_cob_key_sign", QStringLiteral("S1---"));
  Click(*w, "agendar_btn_rcd_saving");
  Click(*w, "agendar_btn_rcd_new");
  Type(*w, "bill_edt_sn", QStringLiteral("V2"));
  Type(*w, "bill_edt_name", QStringLiteral("Board"));
  Press(*w, "bill_opt_type_xuanju");
  Choose(*w, "bill_cob_xuanju_totalsel", QStringLiteral("3--1"));
  Press(*w, "bill_opt_tick_type_selfdef");
  Type(*w, "bill_edt_tick_total", QStringLiteral("5"));
  Click(*w, "agendar_btn_rcd_saving");
  auto election = NewRecord<_tagVoteAgendar>();
  ASSERT_TRUE(f.Database().Votes().Load(std::string_view("V2"), *election));
  EXPECT_EQ(int(election->voteType), int(kVoteElection));
  EXPECT_EQ(int(election->candidates), 3);
  EXPECT_EQ(int(election->voterTotal), 5);
  EXPECT_EQ(h.Messages(f.GetText(QStringLiteral("strSaveFail"))), 0);

  // The sign-in window runs S1.
  f.Par().signAutoEnd = 1;
  f.SendNotify(f.FindControl(QStringLiteral("btn_signin_cont")), QStringLiteral("click"));
  auto* s = dynamic_cast<CSigninControl*>(f.WorkWindow(WorkSlot::SignIn));
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(WaitFor([s] { return s->SeatMap() != nullptr; }));
  ASSERT_TRUE(s->SelectItem(QStringLiteral("S1")));
  ASSERT_TRUE(s->StartSignIn(false));  // on its way: the window goes on at once
  ASSERT_TRUE(WaitFor([&] { return h.unit.Core().WorkMode() == 2; }));
  EXPECT_EQ(h.unit.Core().SignIn(1, 3), 3);
  ASSERT_TRUE(WaitFor([s] { return s->Current().state == kAgendaFinished; }, 10000));
  // The agenda window hears the state of the item.
  ASSERT_TRUE(WaitFor([&] {
    return w->SignInPage()->Row(0) &&
           w->SignInPage()->Row(0)->GetText(2) == w->SignInPage()->StateText(kAgendaFinished);
  }));

  // The vote window runs V1 with the three signed-in units.
  f.Par().voteAutoEnd = 1;
  f.SendNotify(f.FindControl(QStringLiteral("btn_agenda_cont")), QStringLiteral("click"));
  auto* v = dynamic_cast<CVoteControl*>(f.WorkWindow(WorkSlot::Vote));
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(WaitFor([v] { return v->SeatMap() != nullptr; }));
  ASSERT_TRUE(v->SelectItem(QStringLiteral("V1")));
  ASSERT_TRUE(v->StartVote());  // on its way: the window goes on at once
  ASSERT_TRUE(WaitFor([v] { return v->Expected() == 3; }));
  EXPECT_TRUE(h.unit.Core().Vote(1, kEmuAgree));
  EXPECT_TRUE(h.unit.Core().Vote(2, kEmuAgree));
  EXPECT_TRUE(h.unit.Core().Vote(3, kEmuOppose));
  ASSERT_TRUE(WaitFor([v] { return v->Current().state == kAgendaFinished; }, 10000));
  auto stored = NewRecord<_tagVoteAgendar>();
  ASSERT_TRUE(f.Database().Votes().Load(std::string_view("V1"), *stored));
  EXPECT_EQ(int(stored->lastVoted), 3);
  EXPECT_EQ(MemberText(stored->name), QStringLiteral("Budget"));
  for (const QString& p : opened) {
    QFile::remove(p);
    QFile::remove(QString(p).replace(QLatin1String(".odt"), QLatin1String(".pdf")));
  }
}
