/*
 * Tests CAdoRecordSet on a small table: moving through rows, edits, deletes, blobs, text
 * conversion, bound parameters and read-only results. The tests share one recordset, which belongs
 * to base, and each base.Open gives it a new query and result. Edits stay pending until Update or
 * CancelUpdate, so the tests usually open the query again before they check what was stored.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Ado/CAdoBase.h"
#include "Ado/SqlCipher.h"
#include "tests/Ado/TestSupport.h"

namespace {

// Every test gets a new fixture with its own folder and file, so serial numbers start at 1 each
// time.
class RecordSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base.SetPassword("");  // key derivation is covered elsewhere; keep these fast
    ASSERT_TRUE(base.Connect(dir.file("rs.acs")));
    ASSERT_TRUE(
        base.Execute("CREATE TABLE T(SN INTEGER PRIMARY KEY AUTOINCREMENT, sSn VARCHAR(64) COLLATE "
                     "NOCASE, n INT, "
                     "flag BOOLEAN, Data BLOB)"));
    // Fetched after Connect, since Recordset() is null without a connection. The pointer is
    // borrowed and stays in use across later Open calls.
    rs = base.Recordset();
  }

  // Adds a row with serial, number and blob; true when committed.
  bool addRow(const std::string& sn, int n, const std::string& blob) {
    // The chain stops at the first step that fails. It also leaves "SELECT * FROM T" as the
    // recordset's query, so tests open their own query again after adding rows.
    return base.Open("SELECT * FROM T") && rs->AddNew() && rs->PutText("sSn", sn) &&
           rs->PutInt("n", n) && rs->WriteBlob("Data", blob.data(), blob.size()) && rs->Update();
  }

  // Asks SQLite for the storage class of a value, which tells null from an empty text. A separate
  // recordset on the same connection leaves the row and query of rs alone. The column is joined
  // into the SQL because a name can't be a bound parameter.
  std::string typeOf(const std::string& column, int64_t sn) {
    CAdoRecordSet probe;
    probe.SetConnection(base.Connection());
    std::string t;
    probe.Open("SELECT typeof(" + column + ") AS t FROM T WHERE SN = ?", {AdoParam(sn)});
    probe.GetText("t", t);
    return t;
  }

  // Declared before base, so it is destroyed after it: the connection is gone before the folder
  // is.
  TempDir dir;
  CAdoBase base;
  CAdoRecordSet* rs = nullptr;
};

TEST_F(RecordSetTest, AddWalkAndRerunTheStoredQuery) {
  ASSERT_TRUE(addRow("a", 1, "xx"));
  ASSERT_TRUE(base.Open("SELECT * FROM T WHERE n >= ?", {AdoParam(int64_t(1))}));
  EXPECT_EQ(rs->RecordCount(), 1);
  ASSERT_TRUE(addRow("b", 2, "yy"));
  // An empty query re-runs the previous one, with its parameters.
  ASSERT_TRUE(base.Open("SELECT * FROM T WHERE n >= ?", {AdoParam(int64_t(2))}));
  // Only "b" has n >= 2, so finding it shows that the parameter was kept; an unbound parameter is
  // null in SQLite and would match no row.
  ASSERT_TRUE(rs->Open());
  EXPECT_EQ(rs->LastQuery(), "SELECT * FROM T WHERE n >= ?");
  ASSERT_TRUE(rs->MoveFirst());
  std::string sn;
  ASSERT_TRUE(rs->GetText("sSn", sn));
  EXPECT_EQ(sn, "b");
  // Stepping past the last row succeeds; IsEnd is what reports the end.
  ASSERT_TRUE(rs->MoveNext());
  EXPECT_TRUE(rs->IsEnd());
  EXPECT_FALSE(rs->GetText("sSn", sn));  // nothing at the end
}

TEST_F(RecordSetTest, EditsCommitOnUpdateAndVanishOnCancel) {
  ASSERT_TRUE(addRow("keep", 1, "k"));
  ASSERT_TRUE(base.Open("SELECT * FROM T"));
  // Two cancels are tested: one drops a new row, the other a change to an existing row. The
  // reopened query must show one row with its old number.
  ASSERT_TRUE(rs->AddNew());
  ASSERT_TRUE(rs->PutText("sSn", "dropped"));
  ASSERT_TRUE(rs->CancelUpdate());
  ASSERT_TRUE(rs->MoveFirst());
  // There is no separate call to begin an edit: the first Put on the current row does it.
  ASSERT_TRUE(rs->PutInt("n", 42));
  ASSERT_TRUE(rs->CancelUpdate());
  ASSERT_TRUE(base.Open("SELECT * FROM T"));
  EXPECT_EQ(rs->RecordCount(), 1);
  int32_t n = 0;
  ASSERT_TRUE(rs->MoveFirst());
  ASSERT_TRUE(rs->GetInt("n", n));
  EXPECT_EQ(n, 1);
  // An empty text writes null; an unsigned value comes back whole.
  ASSERT_TRUE(rs->PutText("sSn", ""));
  // 0xFFEEDDCC is 4293844428, more than a signed 32-bit number can hold, so it must not come back
  // negative or cut.
  ASSERT_TRUE(rs->PutUint("n", 0xFFEEDDCCu));
  ASSERT_TRUE(rs->Update());
  // The kept row was the first one inserted, so its SN is 1.
  EXPECT_EQ(typeOf("sSn", 1), "null");
  uint32_t u = 0;
  ASSERT_TRUE(base.Open("SELECT * FROM T") && rs->MoveFirst() && rs->GetUint("n", u));
  EXPECT_EQ(u, 0xFFEEDDCCu);
}

TEST_F(RecordSetTest, DeleteCurrentRemovesThatRowOnly) {
  ASSERT_TRUE(addRow("1", 1, "a"));
  ASSERT_TRUE(addRow("2", 2, "b"));
  ASSERT_TRUE(addRow("3", 3, "c"));
  // MoveFirst and MoveNext lead to the middle row, so removing a neighbour by mistake would show
  // in the text "13" below.
  ASSERT_TRUE(base.Open("SELECT * FROM T") && rs->MoveFirst() && rs->MoveNext());
  ASSERT_TRUE(rs->DeleteCurrent());
  EXPECT_EQ(rs->RecordCount(), 2);
  ASSERT_TRUE(rs->MoveFirst());
  std::string seen;
  for (std::string sn; !rs->IsEnd(); rs->MoveNext()) {
    ASSERT_TRUE(rs->GetText("sSn", sn));
    seen += sn;
  }
  EXPECT_EQ(seen, "13");
}

TEST_F(RecordSetTest, BlobTransfers) {
  std::string big(300000, '\0');
  // The pattern repeats every 256 bytes and holds every byte value, zero included, so a copy that
  // stops at a zero or starts at a nearby wrong offset is noticed.
  for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7);
  ASSERT_TRUE(addRow("b", 1, big));
  ASSERT_TRUE(base.Open("SELECT * FROM T") && rs->MoveFirst());
  EXPECT_EQ(rs->BlobSize("Data"), int64_t(big.size()));

  // A smaller buffer gets only its capacity.
  std::string small(1000, 'Z');
  size_t copied = 0;
  ASSERT_TRUE(rs->ReadBlob("Data", small.data(), 10, &copied));
  EXPECT_EQ(copied, 10u);
  EXPECT_EQ(small.substr(0, 10), big.substr(0, 10));
  // The byte after the given capacity must keep its old value, although the string itself has room
  // for more.
  EXPECT_EQ(small[10], 'Z');
  std::string part(5, '\0');
  ASSERT_TRUE(rs->ReadBlobAt("Data", 1000, part.data(), 5));
  EXPECT_EQ(part, big.substr(1000, 5));
  // Only 2 bytes are left at this offset. ReadBlobAt refuses a range it can't fill, whereas
  // ReadBlob shortens the copy and reports its length.
  EXPECT_FALSE(rs->ReadBlobAt("Data", big.size() - 2, part.data(), 5));

  // A longer existing file is cut to the blob.
  const std::string out = dir.file("out.bin");
  // Twice as long as the blob, so leftover bytes would show if the file weren't truncated.
  WriteFileBytes(out, std::string(big.size() * 2, 'x'));
  ASSERT_TRUE(rs->ReadBlobToFile("Data", out));
  EXPECT_EQ(ReadFileBytes(out), big);

  std::ostringstream stream;
  stream << "head:";
  ASSERT_TRUE(rs->ReadBlobToStream("Data", stream));
  // The stream is written from its current position, so the text already in it stays.
  EXPECT_EQ(stream.str(), "head:" + big);

  // From a file and from a stream (read from its beginning).
  const std::string in = dir.file("in.bin");
  WriteFileBytes(in, "file content");
  ASSERT_TRUE(rs->WriteBlobFromFile("Data", in) && rs->Update());
  std::string back(64, '\0');
  // The buffer is longer than the content, so copied is needed to find where the blob ends.
  ASSERT_TRUE(rs->ReadBlob("Data", back.data(), back.size(), &copied));
  EXPECT_EQ(back.substr(0, copied), "file content");
  std::stringstream src("stream content");
  // The read position is moved on purpose: the full text must still be stored.
  src.seekg(4);
  ASSERT_TRUE(rs->WriteBlobFromStream("Data", src) && rs->Update());
  ASSERT_TRUE(rs->ReadBlob("Data", back.data(), back.size(), &copied));
  EXPECT_EQ(back.substr(0, copied), "stream content");

  // A missing file changes nothing; blob operations refuse non-blob fields.
  EXPECT_FALSE(rs->WriteBlobFromFile("Data", dir.file("missing.bin")));
  EXPECT_FALSE(rs->WriteBlob("n", "x", 1));
  EXPECT_EQ(rs->BlobSize("sSn"), -1);
  EXPECT_FALSE(rs->ReadBlob("n", back.data(), back.size()));
  // Discards any edit the refused writes might have left pending, so the last read checks the
  // stored blob.
  rs->CancelUpdate();
  ASSERT_TRUE(rs->ReadBlob("Data", back.data(), back.size(), &copied));
  EXPECT_EQ(back.substr(0, copied), "stream content");
}

TEST_F(RecordSetTest, BooleanAndBinaryTexts) {
  ASSERT_TRUE(addRow("t", 1, "bytes"));
  // addRow doesn't set flag, so it is filled here, before the query that reads it.
  ASSERT_TRUE(base.Execute("UPDATE T SET flag = 1"));
  ASSERT_TRUE(base.Open("SELECT * FROM T") && rs->MoveFirst());
  std::string text;
  ASSERT_TRUE(rs->GetText("flag", text));
  EXPECT_EQ(text, "TRUE");
  ASSERT_TRUE(rs->GetText("Data", text));
  EXPECT_EQ(text, "[BLOB]");
  // flag and n both hold 1 but read as "TRUE" and "1", so the text depends on the column and not
  // on the value alone.
  ASSERT_TRUE(rs->GetText("n", text));
  EXPECT_EQ(text, "1");
}

TEST_F(RecordSetTest, KeysAreParametersNeverSql) {
  // Holds a single quote, a second statement, a comment mark, a double quote and text outside
  // ASCII. Pasted into SQL it would end the literal early; bound as a parameter it has to come
  // back unchanged.
  const std::string hostile = "x'; DROP TABLE T; --\"中文";
  ASSERT_TRUE(addRow(hostile, 5, "h"));
  ASSERT_TRUE(addRow("other", 6, "o"));
  std::string found;
  ASSERT_TRUE(base.FindText("T", "sSn", hostile, &found));
  EXPECT_EQ(found, hostile);
  // "x" is what would remain if the key ended at its quote, and it must not match.
  EXPECT_FALSE(base.FindText("T", "sSn", "x"));
  EXPECT_TRUE(base.TableExists("T"));
  ASSERT_TRUE(base.Open("SELECT * FROM T"));
  EXPECT_EQ(rs->RecordCount(), 2);
}

TEST_F(RecordSetTest, ComputedResultsAreReadOnly) {
  ASSERT_TRUE(addRow("a", 3, "a"));
  ASSERT_TRUE(addRow("b", 4, "b"));
  ASSERT_TRUE(base.Open("SELECT count(*) AS c, sum(n) AS s FROM T"));
  ASSERT_TRUE(rs->MoveFirst());
  int32_t c = 0, s = 0;
  ASSERT_TRUE(rs->GetInt("c", c) && rs->GetInt("s", s));
  EXPECT_EQ(c, 2);
  // 3 + 4 from the two rows.
  EXPECT_EQ(s, 7);
  // The columns are computed from several rows, so there is no single table row to write to.
  EXPECT_FALSE(rs->PutInt("c", 1));
  EXPECT_FALSE(rs->AddNew());
  EXPECT_FALSE(base.Open("DELETE FROM T"));  // a recordset only queries
  // Opened again to show that the refused DELETE removed nothing.
  ASSERT_TRUE(base.Open("SELECT * FROM T"));
  EXPECT_EQ(rs->RecordCount(), 2);
}

}  // namespace
