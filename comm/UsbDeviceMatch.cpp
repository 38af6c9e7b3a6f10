/*
 * Fills the fixed-size record that identifies a USB device and holds two UTF-16 text helpers.
 */
#include "comm/UsbDeviceMatch.h"

#include <cstring>

#include "text/Utf.h"

// U+1F600 becomes 0xF600 after the subtraction, which gives the pair 0xD83D, 0xDE00.
void AppendUtf16(std::u16string& out, uint32_t cp) {
  if (cp >= 0x10000 && cp <= 0x10FFFF) {
    cp -= 0x10000;
    out.push_back(char16_t(0xD800 + (cp >> 10)));
    out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(char16_t(cp > 0x10FFFF ? 0xFFFD : cp));
  }
}

std::u16string TrimTrailingBlanks(std::u16string text) {
  while (!text.empty() && text.back() == u' ') text.pop_back();
  return text;
}

namespace {
// Writes no terminator of its own: the caller must have zeroed the 260-unit field, and the cut at
// 259 keeps its last unit zero.
void CopyText(char16_t* field, const char* text) {
  std::u16string wide = text ? Utf8ToUtf16(text) : std::u16string();
  if (wide.size() > 259) wide.resize(259);
  std::memcpy(field, wide.data(), wide.size() * sizeof(char16_t));
}
}  // namespace

UsbDeviceMatch MakeUsbDeviceMatch(int32_t vendorId, int32_t productId, const char* manufacturer,
                                  const char* product) {
  UsbDeviceMatch match;
  std::memset(&match, 0, sizeof match);
  match.vendorId = vendorId;
  match.productId = productId;
  CopyText(match.manufacturer, manufacturer);
  CopyText(match.product, product);
  return match;
}

UsbDeviceMatch CentralUnitUsbMatch() {
  return MakeUsbDeviceMatch(0x0483, 0x5751, "Korvanta Electronics", "QX4R USB");
}
