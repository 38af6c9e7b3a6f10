// The agenda window's frame, its editing rules and the first two pages (meeting information and
// schedule) over a real database.
#include <QDateTime>

#include "AgendaFixture.h"
#include "QtTestEnv.h"
#include "app/controls/CListExUI.h"
#include "app/controls/CListTextElementExUI.h"
#include "comm/WindowMessages.h"
#include "premeet/CPreMtFrmPage1.h"
#include "premeet/CPreMtFrmPage2.h"
#include "premeet/CPreMtMemberTable.h"
#include "premeet/CPremeetFrame.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CDateTimeUI.h"
#include "toolkit/CEditUI.h"

namespace {
// Unlike the frame's own PutMeeting, this one takes no snapshot of the hall. A failed save ends
// only this helper, not the test that called it.
void PutMeeting(CMeetDatabase& db, const char* sn, const char* name, int state) {
  auto m = NewRecord<_tagMeetAgendar>();
  m->sn.SetUtf8(sn);
  m->name.SetUtf8(name);
  m->state = state;
  ASSERT_TRUE(db.Meetings().Save(*m));
}

// Reads the state from the database and not from the window; -1 means that the serial could not be
// loaded.
int StoredMeetingState(CMeetDatabase& db, const char* sn) {
  auto m = NewRecord<_tagMeetAgendar>();
  return db.Meetings().Load(std::string_view(sn), *m) ? int(m->state) : -1;
}

void Type(CPremeetFrame& w, const char* name, const QString& text) {
  auto* e = w.FindControl<CEditUI>(QString::fromLatin1(name));
  ASSERT_NE(e, nullptr) << name;
  e->setText(text);
  // Qt emits textEdited only for a user's input, not for setText, so the signal is sent by hand to
  // make the window notice the change.
  e->textEdited(text);  // as the operator types
}

bool Enabled(CPremeetFrame& w, const char* name) {
  CControlUI* c = w.FindControl(QString::fromLatin1(name));
  return c && c->IsEnabled();
}
}  // namespace

// The title is put into the parameter block before the window exists, which shows that the page
// loads its fields from there. Saving has to take the opposite way and write the edits back.
TEST_F(AgendaTest, MeetingInformationIsSavedIntoTheParameterBlockAndAnnounced) {
  SetMemberText(frame->Par().meetInfo.title, QStringLiteral("Annual assembly"));
  CPremeetFrame* w = frame->Window();
  EXPECT_EQ(w->FindControl(QStringLiteral("opt_meet_tile"))->GetText(),
            QStringLiteral("Annual assembly"));
  EXPECT_FALSE(Enabled(*w, "opt_meet_btn_saving"));
  Type(*w, "opt_meet_adr", QStringLiteral("Hall B"));
  Drain();
  EXPECT_TRUE(Enabled(*w, "opt_meet_btn_saving"));
  // The start time is split into separate fields on saving, so 4 March 2027, 9:30 must arrive as
  // day 4 and hour 9.
  w->FindControl<CDateTimeUI>(QStringLiteral("opt_time_start"))
      ->SetTime(QDateTime(QDate(2027, 3, 4), QTime(9, 30)));
  ClickButton(*w, "opt_meet_btn_saving");
  EXPECT_EQ(MemberText(frame->Par().meetInfo.place), QStringLiteral("Hall B"));
  EXPECT_EQ(int(frame->Par().meetInfo.start.day), 4);
  EXPECT_EQ(int(frame->Par().meetInfo.start.hour), 9);
  EXPECT_EQ(frame->CountPosted(UM_MEETING_INFO_CHANGED), 1);
  // Saving leaves nothing to save, so the button goes back to the state it had before the typing.
  EXPECT_FALSE(Enabled(*w, "opt_meet_btn_saving"));
}

