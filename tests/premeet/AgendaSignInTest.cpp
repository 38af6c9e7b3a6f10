// The sign-in items page: the seat list with the units that can sign in, the expected total
// rules, the save check, the state rules of an item with a result, and the preview.
#include "AgendaFixture.h"
#include "QtTestEnv.h"
#include "app/controls/CListExUI.h"
#include "app/controls/CListTextElementExUI.h"
#include "comm/WindowMessages.h"
#include "premeet/CPreMtFrmPage5.h"
#include "premeet/CPreMtMemberTable.h"
#include "premeet/CPremeetFrame.h"
#include "toolkit/CCheckBoxUI.h"
#include "toolkit/CComboUI.h"

namespace {
// SwitchPage() counts from 0, so this is CPreMtFrmPage5.
constexpr int kSignInPage = 4;

// Stores an item with traces of a result, the count lastSigned and marks for seat 3, whatever its
// state. A test can then tell whether an edit kept the result or cleared it.
void PutSignIn(CMeetDatabase& db, const char* sn, int state, int lastSigned = 0) {
  auto s = NewRecord<_tagSignAgendar>();
  s->sn.SetUtf8(sn);
  s->seatSource.SetUtf8("M1");
  s->description.SetUtf8("Roll call");
  for (int a = 1; a <= 8; ++a) s->expected[a] = 1;
  s->expectedTotal = 8;
  s->state = uint8_t(state);
  s->lastSigned = lastSigned;
  s->finalSigned[3] = 1;
  s->liveSigned[3] = 1;
  ASSERT_TRUE(db.Signs().Save(*s));
}

// If the load fails, the record comes back cleared instead of half read. A missing item therefore
// looks like one full of zeros, so check sn where existence matters.
std::unique_ptr<_tagSignAgendar> StoredSignIn(CMeetDatabase& db, const char* sn) {
  auto s = NewRecord<_tagSignAgendar>();
  if (!db.Signs().Load(std::string_view(sn), *s)) ClearRecord(*s);
  return s;
}

class SignInPageTest : public AgendaTest {
 protected:
  // The base fixture has to run first because it provides the frame. Meeting "M1" is the seat
  // source that PutSignIn() names. StateRules calls this again to start each case afresh.
  void SetUp() override {
    AgendaTest::SetUp();
    frame->PlaceSeats(8);
    frame->PutMeeting("M1", "Opening", kAgendaNotStarted);
  }
  CPreMtFrmPage5* Open() {
    w = frame->Window();
    w->SwitchPage(kSignInPage);
    return w->SignInPage();
  }
  // toInt() gives 0 for text that is not a number, so an empty field cannot be told from a typed
  // zero.
  int Total() {
    return w->FindControl(QStringLiteral("signin_edt_total_yingdao"))->GetText().toInt();
  }
  CPremeetFrame* w = nullptr;
};
}  // namespace

TEST_F(SignInPageTest, NewItemTicksEverySeatThatCanSignIn) {
  // Set before the page opens. Seats count from 1 and rows from 0, so unit 5 is row 4 in the
  // checks below, and 7 of the 8 seats remain.
  frame->Npar().bytes[NparOffsets::kUnitFlags + 5] = 0;  // unit 5 is not available
  CPreMtFrmPage5* page = Open();
  ClickButton(*w, "agendar_btn_rcd_new");
  ASSERT_EQ(page->Seats()->GetCount(), 8);
  EXPECT_FALSE(page->SeatRow(4)->IsChecked(0));
  EXPECT_FALSE(page->SeatRow(4)->IsEnabled());
  EXPECT_TRUE(page->SeatRow(3)->IsChecked(0));
  EXPECT_EQ(Total(), 7);
  EXPECT_FALSE(IsEnabled(*w, "signin_edt_total_yingdao"));
  // A click on the row of the unit that cannot sign in does not tick it.
  page->SeatRow(4)->SetCheck(0, true);
  // SetCheck() is done by code, so the page is told by hand. It takes the tick off again because
  // the unit cannot sign in.
  page->TicksChanged();
  EXPECT_FALSE(page->SeatRow(4)->IsChecked(0));
  // Unticking two seats lowers the total by two.
  page->SeatRow(0)->SetCheck(0, false);
  page->SeatRow(1)->SetCheck(0, false);
  page->TicksChanged();
  // Rows 0 and 1 are seats 1 and 2: 7 - 2 = 5.
  EXPECT_EQ(Total(), 5);
  TypeInto(*w, "signin_edt_sn", QStringLiteral("S1"));
  ClickButton(*w, "agendar_btn_rcd_saving");
  auto stored = StoredSignIn(frame->db, "S1");
  EXPECT_EQ(MemberText(stored->sn), QStringLiteral("S1"));
  EXPECT_EQ(MemberText(stored->seatSource), QStringLiteral("M1"));
  // The slot in the record is the row plus one: row 0 was unticked, so slot 1 is 0.
  EXPECT_EQ(int(stored->expected[1]), 0);
  EXPECT_EQ(int(stored->expected[3]), 1);
  EXPECT_EQ(int(stored->expected[5]), 0);  // not available: stored as 0
  EXPECT_EQ(int(stored->expected[9]), 0);  // no seat
  EXPECT_EQ(int(stored->expectedTotal), 5);
  EXPECT_EQ(frame->CountPosted(UM_SIGN_ITEMS_CHANGED), 1);
  EXPECT_EQ(frame->CountPosted(UM_SIGN_ITEM_STATE), 1);
}

