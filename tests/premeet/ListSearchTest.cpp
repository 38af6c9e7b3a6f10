// The search fields above the member list and the agenda item lists: typed text against the
// rows left shown, the input method's committed text, Ctrl+F, Escape, the full list of 512
// members, and the ticked rows a search hides.
#include <QInputMethodEvent>
#include <QTest>

#include "AgendaFixture.h"
#include "MemberFixture.h"
#include "QtTestEnv.h"
#include "app/controls/CListExUI.h"
#include "app/controls/CListTextElementExUI.h"
#include "premeet/CPreMtFrmPageComm.h"
#include "premeet/CPreMtMemberPage1.h"
#include "premeet/CPreMtMemberTable.h"
#include "premeet/CPremeetFrame.h"
#include "premeet/CPremeetMember.h"
#include "report/CListSearch.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CEditUI.h"

namespace {

// Column 0 of the rows the list shows.
QStringList ShownKeys(const CListUI& list) {
  // A search hides rows but leaves them in the list, so GetCount still counts them and isHidden
  // decides. Items that are not text rows are skipped.
  QStringList keys;
  for (int i = 0; i < list.GetCount(); ++i) {
    auto* row = dynamic_cast<CListTextElementUI*>(list.GetItemAt(i));
    if (row && !row->isHidden()) keys << row->GetText(0);
  }
  return keys;
}

// Keys for Latin text; Chinese arrives as the input method's committed text.
void Type(CEditUI& edit, const QString& text) {
  // The new text replaces the old, so successive calls don't add up. Empty text sends no keys and
  // simply leaves the field cleared.
  edit.clear();
  bool ascii = true;
  // A single character outside ASCII sends the whole text by the second way, since such characters
  // can't be typed as plain key clicks.
  for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
  if (ascii) {
    QTest::keyClicks(&edit, text);
    return;
  }
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QCoreApplication::sendEvent(&edit, &commit);
}

// Five members whose numbers contain one another (2, 12, 112) and whose names and delegations
// overlap, so that a search can match by different columns. List rows count from 0 in this order:
// member 12 is row 3 and member 112 is row 4.
class MemberSearchTest : public MemberTest {
 protected:
  void SetUp() override {
    MemberTest::SetUp();
    frame->PutMember(1, QStringLiteral("Anna Berg"), QStringLiteral("Norway"));
    frame->PutMember(2, QStringLiteral("王伟"), QStringLiteral("北京代表团"));
    frame->PutMember(3, QStringLiteral("Li Na"), QStringLiteral("上海代表团"));
    frame->PutMember(12, QStringLiteral("Jonas Lind"), QStringLiteral("NORWAY"));
    frame->PutMember(112, QStringLiteral("Sara Holm"), QStringLiteral("Sweden"));
    search = frame->Page()->Search();
    // A fatal failure in SetUp keeps googletest from running the test body, so the tests can use
    // these pointers without checking them.
    ASSERT_NE(search, nullptr);
    edit = search->Edit();
    list = frame->Page()->List();
  }
  CListSearch* search = nullptr;
  CEditUI* edit = nullptr;
  CListUI* list = nullptr;
};

TEST_F(MemberSearchTest, TypedTextLeavesTheMatchingRows) {
  // The empty text comes first and expects all five rows. "Li N" shows that a blank inside the
  // text counts: it matches "Li Na" but not "Lind".
  struct Case {
    QString typed;
    QStringList shown;
  } cases[] = {
      {QString(), {"1", "2", "3", "12", "112"}},
      {QStringLiteral("norway"), {"1", "12"}},  // delegation, any case
      {QStringLiteral("12"), {"12", "112"}},    // the number as text
      {QStringLiteral("2"), {"2", "12", "112"}},
      {QStringLiteral("王"), {"2"}},
      {QStringLiteral("代表团"), {"2", "3"}},
      {QStringLiteral("  li "), {"3", "12"}},  // blanks around are dropped: "Li Na", "Jonas Lind"
      {QStringLiteral("Li N"), {"3"}},
      {QStringLiteral("zzz"), {}},
  };
  for (const Case& c : cases) {
    Type(*edit, c.typed);
    EXPECT_EQ(ShownKeys(*list), c.shown) << c.typed.toStdString();
    // The search's own count has to agree with the rows that are really visible.
    EXPECT_EQ(search->ShownRows(), c.shown.size()) << c.typed.toStdString();
  }
}

// Composing and committing are separate events. Only committed text may filter, otherwise the list
// would jump while the user is still choosing a character.
TEST_F(MemberSearchTest, TheInputMethodFiltersOnCommitAndEscapeClears) {
  edit->setFocus();
  // Composing: the Latin letters of the input method are no search yet.
  QInputMethodEvent compose(QStringLiteral("wang"), {});
  // The first argument of the event is the text being composed; nothing is committed, so all five
  // rows stay.
  QCoreApplication::sendEvent(edit, &compose);
  EXPECT_EQ(ShownKeys(*list).size(), 5);
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("王"));
  QCoreApplication::sendEvent(edit, &commit);
  EXPECT_EQ(edit->text(), QStringLiteral("王"));
  EXPECT_EQ(ShownKeys(*list), QStringList{"2"});

