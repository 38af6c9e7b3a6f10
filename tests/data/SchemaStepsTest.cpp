// The numbered schema steps, each run on a file of the step before, and the whole road of an
// older database: it opens, is brought up to date and keeps everything, and its older backups
// restore. Older files are made here by the code of their time: the tables of the first
// release, the block written whole into ZelPar, then the steps up to the one before.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "Ado/CAdoBase.h"
#include "Ado/CSettings.h"
#include "data/CMeetDatabase.h"
#include "data/CParPages.h"
#include "data/RecordDefaults.h"
#include "data/SchemaSteps.h"
#include "tests/Ado/TestSupport.h"

namespace {

constexpr char kKey[] = "older-key";

// The meeting data an older file holds, told apart by its seed.
void FillOlderBlock(_tagPar& par, int seed) {
  InitNewPar(par);
  par.port = uint16_t(6000 + seed);
  par.members[9].name.Set(u"张三 " + std::u16string(1, char16_t(u'0' + seed)));
  par.seats[300].label.Set(u"300");
  par.center.SetU8(CenterParOffsets::kMicVolume, uint8_t(seed));
  std::memset(par.spare, seed, sizeof par.spare);  // the block's last bytes
}

// A file as the first release wrote it, then taken up to step `upTo`.
void MakeOlderFile(const std::string& path, int upTo, int seed, const std::string& key = kKey) {
  CAdoBase base;
  base.SetPassword(key);
  ASSERT_TRUE(base.Connect(path));
  for (const auto& [table, create] : CMeetDatabase::kCreateTable)
    ASSERT_TRUE(base.Execute(create)) << table;
  auto par = NewRecord<_tagPar>();
  FillOlderBlock(*par, seed);
  ASSERT_TRUE(base.Open("SELECT * FROM ZelPar") && base.AddNew());
  ASSERT_TRUE(base.Recordset()->WriteBlob("Par", par.get(), sizeof(_tagPar)));
  ASSERT_TRUE(base.Update());
  auto npar = NewRecord<_tagNpar>();
  npar->SetU8(NparOffsets::kModel, 3);
  ASSERT_TRUE(base.Open("SELECT * FROM ZelNpar") && base.AddNew());
  ASSERT_TRUE(base.Recordset()->WriteBlob("Npar", npar.get(), sizeof(_tagNpar)));
  ASSERT_TRUE(base.Update());
  auto vote = NewRecord<_tagVoteAgendar>();
  vote->sn.Set(u"v" + std::u16string(1, char16_t(u'0' + seed)));
  ASSERT_TRUE(base.Execute("INSERT INTO ZelAgendarVote(sSn) VALUES(?)",
                           {AdoParam("v" + std::to_string(seed))}));
  ASSERT_TRUE(base.Open("SELECT * FROM ZelAgendarVote") && base.MoveFirst());
  ASSERT_TRUE(base.Recordset()->WriteBlob("Vote", vote.get(), sizeof(_tagVoteAgendar)));
  ASSERT_TRUE(base.Update());
  ASSERT_TRUE(UpgradeSchema(base, upTo));
  ASSERT_EQ(SchemaStepOf(base), upTo);
}

class SchemaStepsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.file("Zel.acs");
    CSettings s(CSettings::FileBeside(path));
    s.SetValue(kSettingDatabasePassword, kKey);
    ASSERT_TRUE(s.Save());
    base.SetPassword(kKey);
  }

  std::string text(const std::string& query, const char* field) {
    std::string t;
    if (!base.Open(query) || !base.MoveFirst() || !base.Recordset()->GetText(field, t)) return "?";
    return t;
  }

  TempDir dir;
  std::string path;
  CAdoBase base;
};

TEST_F(SchemaStepsTest, StepsAreNumberedInOrderFromOne) {
  int expected = 1;
  for (const SchemaStep& step : SchemaSteps()) EXPECT_EQ(step.number, expected++) << step.what;
  EXPECT_EQ(LatestSchemaStep(), expected - 1);
}

