// The sign-in and vote runs without any window: start, entries, the automatic ends (exact,
// overshoot, countdown), a failed end and its retries, resume and the end by hand, over the
// recorded commands of the test frame (its queue runs each job at once).
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>

#include "QtTestEnv.h"
#include "data/WorkMode.h"
#include "session/CLiveSession.h"
#include "tests/support/CFakeMainFrame.h"

namespace {

using EndCause = CRunBase::EndCause;

class RunStatesTest : public ::testing::Test {
 public:  // the cases of a table act on the fixture
  void SetUp() override {
    ASSERT_TRUE(frame.OpenFreshDatabase());
    frame.info[1] = 20;  // a central unit that takes the expected-units bitmap
    for (int a = 1; a <= 10; ++a) {
      const std::size_t off = NparOffsets::kUnitState + 2 * std::size_t(a);
      frame.Npar().bytes[off] = frame.Npar().bytes[off + 1] = 1;
    }
  }
  CSignInRun& Sign() { return frame.Session()->SignIn(); }
  CVoteRun& Vote() { return frame.Session()->Vote(); }
  uint8_t Mode() { return frame.Npar().U8(NparOffsets::kWorkMode); }
  // 0x5A frames to idle sent so far.
  int Ends() const {
    int n = 0;
    for (const SentFrame& f : frame.sent)
      if (f.command == 0x5A && !f.payload.empty() && f.payload[0] == zelmode::kModeIdle) ++n;
    return n;
  }
  void SaveSign(int expectedTotal, uint8_t state = kAgendaNotStarted, int lastExpected = 0,
                int lastSigned = 0) {
    auto item = std::make_unique<_tagSignAgendar>();
    item->sn.SetUtf8("S1");
    item->fixedExpected = 1;
    item->expectedTotal = uint16_t(expectedTotal);
    for (int a = 1; a <= 10; ++a) item->expected[a] = 1;
    item->state = state;
    item->lastMode = zelmode::kModeSignKey;
    item->lastExpected = lastExpected;
    item->lastSigned = lastSigned;
    for (int a = 1; a <= lastSigned; ++a) item->finalSigned[a] = 1;
    ASSERT_TRUE(frame.Database().Signs().Save(*item));
    ASSERT_TRUE(Sign().Select(u"S1"));
  }
  void Sign(std::initializer_list<uint16_t> units) {
    const std::vector<uint16_t> v(units);
    Sign().AppendSignEntries(v.data(), int(v.size()));
  }

