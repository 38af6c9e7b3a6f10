// The live state of a unit from presence and the two unit lists, and the seats a meeting agenda
// puts on the map.
#include "MeetingFixture.h"
#include "QtTestEnv.h"
#include "meeting/CMeetControl.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/SeatText.h"
#include "meeting/UnitState.h"
#include "toolkit/CContainerUI.h"

using UnitStateTest = MeetingTest;

TEST_F(UnitStateTest, RequestWinsOverSpeakAndAbsentIsDisabled) {
  struct Case {
    bool present, inA, inB;
    int state;
  } cases[] = {
      {true, false, false, kSeatNormal}, {true, true, false, kSeatSpeak},  {true, false, true, kSeatRequest},
      {true, true, true, kSeatRequest},  {false, true, false, kSeatDisabled}, {false, true, true, kSeatDisabled},
  };
  for (const Case& c : cases) {
    frame->SetPresent({7}, c.present);
    frame->SetLists(c.inA ? std::initializer_list<int>{3, 7} : std::initializer_list<int>{3},
                    c.inB ? std::initializer_list<int>{7} : std::initializer_list<int>{});
    EXPECT_EQ(unitstate::LiveState(frame->Par(), frame->Npar(), 7), c.state)
        << "present " << c.present << " A " << c.inA << " B " << c.inB;
  }
  // Only the reported part of a list counts.
  frame->SetPresent({7}, true);
  frame->SetLists({3, 7}, {});
  frame->Par().unitListACount = 1;
  EXPECT_EQ(unitstate::LiveState(frame->Par(), frame->Npar(), 7), kSeatNormal);
  frame->Par().unitListACount = 99;  // a broken count never reads past the ten entries
  EXPECT_EQ(unitstate::LiveState(frame->Par(), frame->Npar(), 7), kSeatSpeak);
}

TEST_F(UnitStateTest, SeatMapShowsPlacedSeatsWithLiveStates) {
  frame->SetLists({12, 20}, {20, 5});
  frame->SetPresent({33}, false);
  frame->SetFlag(9, 1);
  CMeetControl* w = frame->Meet();
  // Unit 3 loses its label, unit 4 its address: neither is drawn.
  _tagMeetAgendar& def = frame->Par().defaultAgenda;
  def.slots[3].seat.label.clear();
  def.slots[4].seat.address = 0;
  def.slots[6].member.name.clear();
  w->FillSeatMap(std::nullopt, nullptr, false);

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
  EXPECT_EQ(w->SeatOf(501)->Line2Text(), QStringLiteral("41:501"));
  EXPECT_EQ(w->SeatOf(20)->CurrentPicture(), QStringLiteral("Pic_Mem_Request.bmp"));
  EXPECT_EQ(w->SeatOf(12)->CurrentPicture(), QStringLiteral("Pic_Mem_Speak.bmp"));
  EXPECT_EQ(w->SeatOf(501)->CurrentPicture(), QStringLiteral("Pic_Chief_Normal.bmp"));
  EXPECT_EQ(w->SeatOf(33)->CurrentPicture(), QStringLiteral("Pic_Mem_Disabled.bmp"));

  // Lists change: the states follow without rebuilding the map.
  CUnitAgendarMem* seat12 = w->SeatOf(12);
  frame->SetLists({}, {12});
  w->SendMessage(0x52D /* UM_UNIT_LISTS */);
  EXPECT_EQ(seat12->GetState(), kSeatRequest);
}

TEST_F(UnitStateTest, AgendaWithoutSeatsLeavesTheMapEmptyAndUnknownSerialFallsBack) {
  CMeetControl* w = frame->Meet();
  auto empty = NewRecord<_tagMeetAgendar>();
  empty->sn.setUtf8("EMPTY-1");
  empty->name.setUtf8("No seats");
  ASSERT_TRUE(frame->Database().meetings().save(*empty));
  w->FillSeatMap(u"EMPTY-1", nullptr, false);
  EXPECT_EQ(w->SeatMap()->GetCount(), 0);
  EXPECT_TRUE(frame->Database().meetings().remove(std::u16string_view(u"EMPTY-1")));

  frame->Par().defaultAgenda.slots[8].member.name.clear();
  w->FillSeatMap(u"NO-SUCH-MEETING", nullptr, false);
  EXPECT_EQ(w->Seats().size(), 42u);
  EXPECT_EQ(w->SeatOf(8)->Line1Text(), QStringLiteral("Delegate"));
}

TEST_F(UnitStateTest, SignInRecordMarksAbsentUnitsWhenFinishedOrForced) {
  CMeetControl* w = frame->Meet();
  auto sign = std::make_unique<_tagSignAgendar>();
  ClearRecord(*sign);
  sign->expected[5] = 1;
  sign->expected[6] = 1;
  sign->finalSigned[6] = 1;
  sign->state = kAgendaRunning;
  w->FillSeatMap(std::nullopt, sign.get(), false);
  EXPECT_FALSE(w->SeatOf(5)->AbsentMark());
  w->FillSeatMap(std::nullopt, sign.get(), true);
  EXPECT_TRUE(w->SeatOf(5)->AbsentMark());
  EXPECT_FALSE(w->SeatOf(6)->AbsentMark());
  EXPECT_FALSE(w->SeatOf(7)->AbsentMark());
  EXPECT_EQ(w->SeatOf(5)->CurrentPicture(), QStringLiteral("Pic_Mem_Active.bmp"));
}
