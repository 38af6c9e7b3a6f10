#include <gtest/gtest.h>

#include <sstream>

#include "Ado/CAdoBase.h"
#include "Ado/SqlCipher.h"
#include "tests/Ado/TestSupport.h"

namespace {

class RecordSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base.setPassword("");  // key derivation is covered elsewhere; keep these fast
    ASSERT_TRUE(base.connect(dir.file("rs.acs")));
    ASSERT_TRUE(
        base.execute("CREATE TABLE T(SN INTEGER PRIMARY KEY AUTOINCREMENT, sSn VARCHAR(64) COLLATE "
                     "NOCASE, n INT, "
                     "flag BOOLEAN, Data BLOB)"));
    rs = base.recordset();
  }

  // Adds a row with serial, number and blob; true when committed.
  bool addRow(const std::string& sn, int n, const std::string& blob) {
    return base.open("SELECT * FROM T") && rs->addNew() && rs->putText("sSn", sn) &&
           rs->putInt("n", n) && rs->writeBlob("Data", blob.data(), blob.size()) && rs->update();
  }

  std::string typeOf(const std::string& column, int64_t sn) {
    CAdoRecordSet probe;
    probe.setConnection(base.connection());
    std::string t;
    probe.open("SELECT typeof(" + column + ") AS t FROM T WHERE SN = ?", {AdoParam(sn)});
    probe.getText("t", t);
    return t;
  }

  TempDir dir;
  CAdoBase base;
  CAdoRecordSet* rs = nullptr;
};

TEST_F(RecordSetTest, AddWalkAndRerunTheStoredQuery) {
  ASSERT_TRUE(addRow("a", 1, "xx"));
  ASSERT_TRUE(base.open("SELECT * FROM T WHERE n >= ?", {AdoParam(int64_t(1))}));
  EXPECT_EQ(rs->recordCount(), 1);
  ASSERT_TRUE(addRow("b", 2, "yy"));
  // An empty query re-runs the previous one, with its parameters.
  ASSERT_TRUE(base.open("SELECT * FROM T WHERE n >= ?", {AdoParam(int64_t(2))}));
  ASSERT_TRUE(rs->open());
  EXPECT_EQ(rs->lastQuery(), "SELECT * FROM T WHERE n >= ?");
  ASSERT_TRUE(rs->moveFirst());
  std::string sn;
  ASSERT_TRUE(rs->getText("sSn", sn));
  EXPECT_EQ(sn, "b");
  ASSERT_TRUE(rs->moveNext());
  EXPECT_TRUE(rs->isEnd());
  EXPECT_FALSE(rs->getText("sSn", sn));  // nothing at the end
}

TEST_F(RecordSetTest, EditsCommitOnUpdateAndVanishOnCancel) {
  ASSERT_TRUE(addRow("keep", 1, "k"));
  ASSERT_TRUE(base.open("SELECT * FROM T"));
  ASSERT_TRUE(rs->addNew());
  ASSERT_TRUE(rs->putText("sSn", "dropped"));
  ASSERT_TRUE(rs->cancelUpdate());
  ASSERT_TRUE(rs->moveFirst());
  ASSERT_TRUE(rs->putInt("n", 42));
  ASSERT_TRUE(rs->cancelUpdate());
  ASSERT_TRUE(base.open("SELECT * FROM T"));
  EXPECT_EQ(rs->recordCount(), 1);
  int32_t n = 0;
  ASSERT_TRUE(rs->moveFirst());
  ASSERT_TRUE(rs->getInt("n", n));
  EXPECT_EQ(n, 1);
  // An empty text writes null; an unsigned value comes back whole.
  ASSERT_TRUE(rs->putText("sSn", ""));
  ASSERT_TRUE(rs->putUint("n", 0xFFEEDDCCu));
  ASSERT_TRUE(rs->update());
  EXPECT_EQ(typeOf("sSn", 1), "null");
  uint32_t u = 0;
  ASSERT_TRUE(base.open("SELECT * FROM T") && rs->moveFirst() && rs->getUint("n", u));
  EXPECT_EQ(u, 0xFFEEDDCCu);
}

TEST_F(RecordSetTest, DeleteCurrentRemovesThatRowOnly) {
  ASSERT_TRUE(addRow("1", 1, "a"));
  ASSERT_TRUE(addRow("2", 2, "b"));
  ASSERT_TRUE(addRow("3", 3, "c"));
  ASSERT_TRUE(base.open("SELECT * FROM T") && rs->moveFirst() && rs->moveNext());
  ASSERT_TRUE(rs->deleteCurrent());
  EXPECT_EQ(rs->recordCount(), 2);
  ASSERT_TRUE(rs->moveFirst());
  std::string seen;
  for (std::string sn; !rs->isEnd(); rs->moveNext()) {
    ASSERT_TRUE(rs->getText("sSn", sn));
    seen += sn;
  }
  EXPECT_EQ(seen, "13");
}

