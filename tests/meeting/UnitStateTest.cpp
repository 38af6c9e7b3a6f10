// The live state of a unit from presence and the two unit lists, and the seats a meeting agenda
// puts on the map.
#include <QAccessible>
#include <QPointer>
#include <functional>
#include <map>

#include "MeetingFixture.h"
#include "QtTestEnv.h"
#include "meeting/CMeetControl.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/SeatText.h"
#include "session/UnitState.h"
#include "toolkit/CContainerUI.h"

using UnitStateTest = MeetingTest;

// The six rows fix the order of precedence: absence outranks both lists, and list B outranks list
// A. Unit 7 in both lists and present gives kSeatRequest; the same lists with the unit absent give
// kSeatDisabled.
TEST_F(UnitStateTest, RequestWinsOverSpeakAndAbsentIsDisabled) {
  struct Case {
    bool present, inA, inB;
    int state;
  } cases[] = {
      {true, false, false, kSeatNormal},   {true, true, false, kSeatSpeak},
      {true, false, true, kSeatRequest},   {true, true, true, kSeatRequest},
      {false, true, false, kSeatDisabled}, {false, true, true, kSeatDisabled},
  };
  for (const Case& c : cases) {
    frame->SetPresent({7}, c.present);
    // Unit 3 stays in list A in every row, so when unit 7 joins it stands second and the lookup
    // has to search beyond the first entry.
    frame->SetLists(c.inA ? std::initializer_list<int>{3, 7} : std::initializer_list<int>{3},
                    c.inB ? std::initializer_list<int>{7} : std::initializer_list<int>{});
    EXPECT_EQ(unitstate::LiveState(frame->Par(), frame->Npar(), 7), c.state)
        << "present " << c.present << " A " << c.inA << " B " << c.inB;
  }
  // Only the reported part of a list counts.
  frame->SetPresent({7}, true);
  frame->SetLists({3, 7}, {});
  // Unit 7 is the second entry of list A. With a count of 1 only unit 3 is reported, so unit 7
  // falls back to normal.
  frame->Par().unitListACount = 1;
  EXPECT_EQ(unitstate::LiveState(frame->Par(), frame->Npar(), 7), kSeatNormal);
  frame->Par().unitListACount = 99;  // a broken count never reads past the ten entries
  // The oversized count is limited, not rejected: unit 7 in the second entry is still found.
  EXPECT_EQ(unitstate::LiveState(frame->Par(), frame->Npar(), 7), kSeatSpeak);
}

TEST_F(UnitStateTest, SeatMapShowsPlacedSeatsWithLiveStates) {
  // Unit 20 is in both lists and unit 5 only in the second, so both must end as requests, while
  // unit 12 keeps the speak state.
  frame->SetLists({12, 20}, {20, 5});
  frame->SetPresent({33}, false);
  frame->SetFlag(9, 1);
  CMeetControl* w = frame->Meet();
  // Unit 3 loses its label, unit 4 its address: neither is drawn.
  _tagMeetAgendar& def = frame->Par().defaultAgenda;
  def.slots[3].seat.label.Clear();
  def.slots[4].seat.address = 0;
  // A seat without a member is still drawn, unlike one without a label or address; only its first
  // line changes.
  def.slots[6].member.name.Clear();
  // Without a serial the map is filled from the default agenda, which the edits above changed in
  // place, so they must come before this call.
  w->FillSeatMap(std::nullopt, nullptr, false);

  // The full default hall has 42 seats; units 3 and 4 drop out.
  EXPECT_EQ(w->Seats().size(), 40u);
  EXPECT_EQ(w->SeatOf(3), nullptr);
  EXPECT_EQ(w->SeatOf(4), nullptr);
  EXPECT_EQ(w->SeatOf(12)->GetState(), kSeatSpeak);
  EXPECT_EQ(w->SeatOf(20)->GetState(), kSeatRequest);
  EXPECT_EQ(w->SeatOf(5)->GetState(), kSeatRequest);
  EXPECT_EQ(w->SeatOf(33)->GetState(), kSeatDisabled);
  EXPECT_EQ(w->SeatOf(1)->GetState(), kSeatNormal);
  EXPECT_EQ(w->SeatOf(501)->GetState(), kSeatNormal);
  EXPECT_TRUE(w->SeatOf(9)->UnitFlag());
  EXPECT_FALSE(w->SeatOf(10)->UnitFlag());
  // Line 1 shows the member's name (or the title without a member), line 2 label and address.
  EXPECT_EQ(w->SeatOf(12)->GetCaptionFlags(), 14);
  EXPECT_EQ(w->SeatOf(12)->Line1Text(), RecordQString(frame->Par().members[12].name));
  EXPECT_EQ(w->SeatOf(6)->GetCaptionFlags(), 13);
  EXPECT_EQ(w->SeatOf(6)->Line1Text(), QStringLiteral("Delegate"));
  EXPECT_EQ(w->SeatOf(12)->Line2Text(), QStringLiteral("12:12"));
  // Here label 41 and address 501 differ, which shows that the two halves of the line come from
  // separate fields; at seat 12 they look alike.
  EXPECT_EQ(w->SeatOf(501)->Line2Text(), QStringLiteral("41:501"));
  EXPECT_EQ(w->SeatOf(20)->CurrentPicture(), QStringLiteral("Pic_Mem_Request.bmp"));
  EXPECT_EQ(w->SeatOf(12)->CurrentPicture(), QStringLiteral("Pic_Mem_Speak.bmp"));
  EXPECT_EQ(w->SeatOf(501)->CurrentPicture(), QStringLiteral("Pic_Chief_Normal.bmp"));
  EXPECT_EQ(w->SeatOf(33)->CurrentPicture(), QStringLiteral("Pic_Mem_Disabled.bmp"));

  // Lists change: the states follow without rebuilding the map.
  CUnitAgendarMem* seat12 = w->SeatOf(12);
  frame->SetLists({}, {12});
  w->SendMessage(0x52D /* UM_UNIT_LISTS */);
  // The state is read through the pointer taken before the message, so the existing seat itself
  // must have been updated.
  EXPECT_EQ(seat12->GetState(), kSeatRequest);
}

