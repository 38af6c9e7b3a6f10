// Edit, discard and delete work on the stored item, not on the copy loaded when its row was
// selected: other windows (the seating page, the vote and sign-in windows) change items while
// the agenda window shows them.
#include "AgendaFixture.h"
#include "QtTestEnv.h"
#include "app/controls/CListExUI.h"
#include "app/controls/CListTextElementExUI.h"
#include "premeet/CPreMtFrmPage2.h"
#include "premeet/CPreMtFrmPage4.h"
#include "premeet/CPreMtFrmPage5.h"
#include "premeet/CPreMtMemberTable.h"
#include "premeet/CPremeetFrame.h"

namespace {
// Reads a fresh copy from the table, independent of what a page has loaded. If the load fails the
// record is cleared, so callers always get a pointer they can dereference and compare fields on.
template <class Record, class Table>
std::unique_ptr<Record> Stored(Table& table, const char* sn) {
  auto r = NewRecord<Record>();
  if (!table.Load(std::string_view(sn), *r)) ClearRecord(*r);
  return r;
}

// Selecting row 0 makes the page load the item; the tick marks it for the edit and delete buttons.
// Tests change the stored item after this call, which leaves the page's copy out of date. The list
// needs at least one row.
void SelectAndTick(CPreMtFrmPageComm& page) {
  page.List()->SelectItem(0);
  page.Row(0)->SetCheck(0, true);
  page.RowClicked();
}
}  // namespace

// The two seatings bracket the start of the edit: unit 2 is bound before it and unit 4 during it.
// Writing back the copy from the selection would lose both, and writing back one taken when the
// edit began would lose unit 4.
TEST_F(AgendaTest, ASeatingSavedElsewhereSurvivesEditAndDiscard) {
  frame->PlaceSeats(4);
  frame->PutMeeting("M1", "Opening", kAgendaNotStarted);
  frame->Par().members[3].number.SetUtf8("3");
  frame->Par().members[3].name.SetUtf8("Seated");
  CPremeetFrame* w = frame->Window();
  w->SwitchPage(1);
  CPreMtFrmPage2* page = w->SchedulePage();
  SelectAndTick(*page);
  // The seating page binds member 3 to unit 2 after the row was selected, and again during the
  // edit (to unit 4).
  const auto seat = [&](int unit) {
    // Loads, changes one slot and saves the whole record, so the second call keeps the seating of
    // the first. A failing ASSERT in here leaves only the lambda, not the test.
    auto m = Stored<_tagMeetAgendar>(frame->db.Meetings(), "M1");
    m->slots[unit].member = frame->Par().members[3];
    ASSERT_TRUE(frame->db.Meetings().Save(*m));
  };
  seat(2);
  ClickButton(*w, "agendar_btn_rcd_edit");
  ASSERT_TRUE(page->IsEditing());
  seat(4);
  ClickButton(*w, "agendar_btn_rcd_discard");
  auto m = Stored<_tagMeetAgendar>(frame->db.Meetings(), "M1");
  EXPECT_EQ(int(m->state), int(kAgendaNotStarted));
  EXPECT_EQ(MemberText(m->slots[2].member.name), QStringLiteral("Seated"));
  EXPECT_EQ(MemberText(m->slots[4].member.name), QStringLiteral("Seated"));
}

// The page selected the vote as not started, but by the time Edit is clicked the stored one is
// finished. The question has to follow the stored state, and cancelling it must leave the result
// untouched.
TEST_F(AgendaTest, AVoteFinishedSinceItsSelectionAsksBeforeItsResultIsCleared) {
  frame->PlaceSeats(4);
  frame->PutMeeting("M1", "Opening", kAgendaNotStarted);
  auto v = NewRecord<_tagVoteAgendar>();
  v->sn.SetUtf8("V1");
  v->name.SetUtf8("Budget");
  v->state = kAgendaNotStarted;
  ASSERT_TRUE(frame->db.Votes().Save(*v));
  CPremeetFrame* w = frame->Window();
  w->SwitchPage(3);
  CPreMtFrmPage4* page = w->VotePage();
  SelectAndTick(*page);
  // The vote window runs it to the end.
  v->state = kAgendaFinished;
  // These two values stand for the result. They are checked again after the cancelled edit, to
  // show that nothing was cleared.
  v->lastVoted = 5;
  v->finalKey[2] = 1;
  ASSERT_TRUE(frame->db.Votes().Save(*v));

  frame->dialogs.messageAnswers = {IDCANCEL};
  ClickButton(*w, "agendar_btn_rcd_edit");
  // Comparing the whole list also proves that this question was the only message.
  EXPECT_EQ(frame->Messages(), QStringList{frame->Text("strFinishedEditCanClearResult")});
  EXPECT_FALSE(page->IsEditing());
  auto back = Stored<_tagVoteAgendar>(frame->db.Votes(), "V1");
  EXPECT_EQ(int(back->state), int(kAgendaFinished));
  EXPECT_EQ(int(back->lastVoted), 5);
  EXPECT_EQ(int(back->finalKey[2]), 1);
  // Column 2 shows the state. The row was filled when the vote had not started, so it has to be
  // brought up to date even though the edit was refused.
  EXPECT_EQ(page->Row(0)->GetText(2), frame->Text("strFinished"));
}

// A running item refuses both actions, even when the user has confirmed the delete.
TEST_F(AgendaTest, ASignInStartedSinceItsSelectionIsNeitherEditedNorDeleted) {
  frame->PlaceSeats(4);
  frame->PutMeeting("M1", "Opening", kAgendaNotStarted);
  auto s = NewRecord<_tagSignAgendar>();
  s->sn.SetUtf8("S1");
  s->description.SetUtf8("Roll call");
  s->state = kAgendaNotStarted;
  ASSERT_TRUE(frame->db.Signs().Save(*s));
  CPremeetFrame* w = frame->Window();
  w->SwitchPage(4);
  CPreMtFrmPage5* page = w->SignInPage();
  SelectAndTick(*page);
  s->state = kAgendaRunning;  // the sign-in window started it
  ASSERT_TRUE(frame->db.Signs().Save(*s));

  ClickButton(*w, "agendar_btn_rcd_edit");
  EXPECT_FALSE(page->IsEditing());
  // Delete asks first, so Yes is needed to get as far as the check of the stored state.
  frame->dialogs.messageAnswers = {IDYES};
  ClickButton(*w, "agendar_btn_rcd_del");
  // The order counts: Edit refuses at once without a question, then Delete asks for confirmation,
  // and only then refuses.
  EXPECT_EQ(frame->Messages(),
            (QStringList{frame->Text("strNotEditInRun"), frame->Text("main_txt_del"),
                         frame->Text("strNotDelInRun")}));
  EXPECT_EQ(int(Stored<_tagSignAgendar>(frame->db.Signs(), "S1")->state), int(kAgendaRunning));
  // Guards Row(0) below, and shows that the refused item stayed in the list.
  ASSERT_EQ(page->List()->GetCount(), 1);
  EXPECT_EQ(page->Row(0)->GetText(2), frame->Text("strRuning"));
}
