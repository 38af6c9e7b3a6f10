// The seating page: members dragged onto seats with the mouse (a drop on a taken seat swaps),
// placed from the keyboard, bound by number, seats filtered by a member field, the seating
// saved into the agenda and shown live by the meeting window, and the messages of the page.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "HallFixture.h"
#include "QtTestEnv.h"
#include "app/CMessageRouter.h"
#include "app/controls/CListTextElementDragUI.h"
#include "comm/WindowMessages.h"
#include "data/RecordDefaults.h"
#include "hall/CPremeetHallPage2.h"
#include "meeting/CMeetControl.h"
#include "meeting/CUnitAgendarBase.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/SeatText.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CListUI.h"

namespace {

// Serial of the agenda that SetUp stores for each test. Choose finds its row by this text in
// column 0, and the tests load the record back by it.
constexpr char kSerial[] = "T-SEATING";

// The position is in w's own coordinates and may lie outside w, as it does for a widget that has
// grabbed the mouse. `buttons` is what is held after the event: the left button for a press or
// move, none for a release. sendEvent delivers at once, so the handler has run on return.
void SendMouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::LeftButton, buttons,
                Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

// "?" stands for a seat that is not there, so it can't be mistaken for the empty string of a seat
// without a member.
QString NumberOn(const CUnitAgendarBase* seat) {
  return seat ? RecordQString(seat->Member().number) : QStringLiteral("?");
}

int CountPosted(const TestMainFrame& f, uint32_t message) { return f.CountPosted(message); }

}  // namespace

// Fixture for the seating page. Tests usually go through Choose, then Drag or a button click, and
// read the result with On; the seats on show depend on the agenda chosen, so Choose comes before
// anything is placed.
class SeatingTest : public HallTest {
 protected:
  void SetUp() override {
    HallTest::SetUp();
    StoreAgenda(kSerial, true);
  }
  // Eight delegate seats labelled 1..8; seat 1 holds member 9 and seat 2 member 5.
  void StoreAgenda(const char* serial, bool labelled) {
    auto agenda = NewRecord<_tagMeetAgendar>();
    agenda->sn.SetUtf8(serial);
    agenda->name.SetUtf8("Seating rehearsal");
    agenda->state = kAgendaNotStarted;
    for (int a = 1; a <= 8; ++a) {
      // The slot index and the seat address are kept equal, so the tests can read slots[3] for the
      // seat at address 3.
      _tagSeatProp& s = agenda->slots[a].seat;
      InitNewSeat(s, kUnitDelegate);
      s.address = uint16_t(a);
      // The label decides more than the caption: slots without one give no seat on the page, and
      // binding by number looks up the member from it.
      if (labelled) SetRecordText(s.label, QString::number(a));
      // Left, top, right, bottom: seats 70 wide in a row with gaps of 10. Seat 1 spans 10 to 80,
      // seat 3 spans 170 to 240, so no two overlap and a drop at a centre hits one seat.
      s.rect[0] = 10 + (a - 1) * 80;
      s.rect[1] = 20;
      s.rect[2] = s.rect[0] + 70;
      s.rect[3] = 90;
    }
    // The slots hold copies of the member records. A later change to Par().members reaches this
    // agenda only when it is stored again.
    agenda->slots[1].member = frame->Par().members[9];
    agenda->slots[2].member = frame->Par().members[5];
    // A failed ASSERT leaves just this helper; the calling test goes on.
    ASSERT_TRUE(frame->Database().Meetings().Save(*agenda));
  }
  // Opens the seating page if another one is showing and lets the queued events run before handing
  // it out. Further calls cost nothing, so the helpers call it freely.
  CPremeetHallPage2& Seating() {
    if (auto* opt = Hall()->FindControl<COptionUI>(QStringLiteral("opt_meet_seat"));
        opt && !opt->IsSelected()) {
      opt->Selected(true);
      Drain();
    }
    return Hall()->Page2();
  }
  // Chooses the agenda as the operator does: its row in the agenda list.
  void Choose(const QString& serial) {
    auto* list = Hall()->FindControl<CListUI>(QStringLiteral("mthl_lst_agendar_meet"));
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->GetCount(); ++i)
      if (static_cast<CListTextElementUI*>(list->GetItemAt(i))->GetText(0) == serial)
        list->SelectItem(i);
    // Proves that the page took the selection; if no row matched, the loop selects nothing and
    // this fails.
    ASSERT_EQ(Seating().ChosenAgenda(), serial);
    Drain();
  }
  // Column 0 of the list holds the member number. The row is looked up on each call, since
  // UM_MEMBERS_CHANGED fills the list again; nullptr means that no such member is listed.
  CListTextElementDragUI* MemberRow(int number) {
    auto* list = Hall()->FindControl<CListUI>(QStringLiteral("mthl_lst_member"));
    for (int i = 0; list && i < list->GetCount(); ++i) {
      auto* row = dynamic_cast<CListTextElementDragUI*>(list->GetItemAt(i));
      if (row && row->GetText(0) == QString::number(number)) return row;
    }
    return nullptr;
  }
  // Press on the member's row, move over the seat, release there: real mouse events.
  void Drag(int number, int address) {
    CListTextElementDragUI* row = MemberRow(number);
    CUnitAgendarBase* seat = Seating().SeatOf(address);
    ASSERT_TRUE(row && seat) << number << " " << address;
    const QPoint start = row->rect().center();
    // All three events go to the row where the drag began, so the seat's centre is turned into
    // global coordinates and then into the row's own.
    const QPoint over = row->mapFromGlobal(seat->mapToGlobal(seat->rect().center()));
    SendMouse(row, QEvent::MouseButtonPress, start, Qt::LeftButton);
    SendMouse(row, QEvent::MouseMove, over, Qt::LeftButton);
    // Checked while the button is still down, so a wrong target shows up here and not just as a
    // wrong seating afterwards.
    EXPECT_EQ(row->GetDragTarget(), seat);
    SendMouse(row, QEvent::MouseButtonRelease, over, Qt::NoButton);
    Drain();
  }
  QString On(int address) { return NumberOn(Seating().SeatOf(address)); }
};