// Two tab layouts move together: the page layout follows the page number, while the other one
// shows tab 1 for page 0 and tab 0 for page 1.
TEST_F(AgendaTest, TabsSwitchPagesAndTheRecordButtonsFollowThePage) {
  CPremeetFrame* w = frame->Window();
  auto* par = w->FindControl<CTabLayoutUI>(QStringLiteral("swh_agendar_par"));
  auto* pages = w->FindControl<CTabLayoutUI>(QStringLiteral("switch"));
  EXPECT_EQ(par->GetCurSel(), 1);
  w->SwitchPage(1);
  EXPECT_EQ(pages->GetCurSel(), 1);
  EXPECT_EQ(par->GetCurSel(), 0);
  ClickButton(*w, "agendar_btn_rcd_new");
  EXPECT_TRUE(Enabled(*w, "agendar_btn_rcd_discard"));
  // Leaving the page and coming back must not lose the open new record, so the buttons have to be
  // set again for the page that is shown.
  w->SwitchPage(0);
  w->SwitchPage(1);
  EXPECT_TRUE(Enabled(*w, "agendar_btn_rcd_discard"));  // restored for the schedule page
  EXPECT_FALSE(Enabled(*w, "agendar_btn_rcd_new"));
}

TEST_F(AgendaTest, ModelWithoutSignInAndVotingHidesTheirTabs) {
  // The fixture starts with model 2, which has both tabs. The value is changed before the first
  // Window() call, so the window is built with it.
  frame->Npar().SetU8(NparOffsets::kModel, 1);
  CPremeetFrame* w = frame->Window();
  EXPECT_FALSE(w->FindControl(QStringLiteral("opt_signin_edit"))->IsVisible());
  EXPECT_FALSE(w->FindControl(QStringLiteral("opt_agenda_edit"))->IsVisible());
  EXPECT_TRUE(w->FindControl(QStringLiteral("opt_scr_dat"))->IsVisible());
}

// The seats are placed first, because a new agenda takes its seats from the hall. The test then
// follows the record into the database, the posted message and the list.
TEST_F(AgendaTest, NewMeetingAgendaTakesTheHallAndIsAnnouncedWithItsRecord) {
  frame->PlaceSeats(3);
  CPremeetFrame* w = frame->Window();
  w->SwitchPage(1);
  ClickButton(*w, "agendar_btn_rcd_new");
  EXPECT_TRUE(Enabled(*w, "schedule_edt_meet_sn"));
  Type(*w, "schedule_edt_meet_sn", QStringLiteral("M1"));
  Type(*w, "schedule_edt_meet_name", QStringLiteral("Opening"));
  ClickButton(*w, "agendar_btn_rcd_saving");
  auto stored = NewRecord<_tagMeetAgendar>();
  // The record is loaded afresh, so the checks below see what was stored and not what the page
  // holds.
  ASSERT_TRUE(frame->db.Meetings().Load(std::string_view("M1"), *stored));
  EXPECT_EQ(MemberText(stored->name), QStringLiteral("Opening"));
  EXPECT_EQ(int(stored->state), int(kAgendaNotStarted));
  // PlaceSeats gives seat n the address n and the label n, so slots 2 and 3 show that both fields
  // were copied into the matching slot.
  EXPECT_EQ(int(stored->slots[2].seat.address), 2);
  EXPECT_EQ(MemberText(stored->slots[3].seat.label), QStringLiteral("3"));
  const PostedMessage* changed = frame->LastPosted(UM_MEETING_AGENDAS_CHANGED);
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(changed->wParam, 1u);
  ASSERT_NE(changed->lParam, 0);
  // The message carries a pointer to the record and is read after the click has returned, so the
  // page has to keep that record alive beyond the save.
  EXPECT_EQ(MemberText(reinterpret_cast<const _tagMeetAgendar*>(changed->lParam)->sn),
            QStringLiteral("M1"));
  EXPECT_EQ(frame->CountPosted(UM_MEETING_AGENDA_STATE), 1);
  CListExUI* list = w->SchedulePage()->List();
  ASSERT_EQ(list->GetCount(), 1);
  EXPECT_EQ(w->SchedulePage()->Row(0)->GetText(1), QStringLiteral("Opening"));
  // The third column shows the state as a text of the skin, so it is compared with the language
  // entry and not with a fixed word.
  EXPECT_EQ(w->SchedulePage()->Row(0)->GetText(2), frame->Text("strNoStart"));
}

