// The speaker log and the speaking limits in the main database, and the rows of the report
// page built from them.
#include <gtest/gtest.h>

#include "Ado/CSettings.h"
#include "data/CMeetDatabase.h"
#include "data/SpeakerReport.h"
#include "tests/Ado/TestSupport.h"

namespace {

// googletest builds a new fixture for every test, so each one starts with its own folder and no
// database file. Where a test needs a second run of the program, it lets one CMeetDatabase go out
// of scope and opens another on the same path.
class SpeakerLogTest : public ::testing::Test {
 protected:
  // The settings file is looked up beside the database path, so it has to be saved before a test
  // opens the database.
  void SetUp() override {
    path = dir.file("Zel.acs");
    CSettings s(CSettings::FileBeside(path));
    s.Load();
    s.SetValue(kSettingDatabasePassword, "");
    ASSERT_TRUE(s.Save());
  }

  // Leaves the end, the duration and the closing reason at their defaults, since those belong to
  // Close. The seat is just the address as text.
  static SpeechEntry entry(const char* meeting, int address, int member, const char* name,
                           int64_t start) {
    SpeechEntry e;
    e.meeting = meeting;
    e.address = address;
    e.seat = std::to_string(address);
    e.member = member;
    e.name = name;
    e.startMs = start;
    return e;
  }

