// Which queries the recordset may address by row id, and where their row source starts.
#include <gtest/gtest.h>

#include "Ado/AdoStatementAnalysis.h"

namespace {

// The two answers are checked separately because one does not follow from the other: a join, a
// DISTINCT or a UNION makes plainRows false, yet the position of FROM is still reported. In this
// table npos appears just where the query has no FROM at all.
TEST(AdoStatementAnalysis, PlainRowsOfOneTableOnly) {
  struct Case {
    const char* query;
    bool plainRows;
    // Zero-based offset of the outer FROM keyword. In the first case "SELECT a, b " takes up 12
    // characters, so FROM starts at 12.
    size_t fromPos;
  } cases[] = {
      {"SELECT a, b FROM t WHERE a = ?", true, 12},
      {"select * from t order by a", true, 9},
      {"SELECT 'FROM x', a FROM t", true, 19},                // a quoted FROM is text
      {"SELECT \"from\" FROM t", true, 14},
      {"SELECT a -- FROM x\n FROM t", true, 20},              // and so is a comment's
      {"SELECT a /* FROM x */ FROM t", true, 22},
      {"SELECT a FROM t WHERE a IN (SELECT b FROM u)", true, 9},  // a subquery keeps it plain
      {"SELECT a FROM t, u", false, 9},
      {"SELECT a FROM t JOIN u ON t.a = u.a", false, 9},
      {"SELECT a, count(*) FROM t GROUP BY a", false, 19},
      {"SELECT DISTINCT a FROM t", false, 18},
      {"SELECT a FROM t UNION SELECT a FROM u", false, 9},
      {"VALUES (1)", false, std::string::npos},
      {"WITH x AS (SELECT 1) SELECT * FROM x", false, 30},
      {"SELECT 1", false, std::string::npos},
  };
  for (const Case& c : cases) {
    const AdoQueryShape shape = AdoAnalyseQuery(c.query);
    EXPECT_EQ(shape.plainRows, c.plainRows) << c.query;
    EXPECT_EQ(shape.fromPos, c.fromPos) << c.query;
  }
}

TEST(AdoStatementAnalysis, ValueTypesFollowTheDeclaredType) {
  using T = AdoValue::Type;
  EXPECT_EQ(AdoValueType(SQLITE_INTEGER, "BOOLEAN", 1), T::Boolean);
  // The declared type is weighed along with the value: 7 is UInt8 under TINYINT but Int32 under
  // INTEGER.
  EXPECT_EQ(AdoValueType(SQLITE_INTEGER, "TINYINT", 7), T::UInt8);
  EXPECT_EQ(AdoValueType(SQLITE_INTEGER, "INTEGER", 7), T::Int32);
  // 4294967295 still fits 32 unsigned bits; one more, on the next line, needs Int64.
  EXPECT_EQ(AdoValueType(SQLITE_INTEGER, "INTEGER", int64_t(UINT32_MAX)), T::UInt32);
  EXPECT_EQ(AdoValueType(SQLITE_INTEGER, "INTEGER", int64_t(UINT32_MAX) + 1), T::Int64);
  EXPECT_EQ(AdoValueType(SQLITE_TEXT, "DATETIME", 0), T::Date);
  // A stored null stays Null whatever the column declares.
  EXPECT_EQ(AdoValueType(SQLITE_NULL, "BLOB", 0), T::Null);
  EXPECT_TRUE(AdoIsBlobDecl("LONGBINARY"));
  EXPECT_FALSE(AdoIsBlobDecl("TEXT"));
  EXPECT_TRUE(AdoSameName("Bmp", "BMP"));
  EXPECT_FALSE(AdoSameName("Bmp", "Bmp1"));
}

}  // namespace
