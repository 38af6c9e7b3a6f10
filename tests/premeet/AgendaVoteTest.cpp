// The vote items page: vote types and the election choice, result slots by type, the voters'
// sign-in item (also one that was deleted), the pass threshold, the state rules of a finished
// item, and the four previews.
#include "AgendaFixture.h"
#include "QtTestEnv.h"
#include "app/controls/CListExUI.h"
#include "app/controls/CListTextElementExUI.h"
#include "comm/WindowMessages.h"
#include "premeet/CPreMtFrmPage4.h"
#include "premeet/CPreMtMemberTable.h"
#include "premeet/CPremeetFrame.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CComboUI.h"

namespace {
// SwitchPage() counts from 0, so this is CPreMtFrmPage4.
constexpr int kVotePage = 3;

// A finished sign-in item, whose lastSigned count becomes the number of voters for votes that
// refer to it.
void PutSignIn(CMeetDatabase& db, const char* sn, int lastSigned) {
  auto s = NewRecord<_tagSignAgendar>();
  s->sn.SetUtf8(sn);
  s->description.SetUtf8("Roll call");
  s->expectedTotal = 8;
  s->state = kAgendaFinished;
  s->lastSigned = lastSigned;
  ASSERT_TRUE(db.Signs().Save(*s));
}

// The votes take their voters from sign-in item "S1", because tickType is 1; 0 would mean a fixed
// number. The last counts and the key marks are traces of a result, so tests can see whether it is
// kept or cleared.
void PutVote(CMeetDatabase& db, const char* sn, int state, int type = kVoteResolution) {
  auto v = NewRecord<_tagVoteAgendar>();
  v->sn.SetUtf8(sn);
  v->name.SetUtf8("Budget");
  v->signSource.SetUtf8("S1");
  v->tickType = 1;
  v->voteType = uint8_t(type);
  v->voterTotal = 6;
  v->state = uint8_t(state);
  v->resultLabels[0].SetUtf8("Agree");
  v->resultLabels[3].SetUtf8("Not pressed");
  v->resultColours[0] = 0xFF2DA44Eu;
  v->lastVoted = 5;
  v->lastExpected = 7;
  v->finalKey[2] = 1;
  v->liveKey[2] = 1;
  ASSERT_TRUE(db.Votes().Save(*v));
}

// Gives a cleared record when the item cannot be loaded, so a missing vote reads as zeros and
// empty texts.
std::unique_ptr<_tagVoteAgendar> StoredVote(CMeetDatabase& db, const char* sn) {
  auto v = NewRecord<_tagVoteAgendar>();
  if (!db.Votes().Load(std::string_view(sn), *v)) ClearRecord(*v);
  return v;
}

class VotePageTest : public AgendaTest {
 protected:
  // "S1" has 6 signed voters, the number that the previews below are checked against.
  void SetUp() override {
    AgendaTest::SetUp();
    frame->PlaceSeats(8);
    frame->PutMeeting("M1", "Opening", kAgendaNotStarted);
    PutSignIn(frame->db, "S1", 6);
  }
  CPreMtFrmPage4* Open() {
    w = frame->Window();
    w->SwitchPage(kVotePage);
    return w->VotePage();
  }
  // The ASSERT keeps a wrong name from being used as a null pointer, but it leaves only this
  // helper; the test itself goes on.
  void Choose(const char* option) {
    auto* o = w->FindControl<COptionUI>(QString::fromLatin1(option));
    ASSERT_NE(o, nullptr) << option;
    o->click();
    Drain();
  }
  // Picks the entry by its text, so the tests do not depend on the order in the combo.
  void ChooseEntry(const char* combo, const QString& text) {
    auto* c = w->FindControl<CComboUI>(QString::fromLatin1(combo));
    ASSERT_NE(c, nullptr) << combo;
    c->setCurrentIndex(c->findText(text));
    Drain();
  }
  // A label edit is shown with its row.
  bool Shown(const char* name) {
    // The row has the same ending as the edit: billed_rut_edt_candidate3 sits in
    // agvote_rut_row_candidate3. An edit name without the first prefix would be looked up
    // unchanged.
    QString row = QString::fromLatin1(name);
    row.replace(QLatin1String("billed_rut_edt_"), QLatin1String("agvote_rut_row_"));
    return w->FindControl(row)->IsVisible();
  }
  CPremeetFrame* w = nullptr;
};
}  // namespace