TEST_F(SeatingTest, DroppedMembersSwapAndTheSeatingIsSaved) {
  Choose(QString::fromLatin1(kSerial));
  ASSERT_EQ(Seating().Seats().size(), 8u);
  EXPECT_EQ(On(1), "9");
  EXPECT_EQ(On(2), "5");
  // Line 1 shows the member's name.
  EXPECT_EQ(Seating().SeatOf(1)->Line1Text(), RecordQString(frame->Par().members[9].name));

  // Member 5 onto seat 1 (member 9), while seat 2 holds 5: the two change places.
  Drag(5, 1);
  EXPECT_EQ(On(1), "5");
  EXPECT_EQ(On(2), "9");
  // Member 5 onto the empty seat 3: seat 1 is left empty.
  Drag(5, 3);
  EXPECT_EQ(On(3), "5");
  EXPECT_EQ(On(1), "");
  EXPECT_EQ(Seating().SeatOf(1)->Line1Text(), QString());
  // A released drag outside any seat changes nothing.
  CListTextElementDragUI* row = MemberRow(12);
  ASSERT_NE(row, nullptr);
  SendMouse(row, QEvent::MouseButtonPress, row->rect().center(), Qt::LeftButton);
  SendMouse(row, QEvent::MouseButtonRelease, row->rect().center() + QPoint(0, 3), Qt::NoButton);
  EXPECT_EQ(On(1), "");

  // From the keyboard: the member selected in the list, Space on the seat.
  ASSERT_NE(MemberRow(12), nullptr);
  // Space places the list's current member, so the selection has to be made first. The key goes
  // straight to seat 6, whichever widget has the focus.
  Hall()
      ->FindControl<CListUI>(QStringLiteral("mthl_lst_member"))
      ->SelectItem(MemberRow(12)->GetIndex());
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
  QCoreApplication::sendEvent(Seating().SeatOf(6), &space);
  EXPECT_EQ(On(6), "12");

  // Cleared so that the count below covers the save alone.
  frame->posted.clear();
  Hall()->SendNotify(Hall()->FindControl(QStringLiteral("mthl_btn_seat_saving")),
                     QStringLiteral("click"));
  EXPECT_EQ(CountPosted(*frame, UM_UNITS_CHANGED), 1);
  // Read back from the database, not from the page: the emptied seat 1 must be stored as well as
  // the filled ones, and the seat records and the agenda's name must survive the save.
  auto stored = NewRecord<_tagMeetAgendar>();
  ASSERT_TRUE(frame->Database().Meetings().Load(std::string_view(kSerial), *stored));
  EXPECT_EQ(RecordQString(stored->slots[1].member.number), "");
  EXPECT_EQ(RecordQString(stored->slots[2].member.number), "9");
  EXPECT_EQ(RecordQString(stored->slots[3].member.number), "5");
  EXPECT_EQ(RecordQString(stored->slots[6].member.number), "12");
  EXPECT_EQ(stored->slots[3].seat.address, 3);
  EXPECT_EQ(RecordQString(stored->name), "Seating rehearsal");
}

