#include "Ado/QueryShape.h"

#include <gtest/gtest.h>

#include "Ado/SqlCipher.h"

namespace {

struct ShapeCase {
  const char* query;
  bool plainRows;
  const char* rowSource;  // text from the outer FROM on; nullptr when none was found
};

// Only a plain selection of one table's rows may be re-run as "SELECT _rowid_ <row source>":
// a wrong yes edits the wrong rows, a wrong row source gives other rows.
TEST(QueryShapeTest, PlainRowsAndTheOuterRowSource) {
  const ShapeCase cases[] = {
      {"SELECT * FROM T", true, "FROM T"},
      {"select a, b from T where n = ? order by a", true, "from T where n = ? order by a"},
      {"SELECT * FROM T WHERE n IN (1, 2) AND s = 'a, b'", true,
       "FROM T WHERE n IN (1, 2) AND s = 'a, b'"},
      // A FROM inside a string, a quoted name, a comment or a sub-query is not the outer one.
      {"SELECT 'FROM x', \"from\", [from], `from` FROM T", true, "FROM T"},
      {"SELECT 'it''s from', n FROM T", true, "FROM T"},
      {"SELECT n -- FROM x\n FROM T", true, "FROM T"},
      {"SELECT /* FROM x */ n FROM T", true, "FROM T"},
      {"SELECT (SELECT max(n) FROM U) AS m FROM T", true, "FROM T"},
      {"SELECT * FROM T WHERE n IN (SELECT n FROM U GROUP BY n)", true,
       "FROM T WHERE n IN (SELECT n FROM U GROUP BY n)"},
      // Rows that are not one table's rows.
      {"SELECT * FROM A, B", false, "FROM A, B"},
      {"SELECT * FROM A JOIN B ON A.k = B.k", false, "FROM A JOIN B ON A.k = B.k"},
      {"SELECT DISTINCT n FROM T", false, "FROM T"},
      {"SELECT n FROM T GROUP BY n HAVING count(*) > 1", false,
       "FROM T GROUP BY n HAVING count(*) > 1"},
      {"SELECT n FROM T UNION SELECT n FROM U", false, "FROM T UNION SELECT n FROM U"},
      {"SELECT n FROM T EXCEPT SELECT n FROM U", false, "FROM T EXCEPT SELECT n FROM U"},
      {"WITH x AS (SELECT 1) SELECT * FROM x", false, "FROM x"},
      {"VALUES (1), (2)", false, nullptr},
      {"SELECT 1", false, nullptr},
      {"", false, nullptr},
      // Unterminated quotes and comments end the text without reading past it.
      {"SELECT 'FROM T", false, nullptr},
      {"SELECT n /* FROM T", false, nullptr},
      {"SELECT [n FROM T", false, nullptr},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.query);
    const std::string query = c.query;
    const QueryShape shape = AnalyseQuery(query);
    EXPECT_EQ(shape.plainRows, c.plainRows);
    if (c.rowSource == nullptr) {
      EXPECT_EQ(shape.fromPos, std::string::npos);
    } else {
      ASSERT_LT(shape.fromPos, query.size());
      EXPECT_EQ(query.substr(shape.fromPos), c.rowSource);
    }
  }
}

TEST(QueryShapeTest, StoredValueTypesFollowTheDeclaredType) {
  using T = AdoValue::Type;
  struct Case {
    int storage;
    const char* declUpper;
    int64_t i;
    T type;
  };
  const Case cases[] = {
      {SQLITE_NULL, "INT", 0, T::Null},
      {SQLITE_INTEGER, "BOOLEAN", 1, T::Boolean},
      {SQLITE_INTEGER, "BIT", 0, T::Boolean},
      {SQLITE_INTEGER, "TINYINT", 7, T::UInt8},
      {SQLITE_INTEGER, "SMALLINT", -3, T::Int16},
      {SQLITE_INTEGER, "BIGINT", 1, T::Int64},
      // A plain integer column: the narrowest type that holds the value.
      {SQLITE_INTEGER, "INTEGER", INT32_MIN, T::Int32},
      {SQLITE_INTEGER, "INTEGER", INT32_MAX, T::Int32},
      {SQLITE_INTEGER, "INTEGER", int64_t(INT32_MAX) + 1, T::UInt32},
      {SQLITE_INTEGER, "INTEGER", int64_t(UINT32_MAX), T::UInt32},
      {SQLITE_INTEGER, "INTEGER", int64_t(UINT32_MAX) + 1, T::Int64},
      {SQLITE_INTEGER, "INTEGER", int64_t(INT32_MIN) - 1, T::Int64},
      {SQLITE_INTEGER, "", 5, T::Int32},
      {SQLITE_FLOAT, "SINGLE", 0, T::Float},
      {SQLITE_FLOAT, "CURRENCY", 0, T::Currency},
      {SQLITE_FLOAT, "DECIMAL(10,2)", 0, T::Decimal},
      {SQLITE_FLOAT, "DATETIME", 0, T::Date},
      {SQLITE_FLOAT, "REAL", 0, T::Double},
      {SQLITE_TEXT, "DATETIME", 0, T::Date},
      {SQLITE_TEXT, "VARCHAR(64)", 0, T::String},
      {SQLITE_BLOB, "VARCHAR(64)", 0, T::Blob},
      {99, "INT", 0, T::Unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.declUpper) + " " + std::to_string(c.storage) + " " +
                 std::to_string(c.i));
    EXPECT_EQ(StoredValueType(c.storage, c.declUpper, c.i), c.type);
  }
}

TEST(QueryShapeTest, NamesAndDeclaredTypes) {
  EXPECT_TRUE(SameFieldName("sSn", "SSN"));
  EXPECT_TRUE(SameFieldName("", ""));
  EXPECT_FALSE(SameFieldName("sSn", "sSn2"));
  EXPECT_FALSE(SameFieldName("Data", "Date"));
  EXPECT_EQ(UpperAscii("varchar(64) collate nocase"), "VARCHAR(64) COLLATE NOCASE");
  EXPECT_EQ(UpperAscii("\xe5\x90\x8d"), "\xe5\x90\x8d");  // UTF-8 bytes stay as they are
  for (const char* decl : {"BLOB", "LONGBINARY", "VARBINARY(16)"}) EXPECT_TRUE(IsBlobDecl(decl));
  for (const char* decl : {"", "VARCHAR", "INTEGER", "blob"}) EXPECT_FALSE(IsBlobDecl(decl));
}

}  // namespace