// With the fixed mode on, the total can be typed, but the number of ticks stays its upper limit,
// both while typing and when ticks are removed later.
TEST_F(SignInPageTest, FixedTotalIsKeptUnlessAboveTheTicks) {
  CPreMtFrmPage5* page = Open();
  ClickButton(*w, "agendar_btn_rcd_new");
  auto* fixed = w->FindControl<CCheckBoxUI>(QStringLiteral("signin_chk_mode_isnoseat"));
  fixed->click();  // as the operator does
  Drain();
  EXPECT_TRUE(IsEnabled(*w, "signin_edt_total_yingdao"));
  EXPECT_EQ(Total(), 8);
  struct Case {
    const char* typed;
    int total;
    bool box;
  };
  // With 8 ticks, 5 is kept, 9 is brought back to 8 with a message, and 8 itself is still allowed
  // without one.
  for (const Case& c : {Case{"5", 5, false}, Case{"9", 8, true}, Case{"8", 8, false}}) {
    SCOPED_TRACE(c.typed);
    // Removes the calls of the round before, so Messages() shows only this round.
    frame->dialogs.calls.clear();
    TypeInto(*w, "signin_edt_total_yingdao", QString::fromLatin1(c.typed));
    EXPECT_EQ(Total(), c.total);
    EXPECT_EQ(frame->Messages(),
              c.box ? QStringList{frame->Text("strBigRightTotalNum")} : QStringList{});
  }
  // Fewer ticks than the fixed total bring it down.
  page->SeatRow(0)->SetCheck(0, false);
  page->TicksChanged();
  EXPECT_EQ(Total(), 7);
}

// A zero is accepted while typing and refused on saving. Nothing is written and no change is
// posted.
TEST_F(SignInPageTest, ExpectedTotalOfZeroIsNotSaved) {
  Open();
  ClickButton(*w, "agendar_btn_rcd_new");
  TypeInto(*w, "signin_edt_sn", QStringLiteral("S1"));
  // The total can only be typed in fixed mode, so the box is clicked before the text.
  w->FindControl<CCheckBoxUI>(QStringLiteral("signin_chk_mode_isnoseat"))->click();
  Drain();
  TypeInto(*w, "signin_edt_total_yingdao", QStringLiteral("0"));
  ClickButton(*w, "agendar_btn_rcd_saving");
  EXPECT_EQ(frame->Messages(), QStringList{frame->Text("strSignNumIsZero")});
  EXPECT_FALSE(frame->db.Signs().Exists(std::string_view("S1")));
  EXPECT_EQ(frame->CountPosted(UM_SIGN_ITEMS_CHANGED), 0);
}

