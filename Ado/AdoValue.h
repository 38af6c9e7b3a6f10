#pragma once
// A field value as the recordset hands it out, typed the way the text and integer conversions
// need it, and the parameters bound into queries.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

struct AdoValue {
  enum class Type {
    Empty,
    Null,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    Float,
    Double,
    Decimal,
    Currency,
    Date,
    String,
    Boolean,
    Void,
    Blob,
    Unknown
  };
  Type type = Type::Empty;
  int64_t i = 0;  // integer types, Boolean (0/1), Void
  double d = 0;   // Float, Double, Decimal, Currency, Date (days since 1899-12-30)
  std::string s;  // String (UTF-8); Date given as text
  int64_t blobBytes = 0;
};

// The text of a value: "%d", "%.4f", "%.8f", "TRUE"/"FALSE", "[BLOB]", "UN_KNOW", ...
std::string AdoValueText(const AdoValue& v);
// The int32 of a value; false (and 0) when the type has no integer form.
bool AdoValueInt(const AdoValue& v, int32_t& out);
// The uint32 of a value: empty/null give 0, 32-bit integer types their value, others fail.
bool AdoValueUint(const AdoValue& v, uint32_t& out);

// A query parameter: bound, never spliced into the SQL text.
using AdoParam = std::variant<std::monostate, int64_t, double, std::string>;
using AdoParams = std::vector<AdoParam>;