TEST_F(VotePageTest, TypeOptionsStoreTheirVoteType) {
  struct Case {
    const char* option;
    int type;
  };
  // The frame is not reset between the types, so each item needs its own serial: 1, 2 and 3.
  int n = 0;
  for (const Case& c :
       {Case{"bill_opt_type_biaojue", kVoteResolution}, Case{"bill_opt_type_xuanju", kVoteElection},
        Case{"bill_opt_type_pingji", kVoteRating}}) {
    SCOPED_TRACE(c.option);
    Open();
    ClickButton(*w, "agendar_btn_rcd_new");
    const QByteArray sn = QByteArray::number(++n);
    TypeInto(*w, "bill_edt_sn", QString::fromLatin1(sn));
    Choose(c.option);
    ClickButton(*w, "agendar_btn_rcd_saving");
    EXPECT_EQ(int(StoredVote(frame->db, sn.constData())->voteType), c.type);
    EXPECT_EQ(int(StoredVote(frame->db, sn.constData())->state), int(kAgendaNotStarted));
  }
}

// An entry reads candidates--selections. "3--1" shows three candidate labels, and "5--2" shows all
// five and is stored as 5 candidates and 2 selections.
TEST_F(VotePageTest, ElectionChoiceGivesCandidatesSelectionsAndTheLabelsShown) {
  Open();
  ClickButton(*w, "agendar_btn_rcd_new");
  TypeInto(*w, "bill_edt_sn", QStringLiteral("E1"));
  Choose("bill_opt_type_xuanju");
  EXPECT_TRUE(w->FindControl(QStringLiteral("bill_cob_xuanju_totalsel"))->IsEnabled());
  ChooseEntry("bill_cob_xuanju_totalsel", QStringLiteral("3--1"));
  EXPECT_TRUE(Shown("billed_rut_edt_candidate3"));
  EXPECT_FALSE(Shown("billed_rut_edt_candidate4"));
  EXPECT_FALSE(Shown("billed_rut_edt_candidate5"));
  ChooseEntry("bill_cob_xuanju_totalsel", QStringLiteral("5--2"));
  EXPECT_TRUE(Shown("billed_rut_edt_candidate4"));
  EXPECT_TRUE(Shown("billed_rut_edt_candidate5"));
  TypeInto(*w, "billed_rut_edt_candidate5", QStringLiteral("Eve"));
  ClickButton(*w, "agendar_btn_rcd_saving");
  auto v = StoredVote(frame->db, "E1");
  EXPECT_EQ(int(v->candidates), 5);
  EXPECT_EQ(int(v->selections), 2);
  // Candidate labels count from 1 and result slots from 0, so candidate 5 is slot 4.
  EXPECT_EQ(MemberText(v->resultLabels[4]), QStringLiteral("Eve"));
}