TEST_F(UnitStateTest, AgendaWithoutSeatsLeavesTheMapEmptyAndUnknownSerialFallsBack) {
  CMeetControl* w = frame->Meet();
  auto empty = NewRecord<_tagMeetAgendar>();
  empty->sn.SetUtf8("EMPTY-1");
  empty->name.SetUtf8("No seats");
  // The agenda is saved so that its serial is found. A known agenda without seats must give an
  // empty map and must not fall back to the default one.
  ASSERT_TRUE(frame->Database().Meetings().Save(*empty));
  w->FillSeatMap(u"EMPTY-1", nullptr, false);
  EXPECT_EQ(w->SeatMap()->GetCount(), 0);
  EXPECT_TRUE(frame->Database().Meetings().Remove(std::u16string_view(u"EMPTY-1")));

  // Clearing this name in the default agenda marks it: "Delegate" at seat 8 then shows that the
  // fallback read the default agenda as it is now.
  frame->Par().defaultAgenda.slots[8].member.name.Clear();
  w->FillSeatMap(u"NO-SUCH-MEETING", nullptr, false);
  EXPECT_EQ(w->Seats().size(), 42u);
  EXPECT_EQ(w->SeatOf(8)->Line1Text(), QStringLiteral("Delegate"));
}

TEST_F(UnitStateTest, SignInRecordMarksAbsentUnitsWhenFinishedOrForced) {
  CMeetControl* w = frame->Meet();
  auto sign = std::make_unique<_tagSignAgendar>();
  ClearRecord(*sign);
  // Both arrays are indexed by unit: 5 is expected but not signed in, 6 is expected and signed in,
  // and 7 is not expected at all. Only the first combination may give an absent mark.
  sign->expected[5] = 1;
  sign->expected[6] = 1;
  sign->finalSigned[6] = 1;
  sign->state = kAgendaRunning;
  // While the sign-in is still running, a unit that has not signed may yet do so, hence no mark
  // without the last argument.
  w->FillSeatMap(std::nullopt, sign.get(), false);
  EXPECT_FALSE(w->SeatOf(5)->AbsentMark());
  w->FillSeatMap(std::nullopt, sign.get(), true);
  EXPECT_TRUE(w->SeatOf(5)->AbsentMark());
  EXPECT_FALSE(w->SeatOf(6)->AbsentMark());
  EXPECT_FALSE(w->SeatOf(7)->AbsentMark());
  // The absent mark has a picture of its own; it is not the disabled one that a unit without
  // presence gets.
  EXPECT_EQ(w->SeatOf(5)->CurrentPicture(), QStringLiteral("Pic_Mem_Active.bmp"));
}

