// The column rules of the report lists, on records built in the test.
#include <gtest/gtest.h>

#include "report/ReportRows.h"

using namespace reportrows;

namespace {

// The language texts as their keys, so a cell shows which key it took.
const TextFn kKeys = [](const char* key) { return QString::fromLatin1(key); };

// Fills the labels from slot 0 on. Fewer labels than slots leave the rest as NewRecord made them.
std::unique_ptr<_tagVoteAgendar> Vote(int type, std::initializer_list<const char*> labels) {
  auto v = NewRecord<_tagVoteAgendar>();
  v->sn.SetUtf8("V1");
  v->name.SetUtf8("Budget");
  v->resultTitle.SetUtf8("Budget: result");
  v->voteType = uint8_t(type);
  int i = 0;
  for (const char* l : labels) v->resultLabels[i++].SetUtf8(l);
  return v;
}

// The row has 16 columns, and the last seven, from column 9, are the result labels.
QStringList Tail(const QStringList& row) { return row.mid(9); }

}  // namespace

// One row layout serves all vote types, and the type decides which columns and label slots are
// filled and which read "---".
TEST(ReportRows, VoteItemColumnsByType) {
  auto resolution =
      Vote(kVoteResolution, {"Agree: yes", "Abstain：", "Oppose", "Not voted", "x", "y", "z"});
  resolution->namedVote = 1;
  resolution->tickType = 1;
  resolution->passThreshold = 66.5;
  // With passRule 1 the threshold reads ">=". The election below leaves the rule unset and gets
  // ">".
  resolution->passRule = 1;
  resolution->resultShowType = kShowPie;
  const QStringList r = VoteInfoRow(*resolution, kKeys);
  ASSERT_EQ(r.size(), 16);
  EXPECT_EQ(r.mid(0, 9),
            (QStringList{"V1", "Budget", "Budget: result", "strVoteTypeBj", "strTickMark",
                         "strVoteTickBySign", "strAgShowTypeWafer", "---", ">=66.50%"}));
  // Cut at the first ":" else the first "："; slots the type does not use read "---".
  EXPECT_EQ(Tail(r), (QStringList{"Agree", "Abstain", "Oppose", "Not voted", "---", "---", "---"}));

  auto election = Vote(kVoteElection, {"Anna", "Li", "Omar", "D", "E", "None", "Not voted"});
  election->candidates = 3;
  election->selections = 2;
  election->voterTotal = 42;
  election->passThreshold = 50;
  const QStringList e = VoteInfoRow(*election, kKeys);
  // The type text carries candidates and selections: choose 2 of 3 reads "3-2".
  EXPECT_EQ(e[3], "strVoteTypeXj:3-2");
  EXPECT_EQ(e[4], "strTickMarkNo");
  EXPECT_EQ(e[5], "strVoteTickTypeCustom");
  EXPECT_EQ(e[7], "42");
  EXPECT_EQ(e[8], ">50.00%");
  // Slots 0 to 4 are for candidates. With three of them, D and E are hidden even though they have
  // labels, while slots 5 and 6 keep their fixed meaning.
  EXPECT_EQ(Tail(e), (QStringList{"Anna", "Li", "Omar", "---", "---", "None", "Not voted"}));

  auto rating = Vote(kVoteRating, {"A", "B", "C", "D", "E", "F", "G"});
  // A rating uses the first six slots, and a scoring vote uses none.
  EXPECT_EQ(Tail(VoteInfoRow(*rating, kKeys)), (QStringList{"A", "B", "C", "D", "E", "F", "---"}));
  auto scoring = Vote(kVoteScoring, {"A", "B", "C", "D", "E", "F", "G"});
  EXPECT_EQ(Tail(VoteInfoRow(*scoring, kKeys)), QStringList(7, "---"));
}

TEST(ReportRows, ChoiceTexts) {
  auto resolution = Vote(kVoteResolution, {"Agree :", "Abstain：", "Oppose  ", "Not voted"});
  const struct {
    int key;
    // The key numbers do not follow the label slots: key 3 is the label in slot 1 and key 2 the
    // one in slot 2. A key outside the known ones, such as 7, reads as not voted.
    const char* text;
  } keys[] = {{1, "Agree"}, {3, "Abstain"}, {2, "Oppose"}, {0, "Not voted"}, {7, "Not voted"}};
  for (const auto& k : keys) EXPECT_EQ(ChoiceText(*resolution, k.key), k.text) << k.key;
  auto election = Vote(kVoteElection, {"Anna", "Li:", "Omar", "", "", "No candidate", "Not voted"});
  election->candidates = 3;
  // An election key is a bit mask: 0b101 has bits 0 and 2, so Anna and Omar.
  EXPECT_EQ(ChoiceText(*election, 0b101), "Anna,Omar");
  // Bit 1 is Li and bit 5 the label in slot 5, "No candidate".
  EXPECT_EQ(ChoiceText(*election, 0b100010), "Li,No candidate");
  EXPECT_EQ(ChoiceText(*election, 0), "Not voted");
  EXPECT_EQ(ChoiceText(*Vote(kVoteRating, {"A"}), 1), "");
  EXPECT_EQ(TrimLabel("Agree::"), "Agree:");  // one colon only
}