TEST_F(SeatingTest, WithoutAnAgendaNothingIsPlaced) {
  // The default agenda's seats are shown, but nothing may be placed on them.
  ASSERT_TRUE(Seating().ChosenAgenda().isEmpty());
  ASSERT_FALSE(Seating().Seats().empty());
  // Whoever sits here by default does not matter; the checks compare with the number found before
  // the drop.
  CUnitAgendarBase* seat = Seating().Seats().front();
  const QString before = NumberOn(seat);
  Drag(12, seat->GetAddress());
  EXPECT_EQ(NumberOn(seat), before);
  ASSERT_NE(frame->dialogs.Last("message"), nullptr);
  EXPECT_EQ(frame->dialogs.Last("message")->text,
            Hall()->GetText(QStringLiteral("main_txtsel_agendar")));
  for (const char* button : {"mthl_btn_seat_onetoone", "mthl_btn_seat_saving"}) {
    // Forgets the earlier messages, so each button has to bring up exactly one of its own.
    frame->dialogs.calls.clear();
    Hall()->SendNotify(Hall()->FindControl(QString::fromLatin1(button)), QStringLiteral("click"));
    EXPECT_EQ(frame->dialogs.CountOf("message"), 1) << button;
  }
  EXPECT_EQ(NumberOn(seat), before);
  EXPECT_EQ(CountPosted(*frame, UM_UNITS_CHANGED), 0);
}

// Seats 1 and 2 start with members 9 and 5 and must end with 1 and 2, so binding replaces what was
// there. Label 7 has no member, and its seat stays empty.
TEST_F(SeatingTest, SeatByNumberBindsEachLabelsMember) {
  ClearRecord(frame->Par().members[7]);  // no member 7
  Hall()->SendMessage(UM_MEMBERS_CHANGED);
  EXPECT_EQ(MemberRow(7), nullptr);
  Choose(QString::fromLatin1(kSerial));
  Hall()->SendNotify(Hall()->FindControl(QStringLiteral("mthl_btn_seat_onetoone")),
                     QStringLiteral("click"));
  for (int a = 1; a <= 8; ++a) EXPECT_EQ(On(a), a == 7 ? QString() : QString::number(a)) << a;
}