// The first save has no serial and the second uses one that is taken. Each shows its own message
// and leaves the edit open, so nothing is announced and the table keeps its single record.
TEST_F(AgendaTest, SavingRefusesAnEmptyOrTakenSerial) {
  PutMeeting(frame->db, "M1", "Opening", kAgendaNotStarted);
  CPremeetFrame* w = frame->Window();
  w->SwitchPage(1);
  ClickButton(*w, "agendar_btn_rcd_new");
  ClickButton(*w, "agendar_btn_rcd_saving");
  Type(*w, "schedule_edt_meet_sn", QStringLiteral("M1"));
  ClickButton(*w, "agendar_btn_rcd_saving");
  EXPECT_EQ(frame->Messages(), (QStringList{frame->Text("strSnIsNull"), frame->Text("strSnEqu")}));
  EXPECT_TRUE(w->SchedulePage()->IsEditing());
  EXPECT_EQ(frame->CountPosted(UM_MEETING_AGENDAS_CHANGED), 0);
  EXPECT_EQ(frame->db.Meetings().Count(), 1);
}

// Edit and discard of a meeting agenda, by the state it had.
TEST_F(AgendaTest, MeetingAgendaStateRules) {
  // A null box means that no message may appear. The last two values are the states expected in
  // the database, first after the edit click and then after the discard.
  struct Case {
    int state;
    bool opens;
    const char* box;
    int whileEditing;
    int afterDiscard;
  };
  // Opening an edit stores the editing state, and discarding puts back the earlier one. A record
  // already found in the editing state goes to not started, and a running one is refused and stays
  // as it is.
  const Case cases[] = {
      {kAgendaNotStarted, true, nullptr, kAgendaEditing, kAgendaNotStarted},
      {kAgendaFinished, true, nullptr, kAgendaEditing, kAgendaFinished},
      {kAgendaRunning, false, "strNotEditInRun", kAgendaRunning, kAgendaRunning},
      {kAgendaEditing, true, nullptr, kAgendaEditing, kAgendaNotStarted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // The old frame is destroyed before the next one is built; a plain assignment would have both
    // alive for a moment.
    frame.reset();
    frame = std::make_unique<AgendaFrame>();
    PutMeeting(frame->db, "M1", "Opening", c.state);
    CPremeetFrame* w = frame->Window();
    w->SwitchPage(1);
    CPreMtFrmPage2* page = w->SchedulePage();
    page->List()->SelectItem(0);
    page->Row(0)->SetCheck(0, true);
    // The check mark was set by code and not by a click, so the row click is reported by hand
    // before the edit button is examined.
    page->RowClicked();
    EXPECT_TRUE(Enabled(*w, "agendar_btn_rcd_edit"));
    ClickButton(*w, "agendar_btn_rcd_edit");
    EXPECT_EQ(page->IsEditing(), c.opens);
    EXPECT_EQ(frame->Messages(), c.box ? QStringList{frame->Text(c.box)} : QStringList{});
    EXPECT_EQ(StoredMeetingState(frame->db, "M1"), c.whileEditing);
    EXPECT_FALSE(Enabled(*w, "schedule_edt_meet_sn"));  // the serial stays while editing
    // For the running agenda no edit is open at this point, so the discard must change no state
    // and post nothing.
    ClickButton(*w, "agendar_btn_rcd_discard");
    EXPECT_EQ(StoredMeetingState(frame->db, "M1"), c.afterDiscard);
    // An edit that opens posts twice, once on entering the editing state and once when the discard
    // restores the old one. A refused edit posts nothing.
    EXPECT_EQ(frame->CountPosted(UM_MEETING_AGENDA_STATE), c.opens ? 2 : 0);
  }
}

// Choosing another row during an edit must bring up the message, put the selection back on row 0
// and leave the fields of the first agenda in place.
TEST_F(AgendaTest, SelectionCannotLeaveAnOpenEdit) {
  PutMeeting(frame->db, "M1", "Opening", kAgendaNotStarted);
  PutMeeting(frame->db, "M2", "Closing", kAgendaNotStarted);
  CPremeetFrame* w = frame->Window();
  w->SwitchPage(1);
  CPreMtFrmPage2* page = w->SchedulePage();
  page->List()->SelectItem(0);
  page->Row(0)->SetCheck(0, true);
  ClickButton(*w, "agendar_btn_rcd_edit");
  page->List()->SelectItem(1);
  EXPECT_EQ(frame->Messages(), QStringList{frame->Text("strSaveOrDiscardFirst")});
  EXPECT_EQ(page->List()->GetCurSel(), 0);
  EXPECT_EQ(w->FindControl(QStringLiteral("schedule_edt_meet_name"))->GetText(),
            QStringLiteral("Opening"));
}

// Of rows A, B, C and D the first and third are checked. B then moves from row 1 to 0 and D from
// row 3 to 1, and the selection ends on D.
TEST_F(AgendaTest, DeletingTheFirstAndThirdOfFourSelectsTheLastRow) {
  for (const char* sn : {"A", "B", "C", "D"}) PutMeeting(frame->db, sn, sn, kAgendaNotStarted);
  CPremeetFrame* w = frame->Window();
  w->SwitchPage(1);
  CPreMtFrmPage2* page = w->SchedulePage();
  ASSERT_EQ(page->List()->GetCount(), 4);
  page->Row(0)->SetCheck(0, true);
  page->Row(2)->SetCheck(0, true);
  page->RowClicked();
  // The answer is queued before the click, because the question is asked while the click is being
  // handled.
  frame->dialogs.messageAnswers = {IDYES};
  ClickButton(*w, "agendar_btn_rcd_del");
  ASSERT_EQ(page->List()->GetCount(), 2);
  EXPECT_EQ(page->Row(0)->GetText(0), QStringLiteral("B"));
  EXPECT_EQ(page->Row(1)->GetText(0), QStringLiteral("D"));
  EXPECT_EQ(page->List()->GetCurSel(), 1);
  EXPECT_EQ(frame->db.Meetings().Count(), 2);
  const PostedMessage* changed = frame->LastPosted(UM_MEETING_AGENDAS_CHANGED);
  ASSERT_NE(changed, nullptr);
  // Deleting announces the change with 2, where saving a new agenda announces it with 1.
  EXPECT_EQ(changed->wParam, 2u);
  // The up and down buttons change nothing.
  ClickButton(*w, "agendar_btn_rcd_up");
  ClickButton(*w, "agendar_btn_rcd_down");
  EXPECT_EQ(page->Row(0)->GetText(0), QStringLiteral("B"));
  EXPECT_EQ(page->List()->GetCurSel(), 1);
}

// The database keeps saying not started, so the running text in the row can only come from the
// message, matched by its serial.
TEST_F(AgendaTest, StateMessagesOfOtherWindowsRewriteTheStateColumn) {
  PutMeeting(frame->db, "M1", "Opening", kAgendaNotStarted);
  CPremeetFrame* w = frame->Window();
  auto running = NewRecord<_tagMeetAgendar>();
  running->sn.SetUtf8("M1");
  running->state = kAgendaRunning;
  // Only a pointer is posted, so the record must live until Drain has delivered the message; the
  // unique_ptr holds it to the end of the test.
  w->post(UM_MEETING_AGENDA_STATE, 0, reinterpret_cast<intptr_t>(running.get()));
  Drain();
  EXPECT_EQ(w->SchedulePage()->Row(0)->GetText(2), frame->Text("strRuning"));
}
