#pragma once
// Scalar building blocks of the stored records: little-endian numbers, fixed UTF-16LE text
// arrays, colours and the 16-byte SYSTEMTIME layout. Everything here has alignment 1, so it can sit
// at any offset of a packed record and be used through references without unaligned pointers.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

#include "text/Utf.h"

static_assert(std::endian::native == std::endian::little,
              "the records are little-endian byte images used in place");

#pragma pack(push, 1)

// A little-endian scalar of a stored record, alignment 1: it can sit at any offset and still be
// bound to references (as gtest and std::min do) without an unaligned access. It converts to
// and from T, so fields read and assign like plain numbers.
template <class T>
struct LE {
  static_assert(std::is_arithmetic_v<T>);
  unsigned char bytes[sizeof(T)];

  LE() = default;
  constexpr LE(T v) { Set(v); }  // NOLINT: implicit on purpose
  constexpr operator T() const { return Get(); }
  constexpr T Get() const { return std::bit_cast<T>(Raw()); }
  constexpr void Set(T v) {
    const auto r = std::bit_cast<std::array<unsigned char, sizeof(T)>>(v);
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = r[i];
  }
  LE& operator=(T v) {
    Set(v);
    return *this;
  }
  LE& operator+=(T v) {
    Set(T(Get() + v));
    return *this;
  }
  LE& operator-=(T v) {
    Set(T(Get() - v));
    return *this;
  }
  LE& operator|=(T v) requires std::is_integral_v<T> {
    Set(T(Get() | v));
    return *this;
  }
  LE& operator&=(T v) requires std::is_integral_v<T> {
    Set(T(Get() & v));
    return *this;
  }
  LE& operator^=(T v) requires std::is_integral_v<T> {
    Set(T(Get() ^ v));
    return *this;
  }
  LE& operator++() {
    Set(T(Get() + 1));
    return *this;
  }
  LE& operator--() {
    Set(T(Get() - 1));
    return *this;
  }
  T operator++(int) {
    const T old = Get();
    Set(T(old + 1));
    return old;
  }
  T operator--(int) {
    const T old = Get();
    Set(T(old - 1));
    return old;
  }

 private:
  constexpr std::array<unsigned char, sizeof(T)> Raw() const {
    std::array<unsigned char, sizeof(T)> r{};
    for (std::size_t i = 0; i < sizeof(T); ++i) r[i] = bytes[i];
    return r;
  }
};

using LeU16 = LE<uint16_t>;
using LeI16 = LE<int16_t>;
using LeU32 = LE<uint32_t>;
using LeI32 = LE<int32_t>;
using LeF64 = LE<double>;

// text[N]: N UTF-16 code units, terminated by a 0 unit inside the array.
template <std::size_t N>
struct UText {
  static_assert(N >= 1);
  static constexpr std::size_t kUnits = N;
  char16_t units[N];

  // Up to the first 0 unit (or all N units when a foreign record has no terminator).
  std::size_t Length() const {
    std::size_t n = 0;
    while (n < N && units[n] != 0) ++n;
    return n;
  }
  bool Empty() const { return units[0] == 0; }
  std::u16string Str() const {
    std::u16string s;
    const std::size_t n = Length();
    s.reserve(n);
    for (std::size_t i = 0; i < n; ++i) s.push_back(units[i]);
    return s;
  }
  std::string Utf8() const { return Utf16ToUtf8(Str()); }
  bool Equals(std::u16string_view other) const {
    const std::size_t n = Length();
    if (n != other.size()) return false;
    for (std::size_t i = 0; i < n; ++i)
      if (units[i] != other[i]) return false;
    return true;
  }

  // Stores at most N-1 units and zero-fills the rest. A cut never leaves half a surrogate pair.
  void Set(std::u16string_view s) {
    const std::size_t n = s.size() < N - 1 ? s.size() : N - 1;
    const char16_t* src = s.data();
    for (std::size_t i = 0; i < n; ++i) units[i] = src[i];
    for (std::size_t i = n; i < N; ++i) units[i] = 0;
    if (n > 0 && n < s.size() && units[n - 1] >= 0xD800 && units[n - 1] <= 0xDBFF) units[n - 1] = 0;
  }
  void SetUtf8(std::string_view s) { Set(Utf8ToUtf16(s)); }
  void Clear() { std::memset(static_cast<void*>(units), 0, sizeof(units)); }
};

struct SystemTime {  // Windows SYSTEMTIME
  LeU16 year;
  LeU16 month;
  LeU16 dayOfWeek;
  LeU16 day;
  LeU16 hour;
  LeU16 minute;
  LeU16 second;
  LeU16 milliseconds;
};

#pragma pack(pop)

template <class T>
std::ostream& operator<<(std::ostream& os, const LE<T>& v) {
  if constexpr (sizeof(T) == 1)
    return os << int(v.Get());
  else
    return os << v.Get();
}

static_assert(sizeof(LeU16) == 2 && alignof(LeU16) == 1 && std::is_trivially_copyable_v<LeU16>);
static_assert(sizeof(LeF64) == 8 && alignof(LeF64) == 1);
static_assert(sizeof(UText<64>) == 128 && alignof(UText<64>) == 1);
static_assert(sizeof(SystemTime) == 16 && alignof(SystemTime) == 1);

// Colours are the toolkit's 0xAARRGGBB; seat state colours are stored as 0x00RRGGBB.
using Colour = uint32_t;

// The Windows colour chooser's COLORREF (0x00BBGGRR) to the seat form 0x00RRGGBB and back:
// red and blue swap, the top byte is dropped.
constexpr uint32_t SwapRedBlue(uint32_t c) {
  return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