TEST_F(RecordSetTest, BlobTransfers) {
  std::string big(300000, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7);
  ASSERT_TRUE(addRow("b", 1, big));
  ASSERT_TRUE(base.open("SELECT * FROM T") && rs->moveFirst());
  EXPECT_EQ(rs->blobSize("Data"), int64_t(big.size()));

  // A smaller buffer gets only its capacity.
  std::string small(1000, 'Z');
  size_t copied = 0;
  ASSERT_TRUE(rs->readBlob("Data", small.data(), 10, &copied));
  EXPECT_EQ(copied, 10u);
  EXPECT_EQ(small.substr(0, 10), big.substr(0, 10));
  EXPECT_EQ(small[10], 'Z');
  std::string part(5, '\0');
  ASSERT_TRUE(rs->readBlobAt("Data", 1000, part.data(), 5));
  EXPECT_EQ(part, big.substr(1000, 5));
  EXPECT_FALSE(rs->readBlobAt("Data", big.size() - 2, part.data(), 5));

  // A longer existing file is cut to the blob.
  const std::string out = dir.file("out.bin");
  WriteFileBytes(out, std::string(big.size() * 2, 'x'));
  ASSERT_TRUE(rs->readBlobToFile("Data", out));
  EXPECT_EQ(ReadFileBytes(out), big);

  std::ostringstream stream;
  stream << "head:";
  ASSERT_TRUE(rs->readBlobToStream("Data", stream));
  EXPECT_EQ(stream.str(), "head:" + big);

  // From a file and from a stream (read from its beginning).
  const std::string in = dir.file("in.bin");
  WriteFileBytes(in, "file content");
  ASSERT_TRUE(rs->writeBlobFromFile("Data", in) && rs->update());
  std::string back(64, '\0');
  ASSERT_TRUE(rs->readBlob("Data", back.data(), back.size(), &copied));
  EXPECT_EQ(back.substr(0, copied), "file content");
  std::stringstream src("stream content");
  src.seekg(4);
  ASSERT_TRUE(rs->writeBlobFromStream("Data", src) && rs->update());
  ASSERT_TRUE(rs->readBlob("Data", back.data(), back.size(), &copied));
  EXPECT_EQ(back.substr(0, copied), "stream content");

  // A missing file changes nothing; blob operations refuse non-blob fields.
  EXPECT_FALSE(rs->writeBlobFromFile("Data", dir.file("missing.bin")));
  EXPECT_FALSE(rs->writeBlob("n", "x", 1));
  EXPECT_EQ(rs->blobSize("sSn"), -1);
  EXPECT_FALSE(rs->readBlob("n", back.data(), back.size()));
  rs->cancelUpdate();
  ASSERT_TRUE(rs->readBlob("Data", back.data(), back.size(), &copied));
  EXPECT_EQ(back.substr(0, copied), "stream content");
}

TEST_F(RecordSetTest, BooleanAndBinaryTexts) {
  ASSERT_TRUE(addRow("t", 1, "bytes"));
  ASSERT_TRUE(base.execute("UPDATE T SET flag = 1"));
  ASSERT_TRUE(base.open("SELECT * FROM T") && rs->moveFirst());
  std::string text;
  ASSERT_TRUE(rs->getText("flag", text));
  EXPECT_EQ(text, "TRUE");
  ASSERT_TRUE(rs->getText("Data", text));
  EXPECT_EQ(text, "[BLOB]");
  ASSERT_TRUE(rs->getText("n", text));
  EXPECT_EQ(text, "1");
}

TEST_F(RecordSetTest, KeysAreParametersNeverSql) {
  const std::string hostile = "x'; DROP TABLE T; --\"中文";
  ASSERT_TRUE(addRow(hostile, 5, "h"));
  ASSERT_TRUE(addRow("other", 6, "o"));
  std::string found;
  ASSERT_TRUE(base.findText("T", "sSn", hostile, &found));
  EXPECT_EQ(found, hostile);
  EXPECT_FALSE(base.findText("T", "sSn", "x"));
  EXPECT_TRUE(base.tableExists("T"));
  ASSERT_TRUE(base.open("SELECT * FROM T"));
  EXPECT_EQ(rs->recordCount(), 2);
}

TEST_F(RecordSetTest, ComputedResultsAreReadOnly) {
  ASSERT_TRUE(addRow("a", 3, "a"));
  ASSERT_TRUE(addRow("b", 4, "b"));
  ASSERT_TRUE(base.open("SELECT count(*) AS c, sum(n) AS s FROM T"));
  ASSERT_TRUE(rs->moveFirst());
  int32_t c = 0, s = 0;
  ASSERT_TRUE(rs->getInt("c", c) && rs->getInt("s", s));
  EXPECT_EQ(c, 2);
  EXPECT_EQ(s, 7);
  EXPECT_FALSE(rs->putInt("c", 1));
  EXPECT_FALSE(rs->addNew());
  EXPECT_FALSE(base.open("DELETE FROM T"));  // a recordset only queries
  ASSERT_TRUE(base.open("SELECT * FROM T"));
  EXPECT_EQ(rs->recordCount(), 2);
}

}  // namespace