// Edit of a sign-in item by its state and the operator's answer, then discard.
TEST_F(SignInPageTest, StateRules) {
  // The answer matters only where a finished item asks its question. whileEditing and afterDiscard
  // are the states expected in the database after each of the two buttons.
  struct Case {
    int state;
    int answer;  // to "strFinishedEditCanClearResult"
    bool opens;
    const char* box;
    int whileEditing;
    int afterDiscard;
    bool resultKept;
  };
  // A running item is refused with a plain notice. A finished one asks: Cancel leaves it alone, OK
  // clears the result and opens it. Discarding then restores the finished state but not the
  // result, which is already gone.
  const Case cases[] = {
      {kAgendaNotStarted, IDOK, true, nullptr, kAgendaEditing, kAgendaNotStarted, true},
      {kAgendaRunning, IDOK, false, "strNotEditInRun", kAgendaRunning, kAgendaRunning, true},
      {kAgendaFinished, IDCANCEL, false, "strFinishedEditCanClearResult", kAgendaFinished,
       kAgendaFinished, true},
      {kAgendaFinished, IDOK, true, "strFinishedEditCanClearResult", kAgendaEditing,
       kAgendaFinished, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << "/" << c.answer);
    // Each case gets its own frame, so stored items, dialog calls and posted messages do not carry
    // over. The item is put in after SetUp() because the database belongs to the frame.
    frame.reset();
    SetUp();
    PutSignIn(frame->db, "S1", c.state, 6);
    CPreMtFrmPage5* page = Open();
    page->List()->SelectItem(0);
    page->Row(0)->SetCheck(0, true);
    page->RowClicked();
    frame->dialogs.messageAnswers = {c.answer};
    ClickButton(*w, "agendar_btn_rcd_edit");
    EXPECT_EQ(page->IsEditing(), c.opens);
    EXPECT_EQ(frame->Messages(), c.box ? QStringList{frame->Text(c.box)} : QStringList{});
    EXPECT_EQ(int(StoredSignIn(frame->db, "S1")->state), c.whileEditing);
    // The list shows the new state at once, not only the database.
    EXPECT_EQ(page->Row(0)->GetText(2), page->StateText(c.whileEditing));
    // Pressed in every case. Where the edit did not open, it must change nothing.
    ClickButton(*w, "agendar_btn_rcd_discard");
    auto stored = StoredSignIn(frame->db, "S1");
    EXPECT_EQ(int(stored->state), c.afterDiscard);
    EXPECT_EQ(int(stored->lastSigned), c.resultKept ? 6 : 0);
    EXPECT_EQ(int(stored->finalSigned[3]), c.resultKept ? 1 : 0);
    EXPECT_EQ(int(stored->expected[3]), 1);  // the item itself is kept
    // One message when the item goes into editing and one when discard takes it back. A refused
    // edit posts none.
    EXPECT_EQ(frame->CountPosted(UM_SIGN_ITEM_STATE), c.opens ? 2 : 0);
  }
}

TEST_F(SignInPageTest, PreviewProjectsNobodySignedInYet) {
  // State entries are two bytes apart, unlike the flags, which take one byte per unit.
  frame->Npar().bytes[NparOffsets::kUnitState + 2 * 8] = 0;  // unit 8 is not present
  PutSignIn(frame->db, "S1", kAgendaNotStarted);
  CPreMtFrmPage5* page = Open();
  page->List()->SelectItem(0);
  ClickButton(*w, "signin_bta_projection_out");
  // Eight seats are expected but unit 8 is not present, so 7 count. Nobody has signed, which
  // leaves all 7 open. The stored total of 8 is not what is shown.
  EXPECT_EQ(frame->projection.signIn, (std::array<int, 3>{7, 0, 7}));
}

TEST_F(SignInPageTest, NewMeetingAgendaJoinsTheSeatSourceChoice) {
  Open();
  // This changes only the database. The open page learns of it through the message posted next.
  frame->PutMeeting("M2", "Closing", kAgendaNotStarted);
  w->post(UM_MEETING_AGENDAS_CHANGED, 0, 0);
  Drain();
  auto* combo = w->FindControl(QStringLiteral("signin_cob_src_seat"));
  // Filling the combo again must not lose the choice: M1 stays selected while M2 is added.
  EXPECT_EQ(combo->GetText(), QStringLiteral("M1---Opening"));
  EXPECT_EQ(static_cast<CComboUI*>(combo)->GetCount(), 2);
}