TEST_F(SchemaStepsTest, EachStepOnAFileOfTheStepBefore) {
  const std::string log = "SELECT count(*) AS n FROM sqlite_master WHERE name = ";
  const struct {
    int step;
    std::string query, field, before, after;
  } cases[] = {
      {1, log + "'ZelSpeakerLog'", "n", "0", "1"},
      {1, log + "'ZelSpeakerLogByMeeting'", "n", "0", "1"},
      {2, log + "'ZelSpeakLimit'", "n", "0", "1"},
      {3, "SELECT count(*) AS n FROM ZelParPage", "n", "?", std::to_string(CParPages::kPageCount)},
      {3, "SELECT length(Par) AS n FROM ZelPar", "n", std::to_string(sizeof(_tagPar)),
       std::to_string(std::strlen(CParPages::kMovedMark))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    TempDir own;
    const std::string file = own.file("Zel.acs");
    MakeOlderFile(file, c.step - 1, 1);
    ASSERT_TRUE(base.Connect(file));
    EXPECT_EQ(text(c.query, c.field.c_str()), c.before);
    ASSERT_TRUE(UpgradeSchema(base, c.step));
    EXPECT_EQ(SchemaStepOf(base), c.step);
    EXPECT_EQ(text(c.query, c.field.c_str()), c.after);
    // The meeting data of the file is untouched.
    EXPECT_EQ(text("SELECT sSn FROM ZelAgendarVote", "sSn"), "v1");
    EXPECT_EQ(text("SELECT length(Npar) AS n FROM ZelNpar", "n"), "5072");
    base.Close();
  }
}

// The pages hold the block byte for byte; a ZelPar blob that is no whole block stays as it was.
TEST_F(SchemaStepsTest, ParameterBlockMovesIntoPagesWhole) {
  MakeOlderFile(path, 2, 4);
  ASSERT_TRUE(base.Connect(path));
  ASSERT_TRUE(UpgradeSchema(base));
  auto expected = NewRecord<_tagPar>();
  FillOlderBlock(*expected, 4);
  auto paged = NewRecord<_tagPar>();
  CParPages pages;
  ASSERT_EQ(pages.Load(base, *paged), CParPages::Stored::Pages);
  EXPECT_EQ(std::memcmp(paged.get(), expected.get(), sizeof(_tagPar)), 0);
  EXPECT_TRUE(CParPages::Fits(base));
  base.Close();

  TempDir own;
  const std::string shortFile = own.file("short.acs");
  MakeOlderFile(shortFile, 2, 4);
  ASSERT_TRUE(base.Connect(shortFile));
  ASSERT_TRUE(base.Execute("UPDATE ZelPar SET Par = zeroblob(10)"));
  ASSERT_TRUE(UpgradeSchema(base));
  EXPECT_EQ(SchemaStepOf(base), 3);
  EXPECT_EQ(text("SELECT length(Par) AS n FROM ZelPar", "n"), "10");
  EXPECT_EQ(text("SELECT count(*) AS n FROM ZelParPage", "n"), "0");
}

// A step that fails leaves the file at the step before, its block where it was; the next open
// tries again.
TEST_F(SchemaStepsTest, AFailedStepIsTakenNotAtAllAndTriedAgain) {
  MakeOlderFile(path, 2, 5);
  ASSERT_TRUE(base.Connect(path));
  // A table in the way with another shape: the pages cannot be written.
  ASSERT_TRUE(
      base.Execute("CREATE TABLE ZelParPage(Page INTEGER PRIMARY KEY, Bytes BLOB, "
                   "Other NOT NULL)"));
  EXPECT_FALSE(UpgradeSchema(base));
  EXPECT_EQ(SchemaStepOf(base), 2);
  EXPECT_EQ(text("SELECT length(Par) AS n FROM ZelPar", "n"), std::to_string(sizeof(_tagPar)));
  EXPECT_EQ(text("SELECT count(*) AS n FROM ZelParPage", "n"), "0");
  {
    RecordingReporter reporter;
    CMeetDatabase db;
    db.Open(path);
    EXPECT_FALSE(db.IsOpen()) << "a file that is not up to date is not used";
    EXPECT_FALSE(reporter.boxes.empty());
  }
  ASSERT_TRUE(base.Execute("DROP TABLE ZelParPage"));
  base.Close();
  CMeetDatabase db;
  ASSERT_TRUE(db.Open(path));
  EXPECT_EQ(db.Par().port, 6005);
  EXPECT_EQ(SchemaStepOf(db.Base()), LatestSchemaStep());
}

// An older database and its older backup: the file opens with everything it had and is brought
// up to date; the backup restores (and is brought up to date in turn); a backup of the new file
// restores too.
TEST_F(SchemaStepsTest, OlderDatabaseAndItsBackupOpenUpgradeAndRestore) {
  const std::string olderBackup = dir.file("older.acsbak");
  MakeOlderFile(olderBackup, 0, 2);  // written before the speaker log existed
  MakeOlderFile(path, 2, 3);

  CMeetDatabase db;
  ASSERT_TRUE(db.Open(path));
  EXPECT_FALSE(db.BlocksDamaged());
  EXPECT_EQ(SchemaStepOf(db.Base()), LatestSchemaStep());
  auto expected = NewRecord<_tagPar>();
  FillOlderBlock(*expected, 3);
  CheckPar(*expected);
  EXPECT_EQ(std::memcmp(&db.Par(), expected.get(), sizeof(_tagPar)), 0);
  EXPECT_EQ(db.Npar().U8(NparOffsets::kModel), 3);
  EXPECT_TRUE(db.Votes().Exists(u"v3"));
  EXPECT_GT(db.Speakers().Open({}), 0);

  // Saved and read again from the pages.
  db.Par().members[9].name.Set(u"李四");
  ASSERT_TRUE(db.SaveBlocks());
  db.Close();
  ASSERT_TRUE(db.Open(path));
  EXPECT_EQ(db.Par().members[9].name.Str(), u"李四");
  EXPECT_EQ(db.Par().port, 6003);

  RestoreRefusal why = RestoreRefusal::NotOpen;
  ASSERT_TRUE(db.Restore(olderBackup, &why));
  EXPECT_EQ(int(why), int(RestoreRefusal::None));
  EXPECT_EQ(db.Par().port, 6002);
  EXPECT_EQ(db.Par().members[9].name.Str(), u"张三 2");
  EXPECT_TRUE(db.Votes().Exists(u"v2"));
  EXPECT_FALSE(db.Votes().Exists(u"v3"));
  EXPECT_EQ(SchemaStepOf(db.Base()), LatestSchemaStep());
  EXPECT_TRUE(db.Base().TableExists("ZelSpeakLimit"));

  const std::string newBackup = dir.file("new.acsbak");
  db.Par().port = 7007;
  ASSERT_TRUE(db.Backup(newBackup));
  db.Par().port = 7008;
  ASSERT_TRUE(db.SaveBlocks());
  ASSERT_TRUE(db.Restore(newBackup, &why));
  EXPECT_EQ(db.Par().port, 7007);
  EXPECT_EQ(db.Par().members[9].name.Str(), u"张三 2");
}

}  // namespace
