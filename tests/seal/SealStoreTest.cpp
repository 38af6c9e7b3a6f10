// Results sealed as the program stores them, and the program's own moves of a result (a new
// run, a resumed sign-in, an edit that clears it, a deletion, a backup and a restore): every
// one of them still verifies.
#include <sys/stat.h>

#include "data/CSealKey.h"
#include "data/SealForm.h"
#include "tests/seal/SealFixture.h"

namespace {

using SealStore = SealFixture;

int Seals(CMeetDatabase& db) {
  CAdoRecordSet rs;
  rs.SetConnection(db.Base().Connection());
  int32_t n = -1;
  if (rs.Open("SELECT count(*) AS n FROM ZelSeal") && rs.MoveFirst()) rs.GetInt("n", n);
  return n;
}

TEST_F(SealStore, ASealedVoteAndSignInVerifyInTheProgramAndWithZelVerify) {
  auto vote = Vote("V1", {1, 1, 2, 3, 0});
  StoreRun(*vote);
  auto secret = Vote("V2", {1, 2, 2, 0, 0}, false);
  StoreRun(*secret);
  auto sign = SignIn("S1", {1, 2, 4});
  StoreRun(*sign);
  EXPECT_EQ(Seals(db), 3) << "one seal per final result; a start is not sealed";
  // Saved again as it is (the agenda editor, another window): nothing new to seal.
  ASSERT_TRUE(db.Votes().Save(*vote));
  EXPECT_EQ(Seals(db), 3);

  const SealReport& r = Reopen();
  EXPECT_TRUE(r.AllGood());
  EXPECT_EQ(StatusOf(r, "V1"), "ok");
  EXPECT_EQ(StatusOf(r, "V2"), "ok");
  EXPECT_EQ(StatusOf(r, "S1"), "ok");
  EXPECT_EQ(r.headSeq, 3u);

  const ToolRun run = Verify({path});
  EXPECT_EQ(run.exit, 0) << run.output;
  EXPECT_NE(run.output.find("ok          vote \"V1\" run 1 - seal 1 of"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("3 ok, 0 changed, 0 not sealed"), std::string::npos) << run.output;
  // zel-verify works on a copy: the database is the same file afterwards.
  EXPECT_TRUE(db.Open(path));
  EXPECT_EQ(Seals(db), 3);
}

TEST_F(SealStore, TheProgramsOwnMovesOfAResultStaySealed) {
  // A vote run twice: the first result is kept as an earlier run, the second is sealed anew.
  auto vote = Vote("V1", {1, 1, 2});
  StoreRun(*vote);
  ASSERT_TRUE(db.EarlierRuns().Keep(*vote));
  vote->finalKey[3] = 1;
  StoreRun(*vote);
  // A sign-in resumed (late sign-in): reopened, then final again with one more unit.
  auto sign = SignIn("S1", {1, 2});
  StoreRun(*sign);
  sign->finalSigned[3] = 1;
  sign->lastSigned = 3;
  StoreRun(*sign);
  // An item opened for editing clears its result; put back unedited it is final again, empty.
  auto edited = Vote("V2", {2, 2});
  StoreRun(*edited);
  for (auto& k : edited->finalKey) k = 0;
  edited->lastVoted = 0;
  edited->state = kAgendaEditing;
  ASSERT_TRUE(db.Votes().Save(*edited));
  EXPECT_EQ(StatusOf(db.Seals().Check(), "V2"), "not final");
  edited->state = kAgendaFinished;
  ASSERT_TRUE(db.Votes().Save(*edited));
  // A sealed item deleted in the agenda window.
  auto gone = Vote("V3", {1});
  StoreRun(*gone);
  ASSERT_TRUE(db.Votes().Remove(std::string_view("V3")));

  const SealReport& r = Reopen();
  EXPECT_TRUE(r.AllGood()) << (r.chain.empty() ? "" : SealReport::Describe(r.chain[0]));
  const auto earlier = db.EarlierRuns().Of(CEarlierRuns::kVote, "V1");
  ASSERT_EQ(earlier.size(), 1u);
  const SealFinding* first = r.Of(sealform::kVote, "V1", earlier[0].id);
  const SealFinding* second = r.Of(sealform::kVote, "V1");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->status, SealStatus::Ok);
  EXPECT_EQ(first->run, 1u);
  EXPECT_EQ(second->status, SealStatus::Ok);
  EXPECT_EQ(second->run, 2u);
  EXPECT_EQ(StatusOf(r, "S1"), "ok");
  EXPECT_EQ(StatusOf(r, "V2"), "ok");
  EXPECT_EQ(StatusOf(r, "V3"), "none") << "deleted by the program: nothing is missing";
  EXPECT_EQ(Verify({path}).exit, 0);

  // The earlier run changed behind the program's back.
  Shell(
      "UPDATE ZelEarlierRun SET Record = CAST(substr(Record, 1, 6571) || X'02000000' || "
      "substr(Record, 6576) AS BLOB);");
  const SealReport& changed = Reopen();
  const SealFinding* kept = changed.Of(sealform::kVote, "V1", earlier[0].id);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->status, SealStatus::Changed);
  EXPECT_EQ(StatusOf(changed, "V1"), "ok") << "the item's own result is untouched";
  EXPECT_EQ(Verify({path}).exit, 1);
}

