/*
 * Checks the helpers that work on records in memory, without opening a database: text keys and
 * dates, reversible password scrambling, the walk over member entries, and the copying of seats
 * and members into agenda slots. The tests share no state. Those about the hall fill a parameter
 * record first and then let a helper carry its seats or members over into an agenda.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "data/AgendaText.h"
#include "data/CDataCommProcess.h"
#include "data/HallSnapshot.h"
#include "data/PasswordScramble.h"
#include "data/RecordDefaults.h"

namespace {

TEST(AgendaText, KeysOfStatesTypesAndDates) {
  // Values combine like bits: 3 (1+2) yields the key of 2, 9 (8+1) that of 1 and 12 (8+4) that of
  // 4, so 8 gives way in both; 0 and 16 fall back to the not-started key.
  const std::pair<int, const char*> states[] = {
      {1, "strEditng"},  {2, "strRuning"},   {3, "strRuning"},
      {4, "strNoStart"}, {8, "strFinished"}, {12, "strNoStart"},
      {9, "strEditng"},  {0, "strNoStart"},  {16, "strNoStart"}};
  for (const auto& [s, key] : states) EXPECT_EQ(StateText(s), key) << s;
  EXPECT_EQ(VoteTypeText(0), "strVoteTypeXj");
  EXPECT_EQ(VoteTypeText(2), "strVoteTypePf");
  EXPECT_EQ(VoteTypeText(3), "strVoteTypePj");
  EXPECT_EQ(VoteTypeText(4), "");
  EXPECT_EQ(ShowTypeText(1), "strAgShowTypeWafer");
  EXPECT_EQ(ShowTypeText(2), "strAgShowTypePile");
  EXPECT_EQ(ShowTypeText(-1), "");
  SystemTime t{};
  t.year = 2026;
  t.month = 12;
  t.day = 18;
  EXPECT_EQ(FormatDate(t), "18 / 12 / 2026");
  // Room for five characters and the terminator: the 14-character date is cut, and the result
  // counts what was written, 5.
  char small[6];
  EXPECT_EQ(FormatDate(small, sizeof small, t), 5u);
  EXPECT_STREQ(small, "18 / ");
}

TEST(PasswordScramble, RoundTripKeepsLengthAndStopsAtZero) {
  const std::u16string plain = u"Pa55 wörd密";
  const std::u16string scrambled = ScrambleText(plain);
  EXPECT_EQ(scrambled.size(), plain.size());
  EXPECT_NE(scrambled, plain);
  EXPECT_EQ(ScrambleText(scrambled), plain);
  // The explicit length 5 keeps the embedded zero in the string; without it the constructor would
  // stop there and the case would test nothing.
  EXPECT_EQ(ScrambleText(std::u16string(u"ab\0cd", 5)), ScrambleText(u"ab"));
  UText<32> field;
  StoreScrambled(field, plain);
  EXPECT_FALSE(field.Equals(plain));
  EXPECT_EQ(ReadScrambled(field), plain);
}

TEST(MemberProcess, WalksUsedEntriesOnly) {
  auto par = NewRecord<_tagPar>();
  par->members[3].number.Set(u"3");
  par->members[3].name.Set(u"Ann");
  par->members[5].name.Set(u"free: no number");  // free although it holds text
  par->members[512].number.Set(u"512");
  _tagUnitMemberProp buffer{};
  _tagUnitMemberProp out{};
  CDataMemberProcess p(*par, buffer);
  EXPECT_EQ(p.Index(), -1);
  EXPECT_EQ(p.Count(), 2);
  ASSERT_TRUE(p.MoveFirst());
  // MoveFirst stops at 1 although that entry is free; it is reading that moves the index on to 3.
  EXPECT_EQ(p.Index(), 1);
  ASSERT_TRUE(p.ReadCurrent(&out));  // skips the free entries up to the first used one
  EXPECT_EQ(p.Index(), 3);
  EXPECT_EQ(out.name.Str(), u"Ann");
  ASSERT_TRUE(p.MoveNext());
  EXPECT_EQ(p.Index(), 512);
  EXPECT_FALSE(p.MoveNext());
  EXPECT_EQ(p.Index(), -1);
  ASSERT_TRUE(p.ReadCurrent());  // a negative index counts as 0
  EXPECT_EQ(p.Index(), 3);
}

TEST(HallSnapshot, SeatsFromTheHallMembersKeptOrCleared) {
  auto par = NewRecord<_tagPar>();
  InitNewSeat(par->seats[1], kUnitDelegate);
  par->seats[1].address = 1;
  par->seats[1].label.Set(u"1");
  InitNewSeat(par->seats[2], kUnitChairman);
  par->seats[2].address = 2;
  par->seats[2].label.Set(u"2");
  auto agenda = NewRecord<_tagMeetAgendar>();
  // The address stored in the slot decides, not the one in the hall: both hall seats have an
  // address, yet slot 2 loses its member.
  agenda->slots[1].seat.address = 1;  // seat with a member: member kept
  agenda->slots[1].member.number.Set(u"7");
  agenda->slots[2].member.number.Set(u"8");  // stored seat has address 0: member cleared
  SnapshotHall(*par, *agenda);
  EXPECT_EQ(agenda->slots[1].member.number.Str(), u"7");
  EXPECT_TRUE(agenda->slots[2].member.IsFree());
  EXPECT_EQ(std::memcmp(&agenda->slots[2].seat, &par->seats[2], sizeof(_tagSeatProp)), 0);
  EXPECT_EQ(agenda->slots[2].seat.states[3].picture.Str(), u"Pic_Chief_Request.bmp");

  par->defaultAgenda.slots[1].member.number.Set(u"1");
  RebuildDefaultAgenda(*par);
  EXPECT_TRUE(par->defaultAgenda.slots[1].member.IsFree());
  EXPECT_TRUE(par->defaultAgenda.slots[1].IsPlaced());
}

TEST(HallSnapshot, MemberRefreshCopiesChangedEntries) {
  auto par = NewRecord<_tagPar>();
  par->members[7].number.Set(u"7");
  par->members[7].name.Set(u"New name");
  auto agenda = NewRecord<_tagMeetAgendar>();
  agenda->slots[1].member.number.Set(u"7");
  agenda->slots[1].member.name.Set(u"Old name");
  agenda->slots[2].member.number.Set(u"600");  // no such member number: left alone
  agenda->slots[2].member.name.Set(u"Keep");
  EXPECT_TRUE(RefreshMembers(*par, *agenda));
  EXPECT_EQ(agenda->slots[1].member.name.Str(), u"New name");
  EXPECT_EQ(agenda->slots[2].member.name.Str(), u"Keep");
  EXPECT_FALSE(RefreshMembers(*par, *agenda));  // nothing left to change
}

}  // namespace