  TempDir dir;
  std::string path;
};

TEST_F(SpeakerLogTest, OlderDatabaseGainsTheTablesAndKeepsEverythingElse) {
  {
    CMeetDatabase db;
    ASSERT_TRUE(db.Open(path));
    auto meeting = NewRecord<_tagMeetAgendar>();
    meeting->sn.Set(u"m1");
    meeting->name.Set(u"预算会议");
    ASSERT_TRUE(db.Meetings().Save(*meeting));
    // Only assigned here, with no explicit save. The second database object can see 6123 only if
    // the first has stored it by the time it is gone.
    db.Par().port = 6123;
    // As a file written before the speaker log existed (its other steps are taken again).
    ASSERT_TRUE(db.Base().Execute("DROP TABLE ZelSpeakerLog"));
    ASSERT_TRUE(db.Base().Execute("DROP TABLE ZelSpeakLimit"));
    ASSERT_TRUE(db.Base().Execute("DROP TABLE ZelSchema"));
  }
  CMeetDatabase db;
  ASSERT_TRUE(db.Open(path));
  EXPECT_TRUE(db.Base().TableExists("ZelSpeakerLog"));
  EXPECT_TRUE(db.Base().TableExists("ZelSpeakLimit"));
  auto back = NewRecord<_tagMeetAgendar>();
  ASSERT_TRUE(db.Meetings().Load(u"m1", *back));
  EXPECT_EQ(back->name.Str(), u"预算会议");
  EXPECT_EQ(db.Par().port, 6123);
  // And it works at once.
  EXPECT_GT(db.Speakers().Open(entry("m1", 3, 3, "Li", 1000)), 0);
}

TEST_F(SpeakerLogTest, SpeechesSurviveARestartAndOpenOnesAreClosedAsInterrupted) {
  int64_t closedId = 0, openId = 0;
  {
    CMeetDatabase db;
    ASSERT_TRUE(db.Open(path));
    CSpeakerLog& log = db.Speakers();
    closedId = log.Open(entry("m1", 12, 7, "张敏", 1'700'000'000'000));
    ASSERT_GT(closedId, 0);
    // The duration is stored as passed, not worked out from the times: end minus start would be
    // 95'000 here, while the row must read back 94'870.
    EXPECT_TRUE(log.Close(closedId, 1'700'000'095'000, 94'870, SpeechCloser::Operator));
    EXPECT_FALSE(log.Close(closedId, 1'700'000'099'000, 1, SpeechCloser::Unit));  // once only
    openId = log.Open(entry("m1", 5, 0, "", 1'700'000'100'000));
    ASSERT_GT(openId, closedId);
    // No orderly end: the database object goes with the row still open, as in a crash.
  }
  CMeetDatabase db;
  ASSERT_TRUE(db.Open(path));
  // List filters by meeting through a pointer, hence the named string; called without an argument
  // it returns the rows of all meetings.
  const std::string m1 = "m1";
  const auto rows = db.Speakers().List(&m1);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, closedId);
  EXPECT_EQ(rows[0].name, "张敏");
  EXPECT_EQ(rows[0].member, 7);
  EXPECT_EQ(rows[0].durationMs, 94'870);
  EXPECT_EQ(rows[0].endMs, 1'700'000'095'000);
  EXPECT_EQ(rows[0].closedBy, SpeechCloser::Operator);
  EXPECT_EQ(rows[1].closedBy, SpeechCloser::Interrupted);
  // Nobody passed an end time for this row, so only its order relative to the start can be
  // checked.
  EXPECT_GE(rows[1].endMs, rows[1].startMs);
}

// Opening the file in a new database object marks open rows as Interrupted. Reopening it inside
// the same object must not, because the speech is still going on and its id must still close it.
TEST_F(SpeakerLogTest, ASpeechOpenWhileThePasswordChangesStaysOpen) {
  CMeetDatabase db;
  ASSERT_TRUE(db.Open(path));
  const int64_t id = db.Speakers().Open(entry("m1", 4, 4, "D", 1'000));
  ASSERT_GT(id, 0);
  ASSERT_TRUE(db.ChangePassword("another key"));  // closes and opens the file again
  EXPECT_EQ(db.Speakers().List()[0].closedBy, SpeechCloser::Open);
  EXPECT_TRUE(db.Speakers().Close(id, 9'000, 8'000, SpeechCloser::Operator));
  EXPECT_EQ(db.Speakers().List()[0].closedBy, SpeechCloser::Operator);
}

TEST_F(SpeakerLogTest, LinkLossClosesEveryOpenSpeechWithItsTime) {
  CMeetDatabase db;
  ASSERT_TRUE(db.Open(path));
  CSpeakerLog& log = db.Speakers();
  const int64_t a = log.Open(entry("m1", 1, 1, "A", 10'000));
  const int64_t b = log.Open(entry("m2", 2, 2, "B", 20'000));
  const int64_t c = log.Open(entry("m2", 3, 3, "C", 20'000));
  ASSERT_TRUE(log.Close(c, 25'000, 5'000, SpeechCloser::Unit));
  // Returns how many rows it closed: a and b, as c was closed before. Unlike Close it gets no
  // duration and derives it per row: 50'000 - 10'000 = 40'000 for a and 50'000 - 20'000 = 30'000
  // for b.
  EXPECT_EQ(log.CloseAllOpen(50'000, SpeechCloser::LinkLost), 2);
  // With nothing left open the result is 0, and the later time must not overwrite the ends already
  // stored, which the durations below confirm.
  EXPECT_EQ(log.CloseAllOpen(60'000, SpeechCloser::LinkLost), 0);
  const auto all = log.List();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].id, a);
  EXPECT_EQ(all[0].closedBy, SpeechCloser::LinkLost);
  EXPECT_EQ(all[0].durationMs, 40'000);
  EXPECT_EQ(all[1].id, b);
  EXPECT_EQ(all[1].durationMs, 30'000);
  EXPECT_EQ(all[2].closedBy, SpeechCloser::Unit);  // a closed one is left alone
  const std::string m2 = "m2";
  EXPECT_EQ(log.List(&m2).size(), 2u);
}

TEST_F(SpeakerLogTest, WritesReachTheFileInOrderForOtherConnectionsACopyAndTheNextRun) {
  constexpr int kSpeeches = 150;  // more than one batch of the worker
  std::vector<int64_t> ids;
  {
    CMeetDatabase db;
    ASSERT_TRUE(db.Open(path));
    CSpeakerLog& log = db.Speakers();
    for (int i = 0; i < kSpeeches; ++i) {
      ids.push_back(log.Open(entry("m1", 1 + i % 40, i, "N", 1'000 + i)));
      // Open has to return a rising id at once, although the row itself may still be waiting for
      // the worker.
      ASSERT_GT(ids.back(), i > 0 ? ids[size_t(i) - 1] : 0);
      // Closes i = 0, 3, ... 147, which is 50 of the 150 speeches, and leaves 100 open for
      // CloseAllOpen further down.
      if (i % 3 == 0) {
        ASSERT_TRUE(log.Close(ids.back(), 2'000 + i, 7, SpeechCloser::Operator));
      }
    }
    // Committed once flushed: another connection to the file sees every row.
    log.Flush();
    {
      CAdoBase other;
      other.SetPassword("");
      ASSERT_TRUE(other.Connect(path));
      ASSERT_TRUE(other.Open("SELECT SN FROM ZelSpeakerLog"));
      EXPECT_EQ(other.RecordCount(), kSpeeches);
    }
    // A backup holds what was written just before it.
    log.Open(entry("m1", 41, 0, "Last", 9'000));
    const std::string copy = dir.file("copy.acsbak");
    // There is no Flush between the last Open and this call, so Backup itself must bring waiting
    // rows into the file before copying.
    ASSERT_TRUE(db.Backup(copy));
    CAdoBase backup;
    backup.SetPassword("");
    ASSERT_TRUE(backup.Connect(copy));
    ASSERT_TRUE(backup.Open("SELECT SN FROM ZelSpeakerLog"));
    EXPECT_EQ(backup.RecordCount(), kSpeeches + 1);
    // 150 - 50 + 1 = 101: the speeches the loop left open and the one added before the backup.
    EXPECT_EQ(log.CloseAllOpen(10'000, SpeechCloser::Shutdown), kSpeeches - kSpeeches / 3 + 1);
    // The database closes normally with the last writes still with the worker.
  }
  CMeetDatabase db;
  ASSERT_TRUE(db.Open(path));
  // Had the closing writes been lost with the first object, these rows would have been found open
  // and marked Interrupted instead of Shutdown.
  const auto rows = db.Speakers().List();
  ASSERT_EQ(rows.size(), size_t(kSpeeches + 1));
  for (int i = 0; i < kSpeeches; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[size_t(i)].id, ids[size_t(i)]);
    EXPECT_EQ(rows[size_t(i)].startMs, 1'000 + i);
    EXPECT_EQ(rows[size_t(i)].closedBy,
              i % 3 == 0 ? SpeechCloser::Operator : SpeechCloser::Shutdown);
  }
  // The next run numbers its rows after them.
  EXPECT_GT(db.Speakers().Open(entry("m1", 2, 2, "Next", 20'000)), rows.back().id);
}

TEST_F(SpeakerLogTest, RulesAreKeptPerMeetingAndRefuseOutOfRange) {
  {
    CMeetDatabase db;
    ASSERT_TRUE(db.Open(path));
    CSpeakerLog& log = db.Speakers();
    EXPECT_EQ(log.Rule("m1").limitMinutes, 0);  // none stored: no limit
    EXPECT_TRUE(log.SetRule("m1", {2, true}));
    EXPECT_TRUE(log.SetRule("", {5, false}));  // the default hall
    // The accepted range ends below 31 and does not go under 0. A refused rule must leave the
    // stored one alone, so m1 still has 2 minutes after the restart.
    EXPECT_FALSE(log.SetRule("m1", {31, true}));
    EXPECT_FALSE(log.SetRule("m1", {-1, true}));
    // Goes around SetRule to plant a limit it would refuse. Rule must then check on reading too,
    // and report 0, no limit, rather than 99.
    ASSERT_TRUE(db.Base().Execute("INSERT INTO ZelSpeakLimit VALUES('hand', 99, 1)"));
  }
  CMeetDatabase db;
  ASSERT_TRUE(db.Open(path));
  const SpeakRule m1 = db.Speakers().Rule("M1");  // serials compare without case, like the agendas
  EXPECT_EQ(m1.limitMinutes, 2);
  EXPECT_TRUE(m1.autoClose);
  EXPECT_EQ(db.Speakers().Rule("").limitMinutes, 5);
  EXPECT_FALSE(db.Speakers().Rule("").autoClose);
  EXPECT_EQ(db.Speakers().Rule("hand").limitMinutes, 0);
}

TEST(SpeakerReportTest, OneRowPerSpeechAndASummaryPerMember) {
  // The address keeps its default in every entry, so seats without a member can be told apart by
  // their seat text only.
  auto speech = [](int member, const char* seat, const char* name, int64_t ms, SpeechCloser by) {
    SpeechEntry e;
    e.member = member;
    e.seat = seat;
    e.name = name;
    e.durationMs = ms;
    e.closedBy = by;
    return e;
  };
  const std::vector<SpeechEntry> log = {
      speech(7, "12", "Zhang", 60'000, SpeechCloser::Operator),
      speech(0, "3", "", 5'000, SpeechCloser::Unit),
      speech(7, "14", "Zhang Min", 30'500, SpeechCloser::Limit),  // moved seat, name edited
      speech(0, "4", "", 2'000, SpeechCloser::Unit),
      speech(9, "1", "Wu", 0, SpeechCloser::Open),  // still speaking: counted, no time yet
      speech(0, "3", "", 1'000, SpeechCloser::Shutdown),
  };
  EXPECT_EQ(SpeechRows(log).size(), log.size());
  // Groups by member, or by seat where the member is 0, in order of first appearance. Name and
  // seat come from the latest speech of the group, and the times add up: 60'000 + 30'500 = 90'500
  // for member 7, 5'000 + 1'000 = 6'000 for seat 3.
  const auto sum = SpeakerSummary(log);
  ASSERT_EQ(sum.size(), 4u);
  EXPECT_EQ(sum[0].member, 7);
  EXPECT_EQ(sum[0].name, "Zhang Min");
  EXPECT_EQ(sum[0].seat, "14");
  EXPECT_EQ(sum[0].speeches, 2);
  EXPECT_EQ(sum[0].totalMs, 90'500);
  EXPECT_EQ(sum[1].seat, "3");  // seats without a member stay apart
  EXPECT_EQ(sum[1].speeches, 2);
  EXPECT_EQ(sum[1].totalMs, 6'000);
  EXPECT_EQ(sum[2].seat, "4");
  EXPECT_EQ(sum[3].member, 9);
  EXPECT_EQ(sum[3].speeches, 1);
  EXPECT_EQ(sum[3].totalMs, 0);
  EXPECT_TRUE(SpeakerSummary({}).empty());
}

TEST(SpeakerReportTest, DurationsReadAsMinutesAndSeconds) {
  // Part seconds are cut off, not rounded, so 59'999 is still 0:59. Hours appear from 3'600'000
  // on, and the minutes then take two digits: 3'725'000 is 3725 s, or 1:02:05. A negative duration
  // reads as zero.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0:00"},          {999, "0:00"},          {1'000, "0:01"},
      {59'999, "0:59"},     {60'000, "1:00"},       {125'000, "2:05"},
      {3'599'000, "59:59"}, {3'600'000, "1:00:00"}, {3'725'000, "1:02:05"},
      {-5'000, "0:00"}};
  for (const auto& [ms, text] : cases) EXPECT_EQ(FormatSpeechDuration(ms), text) << ms;
}

}  // namespace
