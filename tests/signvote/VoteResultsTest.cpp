// Vote counting, report cells and the TXT layouts, as pure functions of records.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "signvote/SignResults.h"
#include "signvote/VoteResults.h"
#include "signvote/WideFormat.h"

using namespace voteresult;
using widefmt::U;

namespace {

// Only type, candidate count, number and name are filled in. State, flags, threshold, rule and
// keys stay as NewRecord leaves them, so a test sets each one that its figures depend on.
std::unique_ptr<_tagVoteAgendar> Vote(int type, int candidates = 0) {
  auto v = NewRecord<_tagVoteAgendar>();
  v->voteType = uint8_t(type);
  v->candidates = uint8_t(candidates);
  v->sn.SetUtf8("V1");
  v->name.SetUtf8("Budget");
  return v;
}

// Three placed seats: addresses 1, 2 and 5 (seat 3 has no label, seat 4 no address).
std::unique_ptr<_tagMeetAgendar> Agenda() {
  auto m = NewRecord<_tagMeetAgendar>();
  const struct {
    int slot, address;
    const char *label, *number, *name, *delegation;
  } seats[] = {{1, 1, "1", "1", "Anna", "North"},
               {2, 2, "2", "2", "王伟", "南方"},
               {3, 3, "", "3", "X", "X"},
               {4, 0, "4", "4", "Y", "Y"},
               {5, 5, "5", "12", "Li", "East"}};
  for (const auto& s : seats) {
    // The slot index and the unit address are separate values. Slot 4 is filled but has address 0,
    // which is why it must not turn up in an export.
    _tagUnitSlot& u = m->slots[s.slot];
    u.seat.address = uint16_t(s.address);
    u.seat.label.SetUtf8(s.label);
    u.member.number.SetUtf8(s.number);
    u.member.name.SetUtf8(s.name);
    u.member.delegation.SetUtf8(s.delegation);
  }
  return m;
}

// The words of the verdict cell, in the order agreed, needed, passed, not passed.
const ReportTexts kTexts{u"Agreed", u"Needed", u"Passed", u"Not passed"};

// A file of tests/signvote/fixtures, as bytes.
std::string Fixture(const char* name) {
  // Binary mode keeps the byte order mark and the CR LF pairs as stored, which a byte-for-byte
  // comparison needs. A file that cannot be opened yields an empty string, so the comparison fails
  // instead of throwing.
  std::ifstream in(std::string(ZEL_SIGNVOTE_FIXTURES) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// An election byte with bit 7 set decodes to 0. Otherwise a shift right drops the lowest bit, and
// an empty result becomes 0x20, the blank vote. 0x0A (1010b) gives 101b = 5, the first and third
// candidates. A resolution byte loses its lowest bit too, so 0x06 and 0x07 both give 3. Scoring
// and rating bytes give 0.
TEST(VoteKeys, DecodingByType) {
  const struct {
    int type;
    uint8_t byte;
    uint16_t key;
  } cases[] = {
      {kVoteElection, 0x00, 0x20}, {kVoteElection, 0x01, 0x20}, {kVoteElection, 0x02, 1},
      {kVoteElection, 0x0A, 5},    {kVoteElection, 0x7F, 63},   {kVoteElection, 0x80, 0},
      {kVoteElection, 0xFF, 0},    {kVoteResolution, 0x02, 1},  {kVoteResolution, 0x04, 2},
      {kVoteResolution, 0x06, 3},  {kVoteResolution, 0x07, 3},  {kVoteScoring, 0x06, 0},
      {kVoteRating, 0x0A, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecodeKey(c.type, c.byte), c.key) << c.type << " " << int(c.byte);
}

// An election shows its candidates plus two fixed slots, 5 for blank and 6 for not voted, so three
// candidates make five items and slots 3 and 4 are skipped. A resolution uses slots 0 to 3 without
// a gap. An unknown type shows nothing.
TEST(VoteResults, ShownItemsAndSlots) {
  EXPECT_EQ(ShownItems(kVoteElection, 3), 5);
  EXPECT_EQ(ShownSlots(kVoteElection, 3), (std::vector<int>{0, 1, 2, 5, 6}));
  EXPECT_EQ(ShownSlots(kVoteResolution, 0), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(ShownItems(kVoteRating, 0), 6);
  EXPECT_EQ(ShownItems(kVoteScoring, 0), 1);
  EXPECT_EQ(ShownItems(7, 0), 0);
  EXPECT_TRUE(ShownSlots(7, 0).empty());
}

// Key values and slots are ordered differently: key 1 (agree) goes to slot 0, key 3 (abstain) to
// slot 1 and key 2 (oppose) to slot 2. The last two arguments are the units received and expected,
// and their difference is the not-voted figure, which shows even while the counts are hidden.
TEST(VoteResults, LiveCountsFollowTheShowFlag) {
  auto v = Vote(kVoteResolution);
  const uint16_t keys[] = {1, 1, 3, 2, 0};
  Slots s = LiveCount(*v, keys, 5, 5, 8);
  EXPECT_EQ(s, (Slots{0, 0, 0, 3, 0, 0, 0, 0}));  // counts hidden while voting
  v->liveCounts = 1;
  s = LiveCount(*v, keys, 5, 5, 8);
  EXPECT_EQ(s, (Slots{2, 1, 1, 3, 0, 0, 0, 0}));
  // 9 received of 8 expected must give 0 here; an unsigned difference would wrap to a huge number.
  s = LiveCount(*v, keys, 5, 9, 8);  // more received than expected
  EXPECT_EQ(s[3], 0u);

  auto e = Vote(kVoteElection, 3);
  e->liveCounts = 1;
  // The masks set bit 0 twice and bit 1 once, and 0x20 lands in slot 5. Slot 6 is 6 - 4 = 2,
  // because the live figure goes by the units received and not by the stored masks.
  const uint16_t masks[] = {0x01, 0x03, 0x20, 0};  // the last one was dropped (stored 0)
  s = LiveCount(*e, masks, 4, 4, 6);
  EXPECT_EQ(s, (Slots{2, 1, 0, 0, 0, 1, 2, 0}));  // the dropped key counts as voted live
}

// Final figures come from the stored keys, indexed by unit address. For a resolution, not voted is
// lastExpected - lastVoted, 10 - 6 = 4, and it stands in slot 3 and again in slot 6. Key 7 at
// address 9 matches no choice and adds to no slot.
TEST(VoteResults, FinalCounts) {
  auto v = Vote(kVoteResolution);
  v->finalKey[1] = 1, v->finalKey[2] = 3, v->finalKey[3] = 2, v->finalKey[4] = 1,
  v->finalKey[9] = 7;
  v->lastExpected = 10, v->lastVoted = 6;
  EXPECT_EQ(FinalCount(*v), (Slots{2, 1, 1, 4, 0, 0, 4, 0}));

  auto e = Vote(kVoteElection, 3);
  e->finalKey[1] = 0x03, e->finalKey[2] = 0x20, e->finalKey[3] = 0;  // 3: dropped key
  // Slot 6 is 5 expected minus the 2 units with a stored key, so 3. lastVoted would have given 5 -
  // 3 = 2, since it includes the dropped key.
  e->lastExpected = 5, e->lastVoted = 3;
  EXPECT_EQ(FinalCount(*e), (Slots{1, 1, 0, 0, 0, 1, 3, 0}));  // the dropped unit is not voted

  // A rating has no final count here: all slots stay 0 despite the key and the expected unit.
  // Before the start, NotStartedCount puts the whole voterTotal into slot 6.
  auto r = Vote(kVoteRating);
  r->finalKey[1] = 4, r->lastExpected = 3;
  EXPECT_EQ(FinalCount(*r), Slots{});
  r->voterTotal = 12;
  EXPECT_EQ(NotStartedCount(*r), (Slots{0, 0, 0, 0, 0, 0, 12, 0}));
}

// Rates are whole hundredths of a percent. 1/32 is 3.125 % and becomes 3.13; 1/20000 is exactly
// 0.005 % and becomes 0.01, while 1/20001 falls just below the half and becomes 0.00. A base of 0
// gives 0.00 instead of a division by zero.
TEST(Percent, RoundsHalfAwayFromZeroFromTheCounts) {
  const struct {
    uint64_t count, base;
    const char* text;
  } cases[] = {{2, 3, "66.67"},    {1, 5, "20.00"},    {1, 3, "33.33"}, {1, 7, "14.29"},
               {1, 8, "12.50"},    {1, 16, "6.25"},    {1, 32, "3.13"}, {1, 64, "1.56"},
               {0, 4, "0.00"},     {4, 4, "100.00"},   {5, 0, "0.00"},  {1, 20000, "0.01"},
               {1, 20001, "0.00"}, {511, 512, "99.80"}};
  for (const auto& c : cases)
    EXPECT_EQ(percent::Text(percent::Of(c.count, c.base)), c.text) << c.count << "/" << c.base;
  // The sign has to survive although the whole part is 0. A threshold that is not a number
  // converts to 0.
  EXPECT_EQ(percent::Text(-50), "-0.50");
  EXPECT_EQ(percent::ThresholdOf(66.67), 6667);
  EXPECT_EQ(percent::ThresholdOf(std::nan("")), 0);
}

TEST(Percent, SharesOfOneResultAddUpToAHundred) {
  using V = std::vector<percent::Hundredths>;
  // A third each: the hundredth left goes to the later of equal remainders.
  EXPECT_EQ(percent::Shares({1, 1, 1}, 3), (V{3333, 3333, 3334}));
  // A count of 0 leaves no remainder, so it never takes the spare hundredth, even though it stands
  // last.
  EXPECT_EQ(percent::Shares({1, 1, 1, 0}, 3), (V{3333, 3333, 3334, 0}));
  // The exact shares are 6666.67 and 3333.33 hundredths. Both are cut down first, then the missing
  // hundredth goes to the larger remainder, the first one.
  EXPECT_EQ(percent::Shares({2, 1}, 3), (V{6667, 3333}));
  // Seven ways: rounded alone they would sum to 100.03.
  EXPECT_EQ(percent::Shares({1, 1, 1, 1, 1, 1, 1}, 7),
            (V{1428, 1428, 1428, 1429, 1429, 1429, 1429}));
  EXPECT_EQ(percent::Shares({0, 0}, 0), (V{0, 0}));
  // Counts that do not add up to the base (several choices each) are rounded one by one.
  EXPECT_EQ(percent::Shares({2, 2, 1}, 3), (V{6667, 6667, 3333}));
  // Checks the sum on uneven splits. The counts run 1, 3, 7, 15 and so on, with the last one cut
  // to what is left, so they always add up to the base: 7 splits into 1, 3, 3 and 97 into 1, 3, 7,
  // 15, 31, 40.
  for (uint64_t base : {3u, 7u, 11u, 97u, 512u}) {
    std::vector<uint64_t> counts;
    for (uint64_t left = base, c = 1; left > 0; c = c * 2 + 1) {
      counts.push_back(std::min(c, left));
      left -= counts.back();
    }
    percent::Hundredths sum = 0;
    for (percent::Hundredths h : percent::Shares(counts, base)) sum += h;
    EXPECT_EQ(sum, percent::kWhole) << base;
  }
}

// Rule 0 asks for more than the threshold, rule 1 for at least the threshold. Comparing rounded
// rates would flip two of these cases: 1/3 would equal 33.33 and fail rule 0, and 2/3 would become
// 66.67 and pass rule 1. A threshold that is not a number fails even at 1 of 1, although
// ThresholdOf turns it into 0.
TEST(Percent, PassRuleOnTheExactCounts) {
  const struct {
    int rule;
    uint64_t count, base;
    double threshold;
    bool passed;
  } cases[] = {
      {0, 1, 2, 50.0, false},         {1, 1, 2, 50.0, true},    // exactly 50.00 %
      {1, 0, 0, 0.0, true},           {0, 0, 0, 0.0, false},    // no voter: a rate of 0
      {0, 1, 3, 33.33, true},         {1, 2, 3, 66.67, false},  // 33.333... and 66.666... %
      {0, 257, 512, 50.0, true},      {3, 9, 10, 50.0, false},  // an unknown rule never passes
      {1, 1, 1, std::nan(""), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(percent::Passed(c.rule, c.count, c.base, c.threshold), c.passed)
        << c.rule << " " << c.count << "/" << c.base << " " << c.threshold;
}

// Each case runs one set of counts through both outputs, so the report row and the TXT cannot
// drift apart. In "a third each" the cells share out 100.00 %, giving oppose 33.34, while the
// agree rate in the verdict and the TXT stays 33.33.
TEST(VoteResults, ResolutionFiguresInReportRowAndTxt) {
  // counts → the report row's shares and verdict, and the TXT's agree rate and result.
  const struct {
    const char* name;
    int agree, abstain, oppose, expected;
    double threshold;
    int rule;
    const char16_t* cells[4];  // agree, abstain, oppose, not voted
    const char16_t* verdict;
    const char* txtRate;
    bool txtPassed;
  } cases[] = {
      {"2 of 3",
       2,
       0,
       1,
       3,
       50.0,
       0,
       {u"2 (66.67%)", u"0 (0.00%)", u"1 (33.33%)", u"0 (0.00%)"},
       u"Agreed: 66.67% > Needed: 50.00% ,  Passed",
       "66.67",
       true},
      {"1 of 5",
       1,
       2,
       2,
       5,
       20.0,
       0,
       {u"1 (20.00%)", u"2 (40.00%)", u"2 (40.00%)", u"0 (0.00%)"},
       u"Agreed: 20.00% <= Needed: 20.00% ,  Not passed",
       "20.00",
       false},
      {"a third each",
       1,
       1,
       1,
       3,
       33.33,
       0,
       {u"1 (33.33%)", u"1 (33.33%)", u"1 (33.34%)", u"0 (0.00%)"},
       u"Agreed: 33.33% > Needed: 33.33% ,  Passed",
       "33.33",
       true},
      {"1 of 3 voted",
       1,
       0,
       0,
       3,
       50.0,
       1,
       {u"1 (33.33%)", u"0 (0.00%)", u"0 (0.00%)", u"2 (66.67%)"},
       u"Agreed: 33.33% < Needed: 50.00% ,  Not passed",
       "33.33",
       false},
      {"no voter",
       0,
       0,
       0,
       0,
       50.0,
       0,
       {u"0 (0%)", u"0 (0%)", u"0 (0%)", u"0 (0%)"},
       u"Agreed: 0.00% <= Needed: 50.00% ,  Not passed",
       "0.00",
       false},
      {"50.00 more than",
       2,
       0,
       2,
       4,
       50.0,
       0,
       {u"2 (50.00%)", u"0 (0.00%)", u"2 (50.00%)", u"0 (0.00%)"},
       u"Agreed: 50.00% <= Needed: 50.00% ,  Not passed",
       "50.00",
       false},
      {"50.00 at least",
       2,
       0,
       2,
       4,
       50.0,
       1,
       {u"2 (50.00%)", u"0 (0.00%)", u"2 (50.00%)", u"0 (0.00%)"},
       u"Agreed: 50.00% >= Needed: 50.00% ,  Passed",
       "50.00",
       true},
  };
  // Eight placed seats cover the largest case, which expects five units. A seat needs both an
  // address and a label to appear in the TXT, and its key is counted there only then.
  auto agenda = NewRecord<_tagMeetAgendar>();
  for (int a = 1; a <= 8; ++a) {
    agenda->slots[a].seat.address = uint16_t(a);
    agenda->slots[a].seat.label.SetUtf8("seat");
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto v = Vote(kVoteResolution);
    v->state = kAgendaFinished;
    // The address runs on through the three loops, so the votes fill units 1, 2, 3 and up without
    // a gap. It ends one past the last voter, which makes a - 1 the number voted.
    int a = 1;
    for (int i = 0; i < c.agree; ++i) v->finalKey[a++] = kKeyAgree;
    for (int i = 0; i < c.abstain; ++i) v->finalKey[a++] = kKeyAbstain;
    for (int i = 0; i < c.oppose; ++i) v->finalKey[a++] = kKeyOppose;
    v->lastExpected = uint16_t(c.expected), v->lastVoted = uint16_t(a - 1);
    v->passThreshold = c.threshold, v->passRule = uint8_t(c.rule);
    // Counts stand in every second cell from 4 on: agree 4, abstain 6, oppose 8. Not voted is in
    // the last pair, so k = 3 gives 4 + 6 + 6 = 16.
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(ReportCell(*v, 4 + 2 * k + (k == 3 ? 6 : 0), kTexts), c.cells[k]) << k;
    // The verdict prints rounded figures but decides on the exact ones, hence "33.33% > 33.33%"
    // with Passed.
    EXPECT_EQ(ReportCell(*v, 17, kTexts), c.verdict);
    const std::u16string txt = ExportText(*v, agenda.get());
    EXPECT_NE(txt.find(U("赞成率为:") + U(c.txtRate) + u"%"), std::u16string::npos);
    // Neither result text contains the other, because they differ right after the colon, so
    // finding one proves the right one was written.
    EXPECT_NE(txt.find(U(c.txtPassed ? "结果:通过！" : "结果:未通过！")), std::u16string::npos);
  }
}

// The row holds number, name and title, then seven pairs of label and count in cells 3 to 16, and
// the verdict in 17. A resolution fills the first three pairs and the last; the pairs between show
// dashes. The fourth label therefore appears in cell 15, not 9.
TEST(VoteResults, ReportCellsOfAResolution) {
  auto v = Vote(kVoteResolution);
  v->state = kAgendaFinished;
  v->votingTitle.SetUtf8("Vote now");
  v->resultTitle.SetUtf8("Result");
  const char* labels[] = {"Yes", "Abstain", "No", "Absent"};
  for (int i = 0; i < 4; ++i) v->resultLabels[i].SetUtf8(labels[i]);
  v->finalKey[1] = 1, v->finalKey[2] = 1, v->finalKey[3] = 2;
  v->lastExpected = 4, v->lastVoted = 3;
  v->passThreshold = 50.0;
  v->passRule = 0;
  const std::u16string want[kReportCells] = {
      u"V1",        u"Budget",     u"Result",
      u"Yes",       u"2 (50.00%)", u"Abstain",
      u"0 (0.00%)", u"No",         u"1 (25.00%)",
      u"---",       u"---",        u"---",
      u"---",       u"---",        u"---",
      u"Absent",    u"1 (25.00%)", u"Agreed: 50.00% <= Needed: 50.00% ,  Not passed"};
  for (int c = 0; c < kReportCells; ++c) EXPECT_EQ(ReportCell(*v, c, kTexts), want[c]) << c;
  // 2 of 4 is exactly the threshold, so changing the rule alone turns the verdict and its
  // comparison sign.
  v->passRule = 1;
  EXPECT_EQ(ReportCell(*v, 17, kTexts), u"Agreed: 50.00% >= Needed: 50.00% ,  Passed");
  // A vote that has not started shows its voting title in place of the result title. Cell 18 lies
  // past the verdict and gives an empty text.
  v->state = kAgendaNotStarted;
  EXPECT_EQ(ReportCell(*v, 2, kTexts), u"Vote now");
  EXPECT_EQ(ReportCell(*v, 18, kTexts), u"");
}

// lastExpected is left unset, so there is no base for a share. The count is still printed, with a
// plain "0%" instead of two decimals, while the verdict keeps "0.00%". An election without any
// counts does the same.
TEST(VoteResults, ReportRowWithNoExpectedUnits) {
  auto v = Vote(kVoteResolution);
  v->finalKey[1] = 1;
  EXPECT_EQ(ReportCell(*v, 4, kTexts), u"1 (0%)");
  EXPECT_EQ(ReportCell(*v, 16, kTexts), u"0 (0%)");
  EXPECT_EQ(ReportCell(*v, 17, kTexts), u"Agreed: 0.00% <= Needed: 0.00% ,  Not passed");
  auto e = Vote(kVoteElection, 2);
  EXPECT_EQ(ReportCell(*e, 16, kTexts), u"0 (0%)");
}

// Unit 2 chose both candidates and counts twice, so the slots add up to 5 although 4 units were
// expected. Against a base of 4 the shares would exceed 100 %.
TEST(VoteResults, ReportCellsOfAnElection) {
  auto e = Vote(kVoteElection, 2);
  e->finalKey[1] = 0x01, e->finalKey[2] = 0x03, e->finalKey[3] = 0x20;
  e->lastExpected = 4, e->lastVoted = 3;
  // Slots 1, 2, 0, 0, 0, 1, 1: the base is their sum, 5.
  EXPECT_EQ(ReportCell(*e, 4, kTexts), u"2 (40.00%)");
  EXPECT_EQ(ReportCell(*e, 6, kTexts), u"1 (20.00%)");
  EXPECT_EQ(ReportCell(*e, 8, kTexts), u"---");  // a third candidate is not shown
  EXPECT_EQ(ReportCell(*e, 14, kTexts), u"1 (20.00%)");
  // Not voted is a share of the same base: the row adds up to 100.00 %.
  EXPECT_EQ(ReportCell(*e, 16, kTexts), u"1 (20.00%)");
  EXPECT_EQ(ReportCell(*e, 17, kTexts), u"---");
  auto longName = Vote(kVoteRating);
  // A name of 100 characters comes out as 63: it is shortened, not refused.
  longName->name.Set(std::u16string(100, u'x'));
  EXPECT_EQ(ReportCell(*longName, 1, kTexts).size(), 63u);
}

// A CR in the name becomes CR LF plus the six tabs of the heading, so each line of the name is
// indented alike. The rows are padded with spaces, and the literal fixes their exact number.
TEST(VoteExport, NamedResolutionByteForByte) {
  auto v = Vote(kVoteResolution);
  v->name.Set(u"Budget\r2027");
  v->namedVote = 1;
  // Unit 3 agreed, but its seat has no label: it gets no row and its vote is left out of the TXT's
  // totals. Agree is therefore 1 of 4, 25.00 %, which misses the 50 % needed. Not voted is 4 - 2 =
  // 2.
  v->finalKey[1] = 1, v->finalKey[2] = 2, v->finalKey[3] = 1, v->finalKey[5] = 0;
  v->lastExpected = 4, v->lastVoted = 2;
  v->passThreshold = 50.0;
  v->passRule = 1;
  auto agenda = Agenda();
  const std::u16string want =
      u"\uFEFF\t\t\t\t\t\tBudget\r\n\t\t\t\t\t\t2027\r\n\r\n"
      u"ID   编号      姓名        代表团          表决结果\r\n"
      u"\r\n1    1         Anna        North         赞成  \r\n"
      u"\r\n2    2         王伟          南方            反对  \r\n"
      u"\r\n5    12        Li          East          未按键\r\n"
      u"赞成        :1\r\n"
      u"反对        :1\r\n"
      u"弃权        :0\r\n"
      u"未按键       :2\r\n"
      u"本次表决通过率为:50.00%\t赞成率为:25.00%\r\n\r\n结果:未通过！";
  EXPECT_EQ(ExportText(*v, agenda.get()), want);
  EXPECT_EQ(widefmt::ToUtf16LeBytes(ExportText(*v, agenda.get())), Fixture("resolution_named.txt"));
  // Without the agenda the file ends after the name.
  EXPECT_EQ(ExportText(*v, nullptr), u"\uFEFF\t\t\t\t\t\tBudget\r\n\t\t\t\t\t\t2027\r\n\r\n");
}

// A unit with several choices lists their labels in one row. The rates are shares of the 4
// expected units, so they reach 125 % together, unlike the report row, whose base is the sum of
// the slots. Labels C3 to C5 must not appear, as there are two candidates.
TEST(VoteExport, NamedElectionByteForByte) {
  auto e = Vote(kVoteElection, 2);
  e->name.SetUtf8("Board");
  e->namedVote = 1;
  const char* labels[] = {"Zhang", "Wang", "C3", "C4", "C5", "Blank", "Absent"};
  for (int i = 0; i < 7; ++i) e->resultLabels[i].SetUtf8(labels[i]);
  e->finalKey[1] = 0x03, e->finalKey[2] = 0x20, e->finalKey[5] = 0x02;
  e->lastExpected = 4, e->lastVoted = 3;
  e->passThreshold = 50.0;
  auto agenda = Agenda();
  const std::u16string want =
      u"\uFEFF\t\t\t\t\t\tBoard\r\n\r\n"
      u"ID   编号      姓名        代表团          选举结果\r\n"
      u"\r\n1    1         Anna        North         Zhang，Wang\r\n"
      u"\r\n2    2         王伟          南方            Blank\r\n"
      u"\r\n5    12        Li          East          Wang\r\n"
      u"\r\n\r\n本次选举通过率为:50.00%\t\r\n\r\n"
      u"Zhang         ：\t\t1     票           得票率：：25.00\r\n\r\n"
      u"Wang          ：\t\t2     票           得票率：：50.00\r\n\r\n"
      u"Blank         ：\t\t1     票           得票率：：25.00\r\n\r\n"
      u"Absent        ：\t\t1                 得票率：：25.00\r\n\r\n";
  EXPECT_EQ(ExportText(*e, agenda.get()), want);
  EXPECT_EQ(widefmt::ToUtf16LeBytes(ExportText(*e, agenda.get())), Fixture("election_named.txt"));
}

// Without namedVote the list of units and its heading are left out, but the totals and the result
// remain. For a rating, the text stops after the byte order mark and the tabs, without even the
// name.
TEST(VoteExport, AnonymousAndOtherTypes) {
  auto v = Vote(kVoteResolution);
  v->finalKey[1] = 1;
  v->lastExpected = 1, v->lastVoted = 1;
  auto agenda = Agenda();
  const std::u16string text = ExportText(*v, agenda.get());
  EXPECT_EQ(text.find(U("表决结果")), std::u16string::npos);
  EXPECT_NE(text.find(U("赞成率为:100.00%")), std::u16string::npos);
  EXPECT_NE(text.find(U("结果:通过！")), std::u16string::npos);  // 100 > threshold 0
  auto r = Vote(kVoteRating);
  EXPECT_EQ(ExportText(*r, agenda.get()), u"\uFEFF\t\t\t\t\t\t");
}

// The description's CR is treated like the one in a vote's name. Unit 2 has just the live flag and
// must read as not signed.
TEST(SignExport, ByteForByteFromTheFinalFlags) {
  auto s = std::make_unique<_tagSignAgendar>();
  s->description.Set(u"Morning\rsession");
  s->finalSigned[1] = 1;
  s->liveSigned[2] = 1;  // signed after the end: not in the result
  s->finalSigned[5] = 1;
  auto agenda = Agenda();
  const std::u16string want =
      u"\uFEFF\t\t\t\t\t\tMorning\r\n\t\t\t\t\t\tsession\r\n"
      u"\r\nID\t  编号      姓名        代表团          签到\r\n"
      u"\r\n1    1         Anna        North         是\r\n"
      u"\r\n2    2         王伟          南方            否\r\n"
      u"\r\n5    12        Li          East          是\r\n";
  EXPECT_EQ(signresult::ExportText(*s, agenda.get()), want);
  EXPECT_EQ(widefmt::ToUtf16LeBytes(want), Fixture("sign_named.txt"));
  const std::string bytes = widefmt::ToUtf16LeBytes(want);
  // The byte order mark comes first, with its low byte leading, as UTF-16 little endian requires.
  EXPECT_EQ(uint8_t(bytes[0]), 0xFF);
  EXPECT_EQ(uint8_t(bytes[1]), 0xFE);
  EXPECT_EQ(signresult::ExportText(*s, nullptr).find(u"Anna"), std::u16string::npos);
}

// The last two arguments, 12 and 5, are live figures and count only while the agenda runs. A
// finished one uses its stored totals, where 20 expected and 25 signed must give 0 not signed
// instead of -5. The other states show everyone in expectedTotal as not signed.
TEST(SignResults, ProjectedCountsByState) {
  auto s = std::make_unique<_tagSignAgendar>();
  s->expectedTotal = 30, s->lastExpected = 20, s->lastSigned = 25;
  const struct {
    uint8_t state;
    int e, g, n;
  } cases[] = {{kAgendaFinished, 20, 25, 0},
               {kAgendaRunning, 12, 5, 7},
               {kAgendaNotStarted, 30, 0, 30},
               {kAgendaEditing, 30, 0, 30}};
  for (const auto& c : cases) {
    s->state = c.state;
    const signresult::Counts got = signresult::ProjectedCounts(*s, 12, 5);
    EXPECT_EQ(got.expected, c.e);
    EXPECT_EQ(got.signedIn, c.g);
    EXPECT_EQ(got.notSigned, c.n);
  }
}

// An existing suffix is recognised in any mix of case and kept as typed; otherwise the lower-case
// one is added.
TEST(WideFormat, Suffixes) {
  EXPECT_EQ(widefmt::WithTxtSuffix(u"/tmp/Reports/Result"), u"/tmp/Reports/Result.txt");
  EXPECT_EQ(widefmt::WithTxtSuffix(u"/tmp/Reports/Result.TXT"), u"/tmp/Reports/Result.TXT");
  EXPECT_EQ(widefmt::WithBmpSuffix(u"/tmp/A.Bmp"), u"/tmp/A.Bmp");
  EXPECT_EQ(widefmt::WithBmpSuffix(u"/tmp/A"), u"/tmp/A.bmp");
}