TEST_F(UnitStateTest, AFillAgainReusesTheSeatsAndResetsWhatTheNewAgendaDoesNotShow) {
  CMeetControl* w = frame->Meet();
  frame->SetFlag(9, 1);
  auto sign = std::make_unique<_tagSignAgendar>();
  ClearRecord(*sign);
  sign->expected[5] = 1;
  // The finished state alone is enough for the mark; the last argument stays false below.
  sign->state = kAgendaFinished;
  w->FillSeatMap(std::nullopt, sign.get(), false);
  ASSERT_TRUE(w->SeatOf(5)->AbsentMark());
  ASSERT_TRUE(w->SeatOf(9)->UnitFlag());
  std::map<int, CUnitAgendarMem*> first;
  for (CUnitAgendarMem* s : w->Seats()) first[s->GetAddress()] = s;

  // The next agenda drops seat 3, adds unit 520 in the place of seat 4, names another member
  // at seat 12, and unit 9 no longer raises its flag.
  _tagMeetAgendar& def = frame->Par().defaultAgenda;
  def.slots[3].seat.label.Clear();
  def.slots[4].seat.address = 520;
  def.slots[12].member.name.SetUtf8("Someone else");
  frame->SetFlag(9, 0);
  // The fill may delete a seat that is no longer shown. QPointer then turns null, where a plain
  // pointer would dangle.
  QPointer<CUnitAgendarMem> seat3 = first[3];
  w->FillSeatMap(std::nullopt, nullptr, false);

  const std::vector<CUnitAgendarMem*> seats = w->Seats();
  // Unit 520 replaces unit 4 one for one and seat 3 goes without a successor, so 42 seats become
  // 41.
  EXPECT_EQ(seats.size(), first.size() - 1);
  for (CUnitAgendarMem* s : seats)
    if (s->GetAddress() != 520) {
      EXPECT_EQ(s, first[s->GetAddress()]) << "seat " << s->GetAddress() << " reused";
    }
  EXPECT_EQ(w->SeatOf(3), nullptr);
  // The new unit takes one of the two seats no longer shown; the other leaves the map.
  ASSERT_NE(w->SeatOf(520), nullptr);
  QPointer<CUnitAgendarMem> other = w->SeatOf(520) == seat3 ? first[4] : seat3.data();
  EXPECT_TRUE(w->SeatOf(520) == seat3 || w->SeatOf(520) == first[4]);
  EXPECT_TRUE(other.isNull() || other->parent() == nullptr);
  EXPECT_EQ(w->SeatOf(520)->Line2Text(), QStringLiteral("4:520"));
  EXPECT_EQ(w->SeatOf(12)->Line1Text(), QStringLiteral("Someone else"));
  // The seat is reused, so a mark from the previous fill would remain unless the fill without a
  // sign-in record clears it.
  EXPECT_FALSE(w->SeatOf(5)->AbsentMark());
  EXPECT_FALSE(w->SeatOf(9)->UnitFlag());
  // The map keeps the agenda's order, and a screen reader finds every seat in it.
  for (std::size_t i = 1; i < seats.size(); ++i)
    if (seats[i]->GetAddress() != 520 && seats[i - 1]->GetAddress() != 520) {
      // Addresses rise along the map except at unit 520, which sits where unit 4 was; pairs that
      // touch it are left out.
      EXPECT_LT(seats[i - 1]->GetAddress(), seats[i]->GetAddress());
    }
  // With seat 3 gone, the slot after unit 2 is the one now holding unit 520.
  EXPECT_EQ(w->SeatMap()->GetItemIndex(w->SeatOf(520)),
            w->SeatMap()->GetItemIndex(w->SeatOf(2)) + 1);
  QAccessibleInterface* map = QAccessible::queryAccessibleInterface(w->SeatMap()->GetWidget());
  ASSERT_NE(map, nullptr);
  int found = 0;
  // The lambda calls itself for the children, so it needs a named std::function that it can
  // capture by reference.
  std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* i) {
    found += qobject_cast<CUnitAgendarMem*>(i->object()) != nullptr;
    for (int c = 0; c < i->childCount(); ++c) walk(i->child(c));
  };
  walk(map);
  EXPECT_EQ(found, int(seats.size()));
}
