/*
 * Converts a typed field value to display text, int32 or uint32. The three public functions switch
 * on the value's type tag and read the member that belongs to it, so whoever fills an AdoValue
 * must keep tag and member in step. The helpers above them format dates, currency and numbers, and
 * clamp doubles before a cast. Nothing is kept between calls, though currency text follows the
 * process locale.
 */
#include "Ado/AdoValue.h"

#include <monetary.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Text longer than 127 characters is cut, because snprintf returns the full length, not the length
// written.
std::string Format(const char* fmt, auto... args) {
  char buf[128];
  const int n = std::snprintf(buf, sizeof buf, fmt, args...);
  return n < 0 ? std::string() : std::string(buf, std::min<size_t>(size_t(n), sizeof buf - 1));
}

// Days since 1899-12-30 (the stored date form) to a broken-down time; false when out of range.
bool OleDateToTm(double days, std::tm& out) {
  // The range test comes before the cast below, since converting NaN or a huge double to an
  // integer is undefined.
  if (!std::isfinite(days) || days < -657434.0 || days > 2958465.999999) return false;
  // Rounding to whole seconds absorbs binary fractions: 25569.5 days becomes 2209204800 s, which
  // is 1970-01-01 12:00:00.
  const double secondsTotal = std::round(days * 86400.0);
  // 1899-12-30 is 25569 days before 1970-01-01.
  const long long unixSeconds = static_cast<long long>(secondsTotal) - 25569LL * 86400LL;
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  return gmtime_r(&t, &out) != nullptr;
}

bool ParseDateText(const std::string& s, std::tm& out) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
  const int n = std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &se);
  // Date alone (3 fields) or date with full time (6) is accepted; "2024-05-06 07:08" yields 5 and
  // is refused.
  if (n != 3 && n != 6) return false;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || se < 0 ||
      se > 60)
    return false;
  out = {};
  out.tm_year = y - 1900;
  out.tm_mon = mo - 1;
  out.tm_mday = d;
  out.tm_hour = h;
  out.tm_min = mi;
  out.tm_sec = se;
  return true;
}

std::string DateText(const AdoValue& v) {
  std::tm tm{};
  // A non-empty text wins; the day number in d counts only when s is empty.
  const bool ok = v.s.empty() ? OleDateToTm(v.d, tm) : ParseDateText(v.s, tm);
  if (!ok) return "Invalid DateTime";
  char buf[64];
  if (std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm) == 0) return "Invalid DateTime";
  return buf;
}

std::string CurrencyText(double value) {
  char buf[128];
  const ssize_t n = strfmon(buf, sizeof buf, "%n", value);
  return n < 0 ? Format("%.2f", value) : std::string(buf, size_t(n));
}

// Truncation toward zero into int32, saturating instead of overflowing.
int32_t TruncateToInt32(double d) {
  if (!std::isfinite(d)) return 0;
  // Limits are tested first because casting an out-of-range double is undefined: 3e9 gives
  // INT32_MAX.
  if (d >= 2147483647.0) return INT32_MAX;
  if (d <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(d);
}

}  // namespace

std::string AdoValueText(const AdoValue& v) {
  using T = AdoValue::Type;
  switch (v.type) {
    case T::Empty:
    case T::Null:
      return {};
    case T::Int8:
    case T::UInt8:
    case T::Int16:
    case T::UInt16:
    case T::Int32:
    case T::UInt32:
    case T::Int64:
      // Shows the low 32 bits as a signed number, so 4294967295 prints as -1.
      return Format("%d", static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(v.i))));
    case T::Float:
      return Format("%.4f", v.d);
    case T::Double:
    case T::Decimal:
      return Format("%.8f", v.d);
    case T::Currency:
      return CurrencyText(v.d);
    case T::Date:
      return DateText(v);
    case T::String:
      return v.s;
    case T::Boolean:
      return v.i != 0 ? "TRUE" : "FALSE";
    case T::Void:
      return Format("%8x", static_cast<unsigned>(v.i));
    case T::Blob:
      return "[BLOB]";
    case T::Unknown:
      break;
  }
  return "UN_KNOW";
}

bool AdoValueInt(const AdoValue& v, int32_t& out) {
  using T = AdoValue::Type;
  switch (v.type) {
    case T::Int16:
    case T::UInt16:
      // The low 16 bits are read as signed: 65535 gives -1.
      out = static_cast<int16_t>(static_cast<uint16_t>(v.i));
      return true;
    case T::Boolean:  // stored true is the 16-bit all-ones value
      out = v.i != 0 ? -1 : 0;
      return true;
    case T::Int32:
    case T::UInt32:
      out = static_cast<int32_t>(static_cast<uint32_t>(v.i));
      return true;
    case T::Float:
    case T::Double:
      // Adding a half and truncating takes 2.5 to 3 but -2.5 to -2; the Currency case below takes
      // -2.5 to -3.
      out = TruncateToInt32(v.d + 0.5);
      return true;
    case T::Currency:
    case T::Decimal:
      out = TruncateToInt32(std::round(v.d));
      return true;
    case T::String:
      // Reads leading digits and stops: "12ab" gives 12, and text without digits gives 0.
      out = static_cast<int32_t>(std::strtol(v.s.c_str(), nullptr, 10));
      return true;
    case T::Int8:
    case T::UInt8:
      out = static_cast<int32_t>(v.i);
      return true;
    default:
      out = 0;
      return true;
  }
}

bool AdoValueUint(const AdoValue& v, uint32_t& out) {
  using T = AdoValue::Type;
  switch (v.type) {
    case T::Empty:
    case T::Null:
      out = 0;
      return true;
    case T::Int32:
    case T::UInt32:
      out = static_cast<uint32_t>(v.i);
      return true;
    default:
      out = 0;
      return false;
  }
}
