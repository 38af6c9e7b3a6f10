/*
 * Pins down how a database value turns into text and into 32-bit integers, and how a connection
 * string is built and taken apart again. The value tests are tables: a small builder fills an
 * AdoValue by hand, so no database is opened, and a loop compares each conversion with its
 * expected result. The connection string test checks the exact text first and then feeds built
 * strings back through the parser.
 */
#include <gtest/gtest.h>

#include "Ado/AdoValue.h"
#include "Ado/CAdoConnection.h"

namespace {

using T = AdoValue::Type;

// The type decides which of the other fields a conversion looks at, so a case sets just the ones
// it needs. A Date can come from either s or d: with s empty, 45000.5 in d counts days from
// 1899-12-30, giving 2023-03-15, and the half day gives 12:00:00.
AdoValue make(T type, int64_t i = 0, double d = 0, std::string s = {}) {
  AdoValue v;
  v.type = type;
  v.i = i;
  v.d = d;
  v.s = std::move(s);
  return v;
}

TEST(AdoValue, TextOfEveryKind) {
  const struct {
    AdoValue v;
    const char* text;
  } cases[] = {
      {make(T::Null), ""},
      {make(T::Empty), ""},
      {make(T::Int32, 12), "12"},
      {make(T::Int64, 0x100000005LL), "5"},  // low 32 bits
      {make(T::UInt8, 255), "255"},
      {make(T::Float, 0, 1.5), "1.5000"},
      {make(T::Double, 0, 2.25), "2.25000000"},
      {make(T::Boolean, 1), "TRUE"},
      {make(T::Boolean, 0), "FALSE"},
      {make(T::String, 0, 0, "abc"), "abc"},
      {make(T::Blob), "[BLOB]"},
      {make(T::Unknown), "UN_KNOW"},
      {make(T::Date, 0, 0, "2026-12-18 09:30:00"), "2026-12-18 09:30:00"},
      {make(T::Date, 0, 45000.5), "2023-03-15 12:00:00"},
      {make(T::Date, 0, 0, "not a date"), "Invalid DateTime"},
  };
  for (const auto& c : cases) EXPECT_EQ(AdoValueText(c.v), c.text) << int(c.v.type);
}

// Halves round away from zero, so 2.5 gives 3 while 2.4 gives 2. A true Boolean converts to -1,
// not 1.
TEST(AdoValue, IntAndUintConversions) {
  const struct {
    AdoValue v;
    int32_t expected;
  } ints[] = {
      {make(T::String, 0, 0, "12"), 12},
      {make(T::Double, 0, 2.5), 3},
      {make(T::Float, 0, 2.4), 2},
      {make(T::Double, 0, 1e30), INT32_MAX},  // saturates instead of overflowing
      {make(T::UInt16, 0xFFFF), -1},          // 16-bit values are sign-extended
      {make(T::Boolean, 1), -1},
      {make(T::Int32, -7), -7},
      {make(T::Blob), 0},
  };
  for (const auto& c : ints) {
    // Preset to a value that no case expects, so the Blob row's 0 proves that the function wrote
    // its output.
    int32_t out = 99;
    EXPECT_TRUE(AdoValueInt(c.v, out));
    EXPECT_EQ(out, c.expected) << int(c.v.type);
  }
  uint32_t u = 7;
  EXPECT_TRUE(AdoValueUint(make(T::Null), u));
  EXPECT_EQ(u, 0u);
  EXPECT_TRUE(AdoValueUint(make(T::UInt32, 0xFFFFFFF0u), u));
  EXPECT_EQ(u, 0xFFFFFFF0u);
  // The unsigned conversion is stricter than the signed one: doubles and strings are refused here,
  // while AdoValueInt accepts both.
  EXPECT_FALSE(AdoValueUint(make(T::Double, 0, 3.0), u));
  EXPECT_FALSE(AdoValueUint(make(T::String, 0, 0, "3"), u));
}

TEST(AdoConnectionString, PasswordPartOnlyWithAPassword) {
  // Without a password the User ID part is left out as well.
  EXPECT_EQ(CAdoConnection::BuildConnectionString("/d/Zel.acs", ""),
            "Provider=SQLCipher;Data Source=/d/Zel.acs;");
  EXPECT_EQ(CAdoConnection::BuildConnectionString("/d/Zel.acs", "rbtpW3$!%"),
            "Provider=SQLCipher;Data Source=/d/Zel.acs;User ID=Admin;Database Password=rbtpW3$!%;");
  // Paths and passwords with the separators survive a round trip.
  for (const auto& [path, pw] : {std::pair<std::string, std::string>{"/a;b/\"x\".acs", "p;w\"d"},
                                 {"/plain.acs", " lead and trail "},
                                 {"/x.acs", ""}}) {
    std::string p, w;
    ASSERT_TRUE(CAdoConnection::ParseConnectionString(
        CAdoConnection::BuildConnectionString(path, pw), p, w));
    EXPECT_EQ(p, path);
    EXPECT_EQ(w, pw);
  }
  std::string p, w;
  // A string with no Data Source is rejected.
  EXPECT_FALSE(CAdoConnection::ParseConnectionString("Provider=SQLCipher;", p, w));
}

}  // namespace
