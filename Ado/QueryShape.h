#pragma once
// What a recordset learns from its query text and its columns' declared types, before and
// without running anything: whether the rows can be addressed by row id, which columns hold
// binary data, and which value type a stored value has.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Ado/AdoValue.h"

// Where the select list ends and the row source begins, and whether the query is a plain
// selection of rows of one table (so its rows can be addressed by row id).
struct QueryShape {
  size_t fromPos = std::string::npos;
  bool plainRows = false;
};

// Quoted names, strings, comments and parenthesised sub-queries are skipped: only the words of
// the outer statement decide.
QueryShape AnalyseQuery(const std::string& query);

// Upper case of the ASCII letters; declared types are compared in upper case.
std::string UpperAscii(std::string_view s);

// Field names match without regard to ASCII case, as the engine matches them.
bool SameFieldName(std::string_view a, std::string_view b);

// A column declared BLOB or (LONG)BINARY holds bytes that are copied only on request.
bool IsBlobDecl(const std::string& declUpper);

// The value type a stored value has, judged by its storage class (SQLITE_INTEGER, ...), its
// column's declared type in upper case, and for integers the value itself.
AdoValue::Type StoredValueType(int storage, const std::string& declUpper, int64_t i);