// The vote types share the same result slots. Slot 0 is "Agree" in a resolution and candidate 1 in
// an election, so after the switch the old text appears as a candidate's name until it is typed
// over.
TEST_F(VotePageTest, ResultSlotsOfAnotherTypeAreOverwrittenOnlyWhenSaved) {
  PutVote(frame->db, "V1", kAgendaNotStarted);
  CPreMtFrmPage4* page = Open();
  page->List()->SelectItem(0);
  EXPECT_EQ(w->FindControl(QStringLiteral("billed_rut_edt_agree"))->GetText(),
            QStringLiteral("Agree"));
  page->Row(0)->SetCheck(0, true);
  page->RowClicked();
  ClickButton(*w, "agendar_btn_rcd_edit");
  Choose("bill_opt_type_xuanju");
  EXPECT_EQ(w->FindControl<CTabLayoutUI>(QStringLiteral("rut_switch"))->GetCurSel(), 1);
  EXPECT_EQ(w->FindControl(QStringLiteral("billed_rut_edt_candidate1"))->GetText(),
            QStringLiteral("Agree"));
  // Changing the type touches only the form; the stored record still has its old label.
  EXPECT_EQ(MemberText(StoredVote(frame->db, "V1")->resultLabels[0]), QStringLiteral("Agree"));
  TypeInto(*w, "billed_rut_edt_candidate1", QStringLiteral("Ada"));
  ClickButton(*w, "agendar_btn_rcd_saving");
  auto v = StoredVote(frame->db, "V1");
  EXPECT_EQ(int(v->voteType), int(kVoteElection));
  EXPECT_EQ(MemberText(v->resultLabels[0]), QStringLiteral("Ada"));
}

TEST_F(VotePageTest, PassThresholdIsAFloatingPointPercentShownWithTwoDecimals) {
  Open();
  ClickButton(*w, "agendar_btn_rcd_new");
  TypeInto(*w, "bill_edt_sn", QStringLiteral("V2"));
  TypeInto(*w, "billed_edt_pass_txt", QStringLiteral("66.7"));
  ClickButton(*w, "agendar_btn_rcd_saving");
  // The value must be kept in double precision: 66.7 passed through a float would differ by about
  // 0.000003 and fail here.
  EXPECT_DOUBLE_EQ(double(StoredVote(frame->db, "V2")->passThreshold), 66.7);
  // Deselecting and selecting again fills the form from the stored item, so the text below is the
  // page's own format and not what was typed.
  w->VotePage()->List()->SelectItem(-1);
  w->VotePage()->List()->SelectItem(0);
  EXPECT_EQ(w->FindControl(QStringLiteral("billed_edt_pass_txt"))->GetText(),
            QStringLiteral("66.70"));
}

// Voters from a sign-in item that was deleted: the choice loses it, the voting preview counts
// nobody and saving asks for a sign-in item.
TEST_F(VotePageTest, VotersFromADeletedSignInItem) {
  PutVote(frame->db, "V1", kAgendaNotStarted);
  CPreMtFrmPage4* page = Open();
  page->List()->SelectItem(0);
  ClickButton(*w, "bill_prj_out_proing");
  ASSERT_EQ(frame->projection.votePages.size(), 1u);
  // tickType 1 takes the voters from S1, which PutSignIn() stored with 6 signed.
  EXPECT_EQ(frame->projection.voteData[0], 6);  // the signed count of the sign-in item's last run
  EXPECT_EQ(frame->projection.voteData[2], 6);
  // The item is removed behind the page's back, so the message is posted by hand to make it
  // refresh its choice.
  ASSERT_TRUE(frame->db.Signs().Remove(std::string_view("S1")));
  w->post(UM_SIGN_ITEMS_CHANGED, 0, 0);
  Drain();
  ClickButton(*w, "bill_prj_out_proing");
  EXPECT_EQ(frame->projection.voteData[0], 0);
  page->Row(0)->SetCheck(0, true);
  page->RowClicked();
  ClickButton(*w, "agendar_btn_rcd_edit");
  ClickButton(*w, "agendar_btn_rcd_saving");
  EXPECT_EQ(frame->Messages(), QStringList{frame->Text("strSelOneSignin")});
  // Edit had already written the editing state to the database. The refused save leaves it there,
  // and the item stays open.
  EXPECT_EQ(int(StoredVote(frame->db, "V1")->state), int(kAgendaEditing));
  // A fixed number of voters needs no sign-in item.
  Choose("bill_opt_tick_type_selfdef");
  // The two sources of voters exclude each other: the number field opens while the choice of
  // sign-in item closes.
  EXPECT_TRUE(w->FindControl(QStringLiteral("bill_edt_tick_total"))->IsEnabled());
  EXPECT_FALSE(w->FindControl(QStringLiteral("bill_cob_key_sign"))->IsEnabled());
  ClickButton(*w, "agendar_btn_rcd_saving");
  EXPECT_EQ(int(StoredVote(frame->db, "V1")->tickType), 0);
  EXPECT_EQ(int(StoredVote(frame->db, "V1")->state), int(kAgendaNotStarted));
}

