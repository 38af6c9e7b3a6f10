// The seal's own counting against the counting the windows, the report and the exports use:
// the two never disagree on what a stored result is.
#include <gtest/gtest.h>

#include <cmath>

#include "data/SealForm.h"
#include "signvote/VoteResults.h"

namespace {

struct VoteCase {
  const char* what;
  int type;
  std::vector<int> keys;
  int expected;
  double threshold;
  int rule;
};

// Fills one record per case and counts it twice, with sealform::CountVote and with the voteresult
// functions. No expected counts are written down: the test holds the two to agreement, not to a
// given outcome.
TEST(SealForm, CountsAndVerdictAgreeWithTheResultsOfTheWindows) {
  // The thresholds sit where a different comparison or rounding would show: {1, 1, 2, 3} of 4 is
  // exactly 50 percent agreeing, where "more than" and "at least" part, and two of three is
  // 66.666..., just under 66.67.
  const VoteCase cases[] = {
      {"resolution, half agree, more than 50", kVoteResolution, {1, 1, 2, 3}, 4, 50, 0},
      {"resolution, half agree, at least 50", kVoteResolution, {1, 1, 2, 3}, 4, 50, 1},
      {"resolution, none voted, at least 0", kVoteResolution, {}, 3, 0, 1},
      {"resolution, more voted than expected", kVoteResolution, {1, 1, 1}, 2, 66.67, 0},
      {"resolution, two of three at 66.67", kVoteResolution, {1, 1, 2}, 3, 66.67, 1},
      {"resolution, threshold not a number", kVoteResolution, {1}, 1, std::nan(""), 1},
      {"resolution, an unknown rule", kVoteResolution, {1, 1}, 2, 10, 7},
      {"election, blank and several", kVoteElection, {0x01, 0x03, 0x20, 0, 0x1F}, 6, 0, 0},
      {"rating records no choices", kVoteRating, {1, 2}, 2, 0, 0},
  };
  for (const VoteCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto v = NewRecord<_tagVoteAgendar>();
    v->voteType = uint8_t(c.type);
    v->candidates = 5;
    v->passThreshold = c.threshold;
    v->passRule = uint8_t(c.rule);
    v->lastExpected = uint16_t(c.expected);
    int voted = 0;
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      v->finalKey[i + 1] = c.keys[i];
      // A key of 0 is a unit without a vote, so the election case gives lastVoted 4 from its five
      // keys.
      voted += c.keys[i] != 0;
    }
    v->lastVoted = uint16_t(voted);
    const sealform::VoteCounts sealed = sealform::CountVote(*v);
    const voteresult::Slots shown = voteresult::FinalCount(*v);
    for (int s = 0; s < kVoteResultSlots; ++s) EXPECT_EQ(sealed.slots[s], shown[std::size_t(s)]);
    if (c.type == kVoteResolution) {
      const voteresult::Verdict verdict =
          voteresult::ResolutionVerdict(*v, shown, uint64_t(c.expected));
      // A sealed verdict is 1 for passed and 2 for not passed; 0 is left for the vote types
      // without a verdict.
      EXPECT_EQ(sealed.verdict, verdict.passed ? 1 : 2);
    } else {
      EXPECT_EQ(sealed.verdict, 0);
    }
  }
}

TEST(SealForm, AFormReadsBackAndDamageIsRefused) {
  auto v = NewRecord<_tagVoteAgendar>();
  v->voteType = kVoteResolution;
  v->namedVote = 1;
  v->finalKey[12] = 1;
  // Two units far apart show that the list below gives unit numbers and leaves out the units whose
  // key is 0.
  v->finalKey[500] = 2;
  v->state = kAgendaFinished;
  sealform::Header h;
  h.seq = 7;
  h.kind = sealform::kVote;
  h.event = sealform::kResult;
  h.serial = "第 3 项";
  h.run = 2;
  h.sealedAt = "2024-05-01T10:00:00Z";
  const std::string result = sealform::ResultBytes(*v);
  const std::string form = sealform::Encode(h, result);
  sealform::Header back;
  std::string backResult;
  ASSERT_TRUE(sealform::Decode(form, back, backResult));
  EXPECT_EQ(back.serial, h.serial);
  EXPECT_EQ(back.seq, 7u);
  EXPECT_EQ(backResult, result);
  // Cut anywhere, or one byte more: not a form.
  for (std::size_t n = 0; n < form.size(); n += 7)
    EXPECT_FALSE(sealform::Decode(form.substr(0, n), back, backResult)) << n;
  // Decode has to account for the whole input: a complete form with one byte behind it is refused
  // as well.
  EXPECT_FALSE(sealform::Decode(form + "x", back, backResult));

  // A named vote lists the units' keys; a secret one only a digest of them.
  const sealform::Fields named = sealform::Describe(result);
  // Calling back() on an empty list is undefined, so the test must stop here if there are no
  // fields.
  ASSERT_FALSE(named.empty());
  EXPECT_EQ(named.back().second, "12:1, 500:2");
  // The same keys stay in the record and only this flag changes, so the missing "12:" below is due
  // to the vote being secret.
  v->namedVote = 0;
  const sealform::Fields secret = sealform::Describe(sealform::ResultBytes(*v));
  EXPECT_EQ(secret.back().first, "units' keys (digest)");
  EXPECT_EQ(secret.back().second.find("12:"), std::string::npos);
}

}  // namespace
