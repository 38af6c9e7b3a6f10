/*
 * Converts text between UTF-8 and UTF-16 and builds the fixed-size record that describes a USB
 * device. MakeUsbDeviceMatch passes its texts through Utf8ToUtf16, which emits its code points
 * through AppendUtf16. Malformed UTF-8 becomes U+FFFD instead of an error.
 */
#include "comm/UsbDeviceMatch.h"

#include <cstring>

void AppendUtf16(std::u16string& out, uint32_t cp) {
  if (cp >= 0x10000 && cp <= 0x10FFFF) {
    cp -= 0x10000;
    // For U+1F600 the remainder is 0xF600: its upper bits 0x3D give 0xD83D, its lower ten bits
    // 0x200 give 0xDE00.
    out.push_back(char16_t(0xD800 + (cp >> 10)));
    out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(char16_t(cp > 0x10FFFF ? 0xFFFD : cp));
  }
}

std::u16string Utf8ToUtf16(const std::string& text) {
  std::u16string out;
  size_t i = 0;
  while (i < text.size()) {
    const uint8_t c = uint8_t(text[i]);
    uint32_t cp = 0xFFFD;
    int extra = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F, extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F, extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07, extra = 3;
    }
    ++i;
    for (int k = 0; k < extra; ++k, ++i) {
      // The byte that breaks a sequence is not consumed, so it is decoded afresh: C3 41 gives
      // U+FFFD and then "A".
      if (i >= text.size() || (uint8_t(text[i]) & 0xC0) != 0x80) {
        cp = 0xFFFD;
        break;
      }
      cp = (cp << 6) | (uint8_t(text[i]) & 0x3F);
    }
    AppendUtf16(out, cp);
  }
  return out;
}

std::string Utf16ToUtf8(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // Joins a surrogate pair and steps over its second half: D83D DE00 gives 0x10000 + 0xF400 +
      // 0x200 = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    if (cp < 0x80) {
      out.push_back(char(cp));
    } else if (cp < 0x800) {
      out.push_back(char(0xC0 | (cp >> 6)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(char(0xE0 | (cp >> 12)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (cp >> 18)));
      out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

// Removes only plain spaces; a trailing tab or line break stays and ends the trimming.
std::u16string TrimTrailingBlanks(std::u16string text) {
  while (!text.empty() && text.back() == u' ') text.pop_back();
  return text;
}

namespace {
void CopyText(char16_t* field, const char* text) {
  std::u16string wide = text ? Utf8ToUtf16(text) : std::u16string();
  // Leaves the last of the 260 units unwritten. It ends the text only because MakeUsbDeviceMatch
  // zeroes the record before copying.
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
