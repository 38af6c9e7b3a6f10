// Changes made behind the program's back, with the sqlcipher shell on the encrypted file: each
// one is found by the program's check at start and by zel-verify.
#include <cctype>

#include "data/CSealKey.h"
#include "data/SealForm.h"
#include "tests/seal/SealFixture.h"

namespace {

// Byte offsets inside a vote item's record.
constexpr int kFinalKey = 6555;
constexpr int kState = 8614;

// SQL that replaces bytes of the vote record of serial V1 at offset.
std::string PatchVote(int offset, const std::string& hexBytes) {
  const int length = int(hexBytes.size() / 2);
  return "UPDATE ZelAgendarVote SET Vote = CAST(substr(Vote, 1, " + std::to_string(offset) +
         ") || X'" + hexBytes + "' || substr(Vote, " + std::to_string(offset + length + 1) +
         ") AS BLOB) WHERE sSn = 'V1';";
}

struct Tampering {
  const char* what;
  std::string sql;
  const char* status;      // of V1's own result, as the program reports it
  bool chainFault;         // the chain itself is found broken
  const char* verifyWord;  // a word of zel-verify's output
  const char* before;      // S1's status: sealed first, before V1
};

class SealTamper : public SealFixture {
 protected:
  void SetUp() override {
    SealFixture::SetUp();
    // V1 is sealed second, between two others: a seal removed from the middle of the chain.
    auto before = SignIn("S1", {1, 2, 3});
    StoreRun(*before);
    auto vote = Vote("V1", {1, 1, 1, 2, 3});
    StoreRun(*vote);
    auto after = Vote("V2", {2, 2});
    StoreRun(*after);
  }
};

TEST_F(SealTamper, EveryChangeBehindTheProgramsBackIsFound) {
  const Tampering cases[] = {
      {"a vote changed from agree to oppose", PatchVote(kFinalKey + 4 * 2, "02000000"), "changed",
       false, "agree: sealed 3, stored 2", "ok"},
      {"the sealed result's state reset to not started", PatchVote(kState, "04"), "changed", false,
       "no longer stored", "ok"},
      {"the vote's seal deleted", "DELETE FROM ZelSeal WHERE Seq = 2;", "not sealed", true,
       "seal 2 is missing", "ok"},
      {"the chain reordered",
       "UPDATE ZelSeal SET Seq = -1 WHERE Seq = 1; UPDATE ZelSeal SET Seq = 1 "
       "WHERE Seq = 2; UPDATE ZelSeal SET Seq = 2 WHERE Seq = -1;",
       "not sealed", true, "reordered", "not sealed"},
      {"the seal's form rewritten to match a changed vote",
       PatchVote(kFinalKey + 4 * 2, "02000000") +
           "UPDATE ZelSeal SET Form = CAST(substr(Form, 1, length(Form) - 30) || X'02000000' || "
           "substr(Form, length(Form) - 25) AS BLOB) WHERE Seq = 2;",
       "not sealed", true, "does not follow", "ok"},
      {"the seal's columns pointed at another item",
       "UPDATE ZelSeal SET Serial = 'V9' WHERE Seq = 2;", "ok", true, "columns were changed", "ok"},
      {"the item deleted", "DELETE FROM ZelAgendarVote WHERE sSn = 'V1';", "missing", false,
       "deleted outside ZEL", "ok"},
      {"the last seal cut off with its item",
       "DELETE FROM ZelSeal WHERE Seq = 3; DELETE FROM ZelAgendarVote WHERE sSn = 'V2';", "ok",
       true, "the chain ends at seal 2, but this installation saw seal 3", "ok"},
  };
  db.Seals().Check();  // as at every start: the head of the chain is remembered
  db.Close();          // the log goes into the file
  const std::string pristine = ReadFileBytes(path);
  for (const Tampering& t : cases) {
    SCOPED_TRACE(t.what);
    db.Close();
    WriteFileBytes(path, pristine);
    for (const char* log : {"-wal", "-shm"}) std::remove((path + log).c_str());
    const std::string shell = Shell(t.sql);
    ASSERT_EQ(shell.find("Error"), std::string::npos) << shell;

    const SealReport& r = Reopen();
    EXPECT_FALSE(r.AllGood());
    // A missing item has only the finding of its seal.
    std::string status = "none";
    for (const SealFinding& f : r.findings)
      if (f.serial == "V1" && f.earlierRun == 0) status = SealStatusWord(f.status);
    EXPECT_EQ(status, t.status);
    EXPECT_EQ(!r.chain.empty(), t.chainFault);
    EXPECT_EQ(StatusOf(r, "S1"), t.before);

    db.Close();
    const ToolRun run = Verify({path});
    EXPECT_EQ(run.exit, 1) << run.output;
    EXPECT_NE(run.output.find(t.verifyWord), std::string::npos) << run.output;
  }
}

TEST_F(SealTamper, AChainSignedByAnotherKeyIsNotTrusted) {
  const sealcrypto::PublicKey ours = db.Seals().Key().Public();
  // Another installation's key takes this folder's place (or the key was lost and made anew).
  db.Close();
  std::remove(dir.file(CSealKey::kPrivateFile).c_str());
  std::remove(dir.file(CSealKey::kPublicFile).c_str());
  const SealReport& r = Reopen();
  EXPECT_NE(db.Seals().Key().Public(), ours);
  EXPECT_EQ(StatusOf(r, "V1"), "untrusted key");
  EXPECT_TRUE(HasFault(r, ChainFault::UntrustedKey));
  db.Close();

  EXPECT_EQ(Verify({path}).exit, 1) << "the folder's key did not sign these";
  const std::string oldKey = CSealKey::PublicLine(ours);
  const ToolRun byKey = Verify({path, "--key", oldKey.substr(oldKey.find(' ') + 1)});
  EXPECT_EQ(byKey.exit, 0) << byKey.output;
  const ToolRun byFingerprint = Verify({path, "--key", sealcrypto::Fingerprint(ours)});
  EXPECT_EQ(byFingerprint.exit, 0) << byFingerprint.output;

  // No key at all: everything holds together, but whose it is was not checked.
  std::remove(dir.file(CSealKey::kPublicFile).c_str());
  std::remove(dir.file(CSealKey::kPrivateFile).c_str());
  const ToolRun unchecked = Verify({path});
  EXPECT_EQ(unchecked.exit, 3) << unchecked.output;
  EXPECT_NE(unchecked.output.find("ok?"), std::string::npos) << unchecked.output;
}

TEST_F(SealTamper, ThePrivateKeyIsNeverInTheDatabaseOrAnyOutput) {
  // The key file holds a mark and the 32-byte seed the whole pair is made from.
  const std::string file = ReadFileBytes(dir.file(CSealKey::kPrivateFile));
  ASSERT_EQ(file.size(), 40u);
  const std::string seed = file.substr(8);
  const std::string hex = sealcrypto::Hex(reinterpret_cast<const uint8_t*>(seed.data()), 32);
  std::string upper = hex;
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  const std::vector<std::string> forms = {
      hex, upper, sealcrypto::Base64(reinterpret_cast<const uint8_t*>(seed.data()), 32),
      seed.substr(0, 16)};
  // Everything the database holds, as text (blobs in hex), and the plain pages themselves.
  const std::string dump = Shell(".dump");
  ASSERT_NE(dump.find("ZelSeal"), std::string::npos) << dump.substr(0, 400);
  const std::string plain = dir.file("plain.db");
  Shell("ATTACH DATABASE '" + plain +
        "' AS plain KEY ''; SELECT sqlcipher_export('plain'); DETACH "
        "DATABASE plain;");
  const std::string pages = ReadFileBytes(plain);
  ASSERT_GT(pages.size(), 0u);
  const std::string verify = Verify({path}).output;
  for (const std::string& f : forms) {
    EXPECT_EQ(dump.find(f), std::string::npos);
    EXPECT_EQ(pages.find(f), std::string::npos);
    EXPECT_EQ(verify.find(f), std::string::npos);
  }
}

}  // namespace