TEST_F(SeatingTest, FilterShowsTheSeatsWhoseMemberFieldHoldsTheText) {
  SetRecordText(frame->Par().members[5].delegation, QStringLiteral("Northern Region"));
  SetRecordText(frame->Par().members[9].delegation, QStringLiteral("Coast"));
  // Stored again because the slots carry copies of the members; without this the agenda would keep
  // the old delegations and the filter for "Region" would not find seat 2.
  StoreAgenda(kSerial, true);
  Choose(QString::fromLatin1(kSerial));
  const QString name9 = RecordQString(frame->Par().members[9].name);
  // The cases take two characters from the second one on, so they match inside the name and not at
  // its start.
  ASSERT_GE(name9.size(), 3);
  auto* field = Hall()->FindControl<CComboUI>(QStringLiteral("mthl_cob_filter"));
  auto* text = Hall()->FindControl<CEditUI>(QStringLiteral("mthl_edt_filter"));
  ASSERT_TRUE(field && text);
  // An empty text shows all eight seats, even those without a member. The third and last cases
  // change only the letter case and expect no seat, which pins the match as case-sensitive.
  const struct {
    int field;
    QString text;
    std::vector<int> shown;
  } cases[] = {
      {CPremeetHallPage2::kFilterDelegation, QString(), {1, 2, 3, 4, 5, 6, 7, 8}},
      {CPremeetHallPage2::kFilterName, name9.mid(1, 2), {1}},
      {CPremeetHallPage2::kFilterName,
       name9.mid(1, 2).toUpper() == name9.mid(1, 2) ? name9.mid(1, 2).toLower()
                                                    : name9.mid(1, 2).toUpper(),
       {}},
      {CPremeetHallPage2::kFilterDelegation, QStringLiteral("Region"), {2}},
      {CPremeetHallPage2::kFilterDelegation, QStringLiteral("region"), {}},
  };
  for (const auto& c : cases) {
    field->SelectItem(c.field);
    text->SetText(c.text);
    Hall()->SendNotify(Hall()->FindControl(QStringLiteral("mthl_btn_start_filter")),
                       QStringLiteral("click"));
    std::vector<int> shown;
    // isHidden tells whether the seat itself was hidden, whatever the state of the window around
    // it; isVisible would also depend on the parents.
    for (CUnitAgendarBase* s : Seating().Seats())
      if (!s->isHidden()) shown.push_back(s->GetAddress());
    EXPECT_EQ(shown, c.shown) << c.field << " " << c.text.toStdString();
  }
  // The last case left every seat hidden, so ending the filter has to bring all of them back.
  Hall()->SendNotify(Hall()->FindControl(QStringLiteral("mthl_btn_end_filter")),
                     QStringLiteral("click"));
  for (CUnitAgendarBase* s : Seating().Seats()) EXPECT_FALSE(s->isHidden());
}

TEST_F(SeatingTest, PageFollowsTheMessagesOfTheMainWindow) {
  // Stored before the page is opened, so it is already in the list, as the last row.
  StoreAgenda("T-UNLABELLED", false);
  Seating();
  auto* agendas = Hall()->FindControl<CListUI>(QStringLiteral("mthl_lst_agendar_meet"));
  ASSERT_NE(agendas, nullptr);
  const int listed = agendas->GetCount();
  auto* row = static_cast<CListTextElementUI*>(agendas->GetItemAt(listed - 1));
  EXPECT_EQ(row->GetText(1), "Seating rehearsal");
  EXPECT_EQ(row->GetText(2), Hall()->GetText(QStringLiteral("strNoStart")));
  // Slots without labels: an empty view.
  Choose(QStringLiteral("T-UNLABELLED"));
  EXPECT_TRUE(Seating().Seats().empty());

  Choose(QString::fromLatin1(kSerial));
  // The agenda changed in the database: UM_RELOAD_MEETING reads it again.
  auto agenda = NewRecord<_tagMeetAgendar>();
  // The change goes straight to the database behind the page's back, so seat 4 can show member 11
  // only if the message makes the page read again.
  ASSERT_TRUE(frame->Database().Meetings().Load(std::string_view(kSerial), *agenda));
  agenda->slots[4].member = frame->Par().members[11];
  ASSERT_TRUE(frame->Database().Meetings().Save(*agenda));
  Hall()->SendMessage(UM_RELOAD_MEETING);
  EXPECT_EQ(On(4), "11");
  // A new agenda: UM_MEETING_AGENDAS_CHANGED fills the list again and keeps the choice.
  StoreAgenda("T-LATER", true);
  Hall()->SendMessage(UM_MEETING_AGENDAS_CHANGED);
  EXPECT_EQ(agendas->GetCount(), listed + 1);
  EXPECT_EQ(Seating().ChosenAgenda(), QString::fromLatin1(kSerial));
  // With nothing selected the index is negative; the empty string then fails the comparison
  // instead of asking the list for a row that does not exist.
  EXPECT_EQ(
      agendas->GetCurSel() >= 0
          ? static_cast<CListTextElementUI*>(agendas->GetItemAt(agendas->GetCurSel()))->GetText(0)
          : QString(),
      QString::fromLatin1(kSerial));
  // A renamed member: UM_MEMBERS_CHANGED fills the member list again.
  SetRecordText(frame->Par().members[5].name, QStringLiteral("Renamed Member"));
  Hall()->SendMessage(UM_MEMBERS_CHANGED);
  ASSERT_NE(MemberRow(5), nullptr);
  EXPECT_EQ(MemberRow(5)->GetText(1), "Renamed Member");
  // The hall's size follows the layout page.
  Page().SetHallSize(1000, 700);
  // The new size reaches this page through a queued message, so the events must run before the
  // width is read.
  Drain();
  EXPECT_EQ(Seating().Container()->GetFixedWidth(), 1000);
}