TEST_F(SealStore, ABackupAndARestoreKeepTheChain) {
  auto first = Vote("V1", {1, 2});
  StoreRun(*first);
  const std::string backup = dir.file("before.acsbak");
  ASSERT_TRUE(db.Backup(backup));
  auto second = Vote("V2", {3, 3});
  StoreRun(*second);
  EXPECT_EQ(Verify({backup}).exit, 0) << "a backup verifies by itself";

  ASSERT_TRUE(db.Restore(backup));
  const SealReport& r = db.Seals().LastReport();
  EXPECT_TRUE(r.AllGood());
  EXPECT_EQ(r.seals, 1u) << "the older file's own chain";
  EXPECT_EQ(StatusOf(r, "V1"), "ok");
  EXPECT_EQ(StatusOf(r, "V2"), "none");
  // Results made after the restore join its chain.
  auto third = Vote("V3", {1});
  StoreRun(*third);
  EXPECT_TRUE(db.Seals().Check().AllGood());
  EXPECT_EQ(db.Seals().LastReport().headSeq, 2u);

  // The same older file copied over the database by hand, behind the program's back.
  db.Close();
  WriteFileBytes(path, ReadFileBytes(backup));
  const SealReport& r2 = Reopen();
  EXPECT_TRUE(HasFault(r2, ChainFault::Truncated));
  EXPECT_FALSE(r2.AllGood());
  db.Close();
  const ToolRun run = Verify({path});
  EXPECT_EQ(run.exit, 1) << run.output;
  EXPECT_NE(run.output.find("an older copy of the database"), std::string::npos) << run.output;
}

TEST_F(SealStore, TheKeyIsMadeOnceAndADamagedOneIsNeverReplaced) {
  const std::string keyFile = dir.file(CSealKey::kPrivateFile);
  struct stat st {};
  ASSERT_EQ(::stat(keyFile.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  sealcrypto::PublicKey pub{};
  ASSERT_TRUE(CSealKey::ReadPublic(dir.path(), pub));
  EXPECT_EQ(pub, db.Seals().Key().Public());
  // The next start takes the same key, and a key made readable by others is tightened.
  ::chmod(keyFile.c_str(), 0644);
  Reopen();
  EXPECT_EQ(db.Seals().Key().Public(), pub);
  ASSERT_EQ(::stat(keyFile.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A damaged key file: no key (results stored, unsealed, and said so), the file left alone.
  const std::string damaged = ReadFileBytes(keyFile).substr(0, 20);
  WriteFileBytes(keyFile, damaged);
  Reopen();
  EXPECT_FALSE(db.Seals().Key().Loaded());
  auto vote = Vote("V1", {1});
  StoreRun(*vote);
  auto stored = NewRecord<_tagVoteAgendar>();
  ASSERT_TRUE(db.Votes().Load(std::string_view("V1"), *stored));
  EXPECT_EQ(stored->state, kAgendaFinished) << "the result is never lost for its seal";
  EXPECT_EQ(StatusOf(Reopen(), "V1"), "not sealed");
  EXPECT_EQ(ReadFileBytes(keyFile), damaged);
}

}  // namespace
