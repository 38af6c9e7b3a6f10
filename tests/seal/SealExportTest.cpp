// The seal beside an exported file: zel-verify accepts the file as exported and refuses it
// once the file, its seal or the result it shows was changed.
#include <sys/stat.h>

#include "data/CExportSeal.h"
#include "data/CSealKey.h"
#include "data/SealForm.h"
#include "tests/seal/SealFixture.h"

namespace {

// Each test starts with V1 stored as a finished vote and a file holding the text of its export. No
// seal exists until a test calls CExportSeal::Write, so a test can change the stored result first.
class SealExport : public SealFixture {
 protected:
  void SetUp() override {
    SealFixture::SetUp();
    auto vote = Vote("V1", {1, 2, 3});
    StoreRun(*vote);
    file = dir.file("vote.txt");
    // The length 4 is given because the literal holds a zero byte: read as a plain C string, the
    // prefix would end after three bytes.
    WriteFileBytes(file, std::string("\xFF\xFE\t\0", 4) + "the result as the export writes it");
    key = CSealKey::PublicLine(db.Seals().Key().Public());
  }
  // Runs a fresh check and copies out V1's finding, so a change made through Shell and Reopen
  // shows up here. No finding gives an empty vector.
  std::vector<SealFinding> Findings() {
    const SealFinding* f = db.Seals().Check().Of(sealform::kVote, "V1");
    return f ? std::vector<SealFinding>{*f} : std::vector<SealFinding>{};
  }

  std::string file, key;
};

TEST_F(SealExport, AnExportVerifiesAsWrittenAndNotOnceChanged) {
  std::string why;
  ASSERT_TRUE(CExportSeal::Write(file, "txt", Findings(), db.Seals().Key(), &why)) << why;
  const std::string exported = ReadFileBytes(file);
  EXPECT_EQ(exported.substr(0, 4), std::string("\xFF\xFE\t\0", 4)) << "the file is untouched";

  const ToolRun ok = Verify({file, "--key", key});
  EXPECT_EQ(ok.exit, 0) << ok.output;
  EXPECT_NE(ok.output.find("ok          vote \"V1\" run 1 - seal 1 of"), std::string::npos)
      << ok.output;
  EXPECT_EQ(Verify({file + ".seal", "--key", key}).exit, 0) << "named by its seal";
  // A file renamed (filed under another name) is still the file exported.
  const std::string renamed = dir.file("filed.txt");
  // The seal is looked for under the file's full name plus .seal, so both have to move together.
  ASSERT_EQ(std::rename(file.c_str(), renamed.c_str()), 0);
  ASSERT_EQ(std::rename((file + ".seal").c_str(), (renamed + ".seal").c_str()), 0);
  EXPECT_EQ(Verify({renamed, "--key", key}).exit, 0);
  // The installation's key in the user's settings folder serves when no key is given.
  ::mkdir(dir.file("config").c_str(), 0700);
  ::mkdir(dir.file("config/zel").c_str(), 0700);
  // Verify points XDG_CONFIG_HOME at this config folder, which is how the tool comes to read the
  // key written here.
  WriteFileBytes(dir.file("config/zel/zel-seal.pub"), key + "\n");
  EXPECT_EQ(Verify({renamed}).exit, 0);
  std::remove(dir.file("config/zel/zel-seal.pub").c_str());
  EXPECT_EQ(Verify({renamed}).exit, 3) << "intact, but nobody said whose key it is";

  // The text in said must appear in the tool's output, so a refusal for some other reason still
  // fails the case.
  struct Case {
    const char* what;
    std::function<void()> change;
    std::string said;
  };
  const std::string seal = ReadFileBytes(renamed + ".seal");
  const Case cases[] = {
      {"one byte of the file",
       [&] { WriteFileBytes(renamed, exported.substr(0, 10) + "X" + exported.substr(11)); },
       "the file is not the one exported"},
      {"a line added to the file", [&] { WriteFileBytes(renamed, exported + "\r\n"); },
       "the file is not the one exported"},
      {"the seal's status",
       [&] {
         std::string s = seal;
         s.replace(s.find("status=ok"), 9, "status=ok");
         s.replace(s.find("run=1"), 5, "run=2");
         WriteFileBytes(renamed + ".seal", s);
       },
       "the seal itself was changed"},
      {"the seal removed", [&] { std::remove((renamed + ".seal").c_str()); },
       "not sealed  " + renamed + ": no seal beside it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both files are put back before each change; otherwise a case would inherit the damage of the
    // one before it and could pass because of that.
    WriteFileBytes(renamed, exported);
    WriteFileBytes(renamed + ".seal", seal);
    c.change();
    const ToolRun run = Verify({renamed, "--key", key});
    EXPECT_EQ(run.exit, 1) << run.output;
    EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
  }
  // Signed by another key than the one given.
  WriteFileBytes(renamed, exported);
  WriteFileBytes(renamed + ".seal", seal);
  const ToolRun other = Verify({renamed, "--key", "3F2A-9C1B-0000-0000-0000"});
  EXPECT_EQ(other.exit, 1) << other.output;
  EXPECT_NE(other.output.find("is NOT the key given"), std::string::npos) << other.output;
}

TEST_F(SealExport, AResultThatNoLongerMatchedItsSealIsExportedAsChanged) {
  // Turns unit 1's key from 1 into 2. The keys start at byte 6555 with four bytes each, so
  // finalKey[1] lies at 6559: that many bytes are kept, four little-endian bytes replace the key,
  // and the rest goes on from position 6564, as substr counts from 1. The record keeps its length,
  // and the cast makes the joined text a blob again.
  Shell(
      "UPDATE ZelAgendarVote SET Vote = CAST(substr(Vote, 1, 6559) || X'02000000' || "
      "substr(Vote, 6564) AS BLOB);");
  Reopen();
  const std::vector<SealFinding> findings = Findings();
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].status, SealStatus::Changed);
  // Write succeeds for a changed result too. The file itself is as exported, so the exit of 1
  // below comes from the finding's status.
  ASSERT_TRUE(CExportSeal::Write(file, "txt", findings, db.Seals().Key()));
  const ToolRun run = Verify({file, "--key", key});
  EXPECT_EQ(run.exit, 1) << run.output;
  EXPECT_NE(run.output.find("changed     vote \"V1\""), std::string::npos) << run.output;
}

TEST(SealExportText, ASerialOfAnyTextSurvivesTheSeal) {
  CSealKey key;
  TempDir dir;
  ASSERT_EQ(key.LoadOrCreate(dir.path()), CSealKey::LoadResult::Created);
  CExportSeal::Statement s;
  s.file = "v.txt";
  s.format = "txt";
  s.sha256 = std::string(64, 'a');
  s.exported = "2024-05-01T10:00:00Z";
  // Characters that could be taken for the seal text's own structure, multi-byte UTF-8 and an
  // empty serial all have to come back unchanged.
  for (const char* serial :
       {"plain", "with \"quotes\" and \\", "line\nbreak", "空格 和 中文", ""}) {
    SealFinding f;
    f.kind = sealform::kSignIn;
    f.serial = serial;
    f.status = SealStatus::Ok;
    s.items.push_back(f);
  }
  CExportSeal::Statement back;
  ASSERT_EQ(CExportSeal::Parse(CExportSeal::Text(s, key), back), CExportSeal::ReadResult::Ok);
  ASSERT_EQ(back.items.size(), s.items.size());
  for (std::size_t i = 0; i < s.items.size(); ++i)
    EXPECT_EQ(back.items[i].serial, s.items[i].serial);
}

}  // namespace
