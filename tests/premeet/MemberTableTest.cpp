// The member table without windows: free numbers, the choice-list line parsing, the clean-up of
// fields whose text left its list.
#include <gtest/gtest.h>

#include <vector>

#include "premeet/CMemListCustomDlg.h"
#include "premeet/CPreMtMemberTable.h"

namespace {

// Each number in used is written to the record with the same index; expected is the answer of
// FirstFree, where 0 means that no number is left.
struct FreeCase {
  std::vector<int> used;
  int expected;
};

TEST(MemberTableTest, FirstFreeNumberIsTheSmallestUnused) {
  std::vector<int> all;
  for (int n = 1; n <= 512; ++n) all.push_back(n);
  // Numbers 1 to 511 are taken here, which leaves only the top of the range, 512, as the answer.
  std::vector<int> allButLast(all.begin(), all.end() - 1);
  const FreeCase cases[] = {
      {{}, 1}, {{1, 2, 4}, 3}, {{2, 3}, 1}, {allButLast, 512}, {all, 0},
  };
  auto par = NewRecord<_tagPar>();
  for (const FreeCase& c : cases) {
    // The record is shared by the cases. Without the clearing, {2, 3} would still find 1 and 4
    // from the case before and the answer would be 5, not 1.
    ClearRecord(*par);
    for (int n : c.used) SetMemberText(par->members[n].number, QString::number(n));
    EXPECT_EQ(CPreMtMemberTable::FirstFree(*par), c.expected) << c.used.size() << " used";
  }
}

// Record 5 counts as used only when its text is a number from 1 to 512. Empty text, 0, 513 and
// text with a letter in it leave it free.
TEST(MemberTableTest, OnlyValidNumbersCountAsInUse) {
  auto par = NewRecord<_tagPar>();
  const std::pair<const char*, bool> cases[] = {
      {"5", true}, {"", false}, {"0", false}, {"513", false}, {"x5", false}};
  for (const auto& [text, inUse] : cases) {
    SetMemberText(par->members[5].number, QString::fromLatin1(text));
    EXPECT_EQ(CPreMtMemberTable::InUse(*par, 5), inUse) << text;
  }
  // The index is held to the same range as the text, so 0 and 513 are answered with false.
  EXPECT_FALSE(CPreMtMemberTable::InUse(*par, 0));
  EXPECT_FALSE(CPreMtMemberTable::InUse(*par, 513));
}

// cut is the expected result of ParseLines, true when text or lines were dropped; first and last
// are the outer entries that remain.
struct ParseCase {
  QString text;
  int count;
  bool cut;
  QString first, last;
};

TEST(MemberTableTest, ChoiceListLinesAreCutToTheirLimits) {
  const QString seventy(70, QLatin1Char('x'));
  QStringList many;
  for (int i = 1; i <= 130; ++i) many << QStringLiteral("entry %1").arg(i);
  // A line break separates entries, so "a\n" gives a second, empty one, and \r\n counts as one
  // break. The last two cases pass the limits: 70 characters become 63, and 130 lines become 128.
  const ParseCase cases[] = {
      {QStringLiteral("Trade\nScience\nCulture"), 3, false, QStringLiteral("Trade"),
       QStringLiteral("Culture")},
      {QString(), 1, false, QString(), QString()},  // an empty text is one empty entry
      {QStringLiteral("a\n"), 2, false, QStringLiteral("a"), QString()},
      {QStringLiteral("a\r\nb\rc"), 3, false, QStringLiteral("a"), QStringLiteral("c")},
      {seventy, 1, true, seventy.left(63), seventy.left(63)},
      {many.join(QLatin1Char('\n')), 128, true, QStringLiteral("entry 1"),
       QStringLiteral("entry 128")},
  };
  // One list serves all cases uncleared, so ParseLines must replace what it finds: the empty text
  // has to bring the count from 3 down to 1.
  auto list = std::make_unique<_tagCustomList>();
  for (const ParseCase& c : cases) {
    EXPECT_EQ(CMemListCustomDlg::ParseLines(c.text, *list), c.cut) << c.text.left(20).toStdString();
    EXPECT_EQ(int(list->count), c.count);
    EXPECT_EQ(CPreMtMemberTable::Entry(*list, 0), c.first);
    EXPECT_EQ(CPreMtMemberTable::Entry(*list, c.count - 1), c.last);
  }
  // The join shows what was kept, and parses back to the same list.
  ASSERT_TRUE(CMemListCustomDlg::ParseLines(seventy + QStringLiteral("\nshort"), *list));
  EXPECT_EQ(CMemListCustomDlg::JoinLines(*list), seventy.left(63) + QStringLiteral("\nshort"));
}

// 62 letters and a two-unit character make 64 units. A plain cut at 63 would keep half of the
// pair, so the entry ends at 62 and the cut is still reported.
TEST(MemberTableTest, ALineCutInsideASurrogatePairDropsTheHalfCharacter) {
  QString text(62, QLatin1Char('a'));
  text += QString::fromUtf8("\xF0\x9F\x98\x80");  // units 63 and 64
  auto list = std::make_unique<_tagCustomList>();
  EXPECT_TRUE(CMemListCustomDlg::ParseLines(text, *list));
  EXPECT_EQ(CPreMtMemberTable::Entry(*list, 0), QString(62, QLatin1Char('a')));
}

TEST(MemberTableTest, FieldsWhoseTextLeftItsListAreCleared) {
  auto par = NewRecord<_tagPar>();
  CPreMtMemberTable::Append(par->customLists[kListDelegation], QStringLiteral("Trade"));
  CPreMtMemberTable::Append(par->customLists[kListNation], QStringLiteral("Jordan"));
  for (int n : {1, 2}) {
    SetMemberText(par->members[n].number, QString::number(n));
    SetMemberText(par->members[n].delegation,
                  n == 1 ? QStringLiteral("Trade") : QStringLiteral("Science"));
    SetMemberText(par->members[n].nation, QStringLiteral("Jordan"));
    SetMemberText(par->members[n].language, QStringLiteral("Arabic"));
  }
  // A free entry keeps its bytes: it is nobody's field.
  SetMemberText(par->members[3].delegation, QStringLiteral("Science"));
  // The three are the delegation of member 2 and the language of both members, since no language
  // was ever added to its list. Record 3 has no number and is passed over.
  EXPECT_EQ(CPreMtMemberTable::ClearFieldsNotInLists(*par), 3);
  EXPECT_EQ(MemberText(par->members[1].delegation), QStringLiteral("Trade"));
  EXPECT_TRUE(par->members[2].delegation.Empty());
  EXPECT_EQ(MemberText(par->members[2].nation), QStringLiteral("Jordan"));
  EXPECT_TRUE(par->members[1].language.Empty());
  EXPECT_EQ(MemberText(par->members[3].delegation), QStringLiteral("Science"));
}

TEST(MemberTableTest, AppendRefusesAFullListAndKeepsEntriesUnique) {
  auto list = std::make_unique<_tagCustomList>();
  ClearRecord(*list);
  for (int i = 0; i < 128; ++i) ASSERT_TRUE(CPreMtMemberTable::Append(*list, QString::number(i)));
  // A text already in the list succeeds even when the list is full, so the search for a duplicate
  // has to come before the check for room.
  EXPECT_TRUE(CPreMtMemberTable::Append(*list, QStringLiteral("5"))) << "already there";
  EXPECT_FALSE(CPreMtMemberTable::Append(*list, QStringLiteral("new")));
  EXPECT_EQ(int(list->count), 128);
}

}  // namespace