// The result preview has no votes to show, so all 6 voters of S1 land in the "not pressed" slot.
// Its place depends on the type: slot 3 after three answers, slot 6 after five candidates and the
// abstentions, slot 5 for a rating.
TEST_F(VotePageTest, ResultAndOtherPreviews) {
  struct Case {
    int type;
    std::size_t notPressed;
  };
  for (const Case& c : {Case{kVoteResolution, 3}, Case{kVoteElection, 6}, Case{kVoteRating, 5}}) {
    SCOPED_TRACE(c.type);
    frame.reset();
    SetUp();
    PutVote(frame->db, "V1", kAgendaNotStarted, c.type);
    CPreMtFrmPage4* page = Open();
    page->List()->SelectItem(0);
    ClickButton(*w, "bill_prj_out_end");
    // Starting from zeros and comparing the whole array also proves that no other slot is filled.
    VoteResultSlots expected{};
    expected[c.notPressed] = 6;
    EXPECT_EQ(frame->projection.voteData, expected);
  }
  // These run in the frame of the last round. Each round had a fresh frame, so only one result
  // page comes before the tip and the theme.
  ClickButton(*w, "bill_prj_out_other");
  ClickButton(*w, "bill_prj_out_theme");
  EXPECT_EQ(
      frame->projection.votePages,
      (std::vector<VotePageKind>{VotePageKind::Result, VotePageKind::Tip, VotePageKind::Theme}));
}

// Answers the question both ways on the same item. Cancel keeps everything; OK clears the result
// before editing starts, so a later discard can bring back only the finished state.
TEST_F(VotePageTest, FinishedItemEditedWithCancelKeepsItsResultAndDiscardAfterOkClearsIt) {
  PutVote(frame->db, "V1", kAgendaFinished);
  CPreMtFrmPage4* page = Open();
  page->List()->SelectItem(0);
  page->Row(0)->SetCheck(0, true);
  page->RowClicked();
  frame->dialogs.messageAnswers = {IDCANCEL};
  ClickButton(*w, "agendar_btn_rcd_edit");
  EXPECT_FALSE(page->IsEditing());
  auto v = StoredVote(frame->db, "V1");
  EXPECT_EQ(int(v->state), int(kAgendaFinished));
  EXPECT_EQ(int(v->lastVoted), 5);
  EXPECT_EQ(int(v->finalKey[2]), 1);
  // The row is still ticked from the first attempt, so pressing edit again asks about the same
  // item.
  frame->dialogs.messageAnswers = {IDOK};
  ClickButton(*w, "agendar_btn_rcd_edit");
  ASSERT_TRUE(page->IsEditing());
  EXPECT_EQ(int(StoredVote(frame->db, "V1")->state), int(kAgendaEditing));
  ClickButton(*w, "agendar_btn_rcd_discard");
  // Everything that belongs to the result is gone, the counts as well as the final and live keys,
  // while the item's own data such as its name remains.
  v = StoredVote(frame->db, "V1");
  EXPECT_EQ(int(v->state), int(kAgendaFinished));
  EXPECT_EQ(int(v->lastVoted), 0);
  EXPECT_EQ(int(v->finalKey[2]), 0);
  EXPECT_EQ(int(v->liveKey[2]), 0);
  EXPECT_EQ(MemberText(v->name), QStringLiteral("Budget"));
  const PostedMessage* state = frame->LastPosted(UM_VOTE_ITEM_STATE);
  ASSERT_NE(state, nullptr);
  // The message carries the window's address as a number, which tells the receiver which window it
  // came from.
  EXPECT_EQ(state->wParam, reinterpret_cast<uintptr_t>(w));
}
