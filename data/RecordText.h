#pragma once
// Scalar building blocks of the stored records: fixed UTF-16LE text arrays, colours and the
// 16-byte SYSTEMTIME layout. Everything here has alignment 1, so it can sit at any offset of a
// packed record and be used through references without unaligned pointers.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "data/Utf.h"

static_assert(std::endian::native == std::endian::little,
              "the records are little-endian byte images used in place");

#pragma pack(push, 1)

// text[N]: N UTF-16 code units, terminated by a 0 unit inside the array.
template <std::size_t N>
struct UText {
  static_assert(N >= 1);
  static constexpr std::size_t kUnits = N;
  char16_t units[N];

  // Up to the first 0 unit (or all N units when a foreign record has no terminator).
  std::size_t length() const {
    std::size_t n = 0;
    while (n < N && units[n] != 0) ++n;
    return n;
  }
  bool empty() const { return units[0] == 0; }
  std::u16string str() const {
    std::u16string s;
    const std::size_t n = length();
    s.reserve(n);
    for (std::size_t i = 0; i < n; ++i) s.push_back(units[i]);
    return s;
  }
  std::string utf8() const { return Utf16ToUtf8(str()); }
  bool equals(std::u16string_view other) const {
    const std::size_t n = length();
    if (n != other.size()) return false;
    for (std::size_t i = 0; i < n; ++i)
      if (units[i] != other[i]) return false;
    return true;
  }

  // Stores at most N-1 units and zero-fills the rest. A cut never leaves half a surrogate pair.
  void set(std::u16string_view s) {
    std::size_t n = s.size() < N - 1 ? s.size() : N - 1;
    if (n > 0 && n < s.size() && s[n - 1] >= 0xD800 && s[n - 1] <= 0xDBFF) --n;
    for (std::size_t i = 0; i < N; ++i) units[i] = i < n ? s[i] : char16_t(0);
  }
  void setUtf8(std::string_view s) { set(Utf8ToUtf16(s)); }
  void clear() { std::memset(static_cast<void*>(units), 0, sizeof(units)); }
};

struct SystemTime {  // Windows SYSTEMTIME
  uint16_t year;
  uint16_t month;
  uint16_t dayOfWeek;
  uint16_t day;
  uint16_t hour;
  uint16_t minute;
  uint16_t second;
  uint16_t milliseconds;
};

#pragma pack(pop)

static_assert(sizeof(UText<64>) == 128 && alignof(UText<64>) == 1);
static_assert(sizeof(SystemTime) == 16 && alignof(SystemTime) == 1);

// Colours are the toolkit's 0xAARRGGBB; seat state colours are stored as 0x00RRGGBB.
using Colour = uint32_t;

// The Windows colour chooser's COLORREF (0x00BBGGRR) to the seat form 0x00RRGGBB and back:
// red and blue swap, the top byte is dropped.
constexpr uint32_t SwapRedBlue(uint32_t c) {
  return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