  CFakeMainFrame frame;
};

TEST_F(RunStatesTest, SignInTransitions) {
  const struct {
    const char* name;
    bool autoEnd;
    int limitMinutes;
    std::function<void(RunStatesTest&)> act;  // after the start
    uint8_t state;                            // the item's state at the end
    int ends;                                 // 0x5A to idle sent
    int lastSigned;
  } cases[] = {
      {"entries without an automatic end keep it open", false, 0,
       [](RunStatesTest& t) {
         t.Sign({1, 2, 3});
       },
       kAgendaRunning, 0, 0},
      {"the last expected entry ends it", true, 0,
       [](RunStatesTest& t) {
         t.Sign({1, 2});
         EXPECT_EQ(t.Ends(), 0);
         t.Sign({3});
       },
       kAgendaFinished, 1, 3},
      {"more entries than expected end it once", true, 0,
       [](RunStatesTest& t) {
         t.Sign({1, 2, 3, 4, 5});
         t.Sign({6});  // after the end: counted nowhere
       },
       kAgendaFinished, 1, 5},
      {"the countdown ends it at 00:00", false, 1,
       [](RunStatesTest& t) {
         EXPECT_EQ(t.Sign().RemainingSeconds(), 59);
         for (int i = 0; i < 58; ++i) t.Sign().CountdownTick();
         EXPECT_EQ(t.Sign().Item().state, kAgendaRunning);
         t.Sign().CountdownTick();
       },
       kAgendaFinished, 1, 0},
      {"the operator's end", false, 0,
       [](RunStatesTest& t) {
         t.Sign({4});
         EXPECT_TRUE(t.Sign().End(EndCause::ByHand));
       },
       kAgendaFinished, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frame.sent.clear();
    frame.Npar().bytes[NparOffsets::kWorkMode] = zelmode::kModeIdle;
    frame.Par().signAutoEnd = c.autoEnd ? 1 : 0;
    frame.Par().signIsLimit = c.limitMinutes > 0 ? 1 : 0;
    frame.Par().signLimitMinutes = c.limitMinutes;
    SaveSign(3);
    ASSERT_TRUE(Sign().Start(false));
    EXPECT_EQ(Mode(), zelmode::kModeSignKey);
    EXPECT_EQ(Sign().Expected(), 3);
    EXPECT_EQ(frame.CountSent(0x6E), 3);
    c.act(*this);
    EXPECT_EQ(Sign().Item().state, c.state);
    EXPECT_EQ(Ends(), c.ends);
    auto stored = std::make_unique<_tagSignAgendar>();
    ASSERT_TRUE(frame.Database().Signs().Load(std::string_view("S1"), *stored));
    EXPECT_EQ(stored->state, c.state);
    if (c.state == kAgendaFinished) {
      EXPECT_EQ(Mode(), zelmode::kModeIdle);
      EXPECT_EQ(int(stored->lastSigned), c.lastSigned);
      EXPECT_FALSE(Sign().CountdownActive());
    }
  }
}

TEST_F(RunStatesTest, AFailedAutomaticEndIsTriedAgainThenSaysSoAndTheEndButtonStillEnds) {
  frame.Par().signAutoEnd = 1;
  SaveSign(2);
  ASSERT_TRUE(Sign().Start(false));
  QSignalSpy failed(&Sign(), &CRunBase::Failed);
  frame.replyOk = false;
  Sign({1, 2});
  EXPECT_EQ(Ends(), 1 + CRunBase::kEndRetries);
  EXPECT_TRUE(Sign().EndFailed());
  ASSERT_EQ(failed.count(), 1);
  EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("session_txt_end_failed"));
  EXPECT_EQ(Sign().Item().state, kAgendaRunning);
  EXPECT_TRUE(Sign().Running());
  // The operator's own end is not retried: it is told at once.
  EXPECT_FALSE(Sign().End(EndCause::ByHand));
  EXPECT_EQ(Ends(), 2 + CRunBase::kEndRetries);
  frame.replyOk = true;
  EXPECT_TRUE(Sign().End(EndCause::ByHand));
  EXPECT_EQ(Sign().Item().state, kAgendaFinished);
  EXPECT_FALSE(Sign().EndFailed());
  EXPECT_EQ(Sign().Item().lastSigned, 2);
}

TEST_F(RunStatesTest, AFailedStartChangesNothingAndAResumeGoesOnFromTheLastCount) {
  SaveSign(3);
  frame.replyOk = false;
  EXPECT_FALSE(Sign().Start(false));
  EXPECT_EQ(Mode(), zelmode::kModeIdle);
  EXPECT_EQ(Sign().Item().state, kAgendaNotStarted);
  EXPECT_FALSE(Sign().Pending());
  frame.replyOk = true;

  SaveSign(5, kAgendaFinished, 5, 3);
  EXPECT_TRUE(Sign().StartRefusal(true).isEmpty());
  ASSERT_TRUE(Sign().Start(true));
  EXPECT_EQ(frame.CountSent(0x69), 1);  // units 1..3 signed before
  EXPECT_EQ(Sign().SignedCount(), 3);
  EXPECT_EQ(Sign().SignEntryCount(), 3);  // the next read starts after them
  EXPECT_EQ(Sign().Expected(), 5);
  const SentFrame* mode = frame.LastSent(0x5A);
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->payload[2], 1);  // the mode, then its parameters: resumed
  // A finished run whose every expected unit signed cannot be resumed.
  Sign().End(EndCause::ByHand);
  SaveSign(5, kAgendaFinished, 5, 5);
  EXPECT_EQ(Sign().StartRefusal(true), QStringLiteral("strAllSignedNoSign"));
  EXPECT_FALSE(Sign().Start(true));
}

TEST_F(RunStatesTest, AVoteCountsItsEntriesAndEndsWhenEveryVoterHasVoted) {
  auto item = NewRecord<_tagVoteAgendar>();
  item->sn.SetUtf8("V1");
  item->voteType = kVoteResolution;
  item->voterTotal = 3;
  item->state = kAgendaNotStarted;
  ASSERT_TRUE(frame.Database().Votes().Save(*item));
  ASSERT_TRUE(Vote().Select(u"V1"));
  frame.Par().voteAutoEnd = 1;
  ASSERT_TRUE(Vote().Start());
  EXPECT_EQ(Mode(), zelmode::kModeVoteKey);
  EXPECT_TRUE(Vote().ItemRuns());
  const zelcmd::VoteEntry keys[] = {{1, 0x02}, {2, 0x02}, {1, 0x06}};  // agree, agree, abstain
  Vote().AppendVoteEntries(keys, 2);
  EXPECT_EQ(Vote().Received(), 2);
  EXPECT_EQ(Ends(), 0);
  Vote().AppendVoteEntries(keys + 2, 1);  // unit 1 again: a later key replaces its first
  EXPECT_EQ(Vote().Item().state, kAgendaFinished);
  EXPECT_EQ(Ends(), 1);
  EXPECT_EQ(Vote().Item().lastVoted, 3);
  EXPECT_EQ(Vote().Item().finalKey[1], voteresult::kKeyAbstain);
  EXPECT_EQ(Vote().Item().finalKey[2], voteresult::kKeyAgree);
  // Another item may be chosen now; a running one could not have been left.
  EXPECT_FALSE(Vote().Select(u"NONE"));
  EXPECT_FALSE(Vote().HasItem());
}

}  // namespace