  // Escape has to do both: empty the field and bring the hidden rows back.
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_TRUE(edit->text().isEmpty());
  EXPECT_EQ(ShownKeys(*list).size(), 5);
}

TEST_F(MemberSearchTest, CtrlFFocusesTheFieldAndArrowsStepOverHiddenRows) {
  CPremeetMember* w = frame->Window();
  w->show();
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  list->setFocus();
  // Makes sure that it is Ctrl+F, and not an earlier focus, that puts the cursor in the field.
  ASSERT_FALSE(edit->hasFocus());
  QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(edit->hasFocus());

  Type(*edit, QStringLiteral("norway"));
  // With "norway" typed, only rows 0 and 3 are shown. Down therefore goes from 0 to 3, and then
  // stays there because row 4 is hidden.
  list->SelectItem(0);  // member 1
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(list->GetCurSel(), 3) << "member 12, past the hidden 2 and 3";
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(list->GetCurSel(), 3) << "no shown row below";
  QTest::keyClick(list, Qt::Key_Home);
  EXPECT_EQ(list->GetCurSel(), 0);
}

// All five rows are ticked before the search is typed, so 2, 3 and 112 are still ticked but hidden
// when the delete runs. The user can't see them and they must survive.
TEST_F(MemberSearchTest, DeleteTakesOnlyTheTickedRowsTheSearchShows) {
  for (int row = 0; row < list->GetCount(); ++row) {
    frame->Page()->Row(row)->SetCheck(0, true);
    frame->Page()->RowClicked(row);
  }
  Type(*edit, QStringLiteral("norway"));
  frame->dialogs.messageAnswers = {IDYES};
  frame->Page()->DeleteTicked();
  Drain();
  for (int n : {1, 12}) EXPECT_FALSE(CPreMtMemberTable::InUse(frame->Par(), n)) << n;
  for (int n : {2, 3, 112}) EXPECT_TRUE(CPreMtMemberTable::InUse(frame->Par(), n)) << n;
}

TEST_F(MemberTest, AllFiveHundredTwelveMembersAreSearchedAndRowsAddedLaterFollow) {
  // Delegations run only from D0 to D6 and the names repeat the number, so neither adds a match
  // for "51" that the number itself would not give.
  for (int n = CPreMtMemberTable::kFirstNumber; n <= CPreMtMemberTable::kLastNumber; ++n)
    frame->PutMember(n, QStringLiteral("Member %1").arg(n), QStringLiteral("D%1").arg(n % 7));
  CListSearch* search = frame->Page()->Search();
  ASSERT_NE(search, nullptr);
  CListUI* list = frame->Page()->List();
  ASSERT_EQ(list->GetCount(), 512);
  Type(*search->Edit(), QStringLiteral("51"));
  // Worked out from the numbers alone: 51, 151, 251, 351, 451, 510, 511 and 512, in list order.
  QStringList expected;
  for (int n = 1; n <= 512; ++n)
    if (QString::number(n).contains(QStringLiteral("51"))) expected << QString::number(n);
  EXPECT_EQ(ShownKeys(*list), expected);

  // The list filled again (as after a save or an import) keeps to the typed text.
  frame->Page()->FillList();
  Drain();
  EXPECT_EQ(ShownKeys(*list), expected);
  search->Edit()->clear();
  EXPECT_EQ(ShownKeys(*list).size(), 512);
}