// The item decides which units are listed, and the agenda only adds the member's details to them.
// Units 3 and 501 have no member here and are listed all the same.
TEST(ReportRows, SignInDetailFromTheItemAndItsAgenda) {
  auto item = std::make_unique<_tagSignAgendar>();
  item->sn.SetUtf8("S1");
  for (int a : {3, 7, 501}) item->expected[a] = 1;
  auto agenda = NewRecord<_tagMeetAgendar>();
  agenda->slots[7].member.number.SetUtf8("12");
  agenda->slots[7].member.name.SetUtf8("李伟");
  agenda->slots[7].member.delegation.SetUtf8("North");

  // Never ran: every expected unit, none signed.
  auto rows = SignDetailRows(*item, agenda.get(), false, kKeys);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].tag, 7);
  EXPECT_EQ(rows[1].cells, (QStringList{"7", "12", "李伟", "North", "strNo"}));
  EXPECT_EQ(rows[2].cells[0], "501");

  item->finalSigned[7] = 1;
  item->liveSigned[3] = 1;  // only the final flag counts
  EXPECT_EQ(SignDetailRows(*item, agenda.get(), false, kKeys)[1].cells[4], "strYes");
  // With the third argument true only the absent units remain. Unit 3 is among them, although its
  // live flag is set.
  const auto absent = SignDetailRows(*item, agenda.get(), true, kKeys);
  ASSERT_EQ(absent.size(), 2u);
  EXPECT_EQ(absent[0].tag, 3);
  EXPECT_EQ(absent[1].tag, 501);

  // Without its meeting agenda: the addresses with empty member cells.
  const auto bare = SignDetailRows(*item, nullptr, false, kKeys);
  ASSERT_EQ(bare.size(), 3u);
  // The flag comes from the item, so it still reads "strYes" without an agenda.
  EXPECT_EQ(bare[1].cells, (QStringList{"7", "", "", "", "strYes"}));
}

// Rows come from the agenda's seats and choices from the vote's keys, matched by unit address.
TEST(ReportRows, VoteDetailOnlyForNamedVotesWithChoices) {
  auto agenda = NewRecord<_tagMeetAgendar>();
  for (int a : {1, 2, 5}) {
    agenda->slots[a].seat.label.SetUtf8(std::to_string(a));
    agenda->slots[a].seat.address = uint16_t(a);
    agenda->slots[a].member.name.SetUtf8("M" + std::to_string(a));
  }
  agenda->slots[9].seat.label.SetUtf8("9");  // placed but bound to no address
  auto v = Vote(kVoteResolution, {"Agree", "Abstain", "Oppose", "Not voted"});
  v->finalKey[1] = 1;
  v->finalKey[5] = 2;
  EXPECT_TRUE(VoteDetailRows(*v, *agenda).empty()) << "anonymous";
  v->namedVote = 1;
  const auto rows = VoteDetailRows(*v, *agenda);
  // Units 1, 2 and 5. Slot 9 is left out because it has a label but no address.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].cells, (QStringList{"1", "", "M1", "", "Agree"}));
  // Unit 2 has no key stored, which reads as not voted and does not drop the row.
  EXPECT_EQ(rows[1].cells[4], "Not voted");
  EXPECT_EQ(rows[2].cells[4], "Oppose");
  EXPECT_EQ(rows[2].tag, 5);
  // The same record as a rating gives no rows, so being named is not enough: the type must have
  // choices to show.
  v->voteType = kVoteRating;
  EXPECT_TRUE(VoteDetailRows(*v, *agenda).empty());
}

TEST(ReportRows, ScheduleMembersAndSignResults) {
  auto agenda = NewRecord<_tagMeetAgendar>();
  agenda->sn.SetUtf8("M1");
  agenda->name.SetUtf8("Plenary");
  agenda->info.start.day = 16;
  agenda->info.start.month = 3;
  agenda->info.start.year = 2026;
  const QStringList meet = MeetRow(*agenda);
  ASSERT_EQ(meet.size(), 7);
  // Day, month and year without leading zeros.
  EXPECT_EQ(meet[4], "16 / 3 / 2026");

  _tagUnitMemberProp m{};
  m.number.SetUtf8("3");
  m.sex = 1;
  m.seatNumber = 14;
  const QStringList member = MemberRow(m, kKeys);
  ASSERT_EQ(member.size(), 13);
  EXPECT_EQ(member[2], "strSexWoman");
  EXPECT_EQ(member[6], "14");

  auto sign = std::make_unique<_tagSignAgendar>();
  sign->lastExpected = 42;
  sign->lastSigned = 30;
  // The third number is derived, not stored: 42 expected - 30 signed in = 12 absent.
  EXPECT_EQ(SignResultRow(*sign).mid(3), (QStringList{"42", "30", "12"}));
  EXPECT_EQ(SelectorText("S01", "Roll call"), "S01 -- Roll call");
}
