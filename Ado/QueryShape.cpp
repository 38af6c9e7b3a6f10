/*
 * Scans SQL text for its outer structure and maps declared column types to value types.
 * AnalyseQuery walks the string once, steps over quoted text and comments, and lets only words
 * outside parentheses decide. The type helpers look for substrings in a declaration that must
 * already be in upper case, so UpperAscii has to run on it first. No state is kept between calls.
 */
#include "Ado/QueryShape.h"

#include <cctype>
#include <climits>

#include "Ado/SqlCipher.h"

std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool SameFieldName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool IsBlobDecl(const std::string& declUpper) {
  return declUpper.find("BLOB") != std::string::npos ||
         declUpper.find("BINARY") != std::string::npos;
}

// The first matching word wins, so the order of the tests within a storage class matters. An empty
// declaration matches no word and falls through to the integer range tests, Double or String.
AdoValue::Type StoredValueType(int storage, const std::string& declUpper, int64_t i) {
  using T = AdoValue::Type;
  auto has = [&](const char* word) { return declUpper.find(word) != std::string::npos; };
  switch (storage) {
    case SQLITE_NULL:
      return T::Null;
    case SQLITE_INTEGER:
      if (has("BOOL") || has("BIT") || has("YESNO")) return T::Boolean;
      if (has("TINYINT") || has("BYTE")) return T::UInt8;
      if (has("SMALLINT") || has("SHORT")) return T::Int16;
      if (has("BIGINT") || has("LONGLONG") || has("INT64")) return T::Int64;
      // With no telling word in the declaration the value itself decides: 2147483647 gives Int32,
      // 3000000000 gives UInt32, while 5000000000 and -3000000000 give Int64.
      if (i >= INT32_MIN && i <= INT32_MAX) return T::Int32;
      if (i >= 0 && i <= int64_t(UINT32_MAX)) return T::UInt32;
      return T::Int64;
    case SQLITE_FLOAT:
      if (has("SINGLE") || has("FLOAT4")) return T::Float;
      if (has("CURRENCY") || has("MONEY")) return T::Currency;
      if (has("DECIMAL") || has("NUMERIC")) return T::Decimal;
      if (has("DATE") || has("TIME")) return T::Date;
      return T::Double;
    case SQLITE_TEXT:
      return (has("DATE") || has("TIME")) ? T::Date : T::String;
    case SQLITE_BLOB:
      return T::Blob;
  }
  return T::Unknown;
}

QueryShape AnalyseQuery(const std::string& q) {
  QueryShape shape;
  int depth = 0;
  bool afterFrom = false;
  bool plain = true;
  bool firstWord = true;
  size_t i = 0;
  while (i < q.size()) {
    const char c = q[i];
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
      const char close = c == '[' ? ']' : c;
      ++i;
      while (i < q.size()) {
        if (q[i] == close) {
          // A doubled quote stands for one quote inside the text, so in 'it''s' the scan jumps
          // over both and goes on. Brackets have no such escape: the first ] ends the name.
          if (close != ']' && i + 1 < q.size() && q[i + 1] == close) {
            i += 2;
            continue;
          }
          break;
        }
        ++i;
      }
      ++i;
      continue;
    }
    if (c == '-' && i + 1 < q.size() && q[i + 1] == '-') {
      while (i < q.size() && q[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < q.size() && q[i + 1] == '*') {
      const size_t end = q.find("*/", i + 2);
      i = end == std::string::npos ? q.size() : end + 2;
      continue;
    }
    if (c == '(') {
      ++depth;
      ++i;
      continue;
    }
    if (c == ')') {
      --depth;
      ++i;
      continue;
    }
    // Commas in the select list come before FROM and do no harm; a later one outside parentheses
    // can name a second table.
    if (c == ',' && depth == 0 && afterFrom) plain = false;
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      const size_t start = i;
      while (i < q.size() && (std::isalnum(static_cast<unsigned char>(q[i])) || q[i] == '_')) ++i;
      // The word is already consumed here, so a FROM or JOIN inside a sub-query is passed over
      // without touching the shape.
      if (depth != 0) continue;
      const std::string word = UpperAscii(std::string_view(q).substr(start, i - start));
      if (firstWord && word != "SELECT") plain = false;
      firstWord = false;
      if (word == "FROM" && !afterFrom) {
        afterFrom = true;
        shape.fromPos = start;
      } else if (word == "DISTINCT" || word == "GROUP" || word == "UNION" || word == "INTERSECT" ||
                 word == "EXCEPT" || word == "JOIN" || word == "HAVING" || word == "WINDOW" ||
                 word == "VALUES") {
        plain = false;
      }
      continue;
    }
    ++i;
  }
  shape.plainRows = plain && afterFrom;
  return shape;
}