TEST_F(SeatingTest, SavedSeatingShowsOnTheLiveSeatMap) {
  ASSERT_TRUE(frame->ConnectEmulator());
  CMeetControl* meet = frame->Meet();
  // From 9 on seat 1 and 5 on seat 2, the two drags give 5, 9 and 12 on seats 1, 2 and 3: member
  // 12 takes an empty seat, then 5 and 9 swap.
  Choose(QString::fromLatin1(kSerial));
  Drag(12, 3);
  Drag(5, 1);
  Hall()->SendNotify(Hall()->FindControl(QStringLiteral("mthl_btn_seat_saving")),
                     QStringLiteral("click"));
  // The main window's routing: UM_UNITS_CHANGED to the meeting window, which lists the agendas
  // again; the operator opens the rehearsal there.
  CMessageRouter router(*frame, *frame);
  // The test frame records posted messages in `posted`, so they are handed to the router here by
  // hand.
  for (const auto& [message, wParam, lParam] : frame->posted) router.Route(message, wParam, lParam);
  Drain();
  auto* meetings = meet->FindControl<CListUI>(QStringLiteral("MtLstMeetList"));
  ASSERT_NE(meetings, nullptr);
  for (int i = 0; i < meetings->GetCount(); ++i)
    if (static_cast<CListTextElementUI*>(meetings->GetItemAt(i))->GetText(0) ==
        QLatin1String(kSerial))
      meetings->SelectItem(i);
  // The live map fills with some delay; its seats are looked up only once all eight are there.
  ASSERT_TRUE(WaitFor([&] { return meet->Seats().size() == 8u; }));
  ASSERT_TRUE(meet->SeatOf(3) && meet->SeatOf(1) && meet->SeatOf(2));
  EXPECT_EQ(RecordQString(meet->SeatOf(3)->Member().number), "12");
  EXPECT_EQ(RecordQString(meet->SeatOf(1)->Member().number), "5");
  EXPECT_EQ(RecordQString(meet->SeatOf(2)->Member().number), "9");
  EXPECT_EQ(meet->SeatOf(3)->Line1Text(), RecordQString(frame->Par().members[12].name));
  // And live: unit 3's microphone key opens the microphone of the seat with member 12.
  ASSERT_TRUE(frame->Emulator()->PressMicKey(3));
  // The seat is looked up anew on every poll and checked for null, so no pointer is kept while
  // events run and the map may change.
  EXPECT_TRUE(
      WaitFor([&] { return meet->SeatOf(3) && meet->SeatOf(3)->GetState() == kSeatSpeak; }, 10000));
}