// Each item page of the agenda window has its own field over its own list.
TEST_F(AgendaTest, EachItemListHasItsOwnSearch) {
  frame->PutMeeting("M2026-01", "Budget", kAgendaNotStarted);
  frame->PutMeeting("M2026-02", "Elections", kAgendaNotStarted);
  frame->PutMeeting("M2027-01", "预算会议", kAgendaNotStarted);
  for (const auto& [sn, name] : {std::pair{"V1", "Budget vote"}, std::pair{"V2", "选举"}}) {
    auto v = NewRecord<_tagVoteAgendar>();
    v->sn.SetUtf8(sn);
    v->name.SetUtf8(name);
    ASSERT_TRUE(frame->db.Votes().Save(*v));
  }
  for (const auto& [sn, d] : {std::pair{"S1", "Morning roll call"}, std::pair{"S2", "下午签到"}}) {
    auto s = NewRecord<_tagSignAgendar>();
    s->sn.SetUtf8(sn);
    s->description.SetUtf8(d);
    ASSERT_TRUE(frame->db.Signs().Save(*s));
  }
  CPremeetFrame* w = frame->Window();
  struct Case {
    int kind;
    QString typed;
    QStringList shown;
  } cases[] = {
      {CPreMtFrmPageComm::kSchedule, QStringLiteral("2026"), {"M2026-01", "M2026-02"}},
      {CPreMtFrmPageComm::kSchedule, QStringLiteral("budget"), {"M2026-01"}},
      {CPreMtFrmPageComm::kSchedule, QStringLiteral("预算"), {"M2027-01"}},
      {CPreMtFrmPageComm::kSchedule,
       frame->Text("strAgendarStateNoStart"),
       {"M2026-01", "M2026-02", "M2027-01"}},  // the state column
      {CPreMtFrmPageComm::kVote, QStringLiteral("选举"), {"V2"}},
      {CPreMtFrmPageComm::kVote, QStringLiteral("v1"), {"V1"}},
      {CPreMtFrmPageComm::kSignIn, QStringLiteral("roll"), {"S1"}},  // the description
      {CPreMtFrmPageComm::kSignIn, QStringLiteral("签到"), {"S2"}},
  };
  for (const Case& c : cases) {
    CPreMtFrmPageComm* page = w->Page(c.kind);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->Search(), nullptr) << c.kind;
    // Each field must filter the list of its own page, not that of a neighbour.
    EXPECT_EQ(page->Search()->List(), page->List());
    Type(*page->Search()->Edit(), c.typed);
    EXPECT_EQ(ShownKeys(*page->List()), c.shown) << c.typed.toStdString();
    // Leaves every page unfiltered for the checks that follow.
    page->Search()->Edit()->clear();
  }
  // No projection item is stored here, so only the link between field and list is checked.
  CPreMtFrmPageComm* projection = w->Page(CPreMtFrmPageComm::kProjection);
  ASSERT_NE(projection, nullptr);
  ASSERT_NE(projection->Search(), nullptr);
  EXPECT_EQ(projection->Search()->List(), projection->List());
  // Typing in a search is no edit of the item: Save stays as it was.
  CControlUI* save = w->FindControl(QStringLiteral("agendar_btn_rcd_saving"));
  ASSERT_NE(save, nullptr);
  // Compared with itself after typing, so the test doesn't depend on whether Save is enabled at
  // this point.
  const bool saveEnabled = save->IsEnabled();
  Type(*w->Page(CPreMtFrmPageComm::kSchedule)->Search()->Edit(), QStringLiteral("x"));
  EXPECT_EQ(save->IsEnabled(), saveEnabled);
  EXPECT_FALSE(w->Page(CPreMtFrmPageComm::kSchedule)->IsModified());
}

}  // namespace
