// Code pages through iconv(3): Qt 6's QStringConverter knows no GBK or Big5, glibc does.
#include "rtf/RtfCodePage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

namespace rtf {
namespace {
// Gives the iconv name of a code page. Numbers that are not listed, 0 among them, are read as
// 1252.
const char* IconvName(int codePage) {
  switch (codePage) {
    case 936:
      return "GBK";
    case 950:
      return "BIG5";
    case 932:
      return "CP932";
    case 949:
      return "CP949";
    case 874:
      return "CP874";
    case 1250:
      return "CP1250";
    case 1251:
      return "CP1251";
    case 1253:
      return "CP1253";
    case 1254:
      return "CP1254";
    case 1255:
      return "CP1255";
    case 1256:
      return "CP1256";
    case 1257:
      return "CP1257";
    case 1258:
      return "CP1258";
    case 437:
      return "CP437";
    case 850:
      return "CP850";
    case 65001:
      return "UTF-8";
    default:
      return "CP1252";
  }
}
}  // namespace

// A result of 0 matters to the parser: a font with no code page of its own is then read in the
// document's.
int CodePageOfCharset(int charset) {
  switch (charset) {
    case 0:
      return 1252;
    case 128:
      return 932;
    case 129:
      return 949;
    case 134:
      return 936;
    case 136:
      return 950;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 163:
      return 1258;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 222:
      return 874;
    case 238:
      return 1250;
    default:
      return 0;
  }
}

std::u16string DecodeCodePage(std::string_view bytes, int codePage, bool* bad) {
  std::u16string out;
  if (bytes.empty()) return out;
  iconv_t cd = iconv_open("UTF-16LE", IconvName(codePage));
  // If iconv cannot open the wanted page, 1252 is tried; if that fails too, ASCII is kept and each
  // other byte becomes U+FFFD.
  if (cd == iconv_t(-1)) cd = iconv_open("UTF-16LE", "CP1252");
  if (cd == iconv_t(-1)) {
    for (unsigned char c : bytes) out.push_back(c < 0x80 ? char16_t(c) : char16_t(0xFFFD));
    return out;
  }
  std::string buffer(bytes.size() * 4 + 8, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  while (inLeft > 0) {
    // Each pass starts with an empty buffer again, since the units of the pass before are already
    // in out. That is why E2BIG can simply continue.
    char* outPtr = buffer.data();
    std::size_t outLeft = buffer.size();
    const std::size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    const std::size_t produced = buffer.size() - outLeft;
    // iconv writes the low byte first, so 0x2D 0x4E becomes 0x4E2D. What was converted before an
    // error is stored here, ahead of the replacement character.
    for (std::size_t i = 0; i + 1 < produced; i += 2)
      out.push_back(char16_t(uint8_t(buffer[i]) | (uint8_t(buffer[i + 1]) << 8)));
    if (r != std::size_t(-1)) break;
    if (errno == E2BIG) continue;
    // An invalid or incomplete sequence: one replacement character, then go on after the byte.
    if (bad) *bad = true;
    out.push_back(char16_t(0xFFFD));
    // A GBK lead byte 0x81 at the very end is incomplete: it becomes one U+FFFD, inLeft drops to 0
    // and the loop ends. The iconv call with null arguments resets the converter before the next
    // byte.
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return out;
}

}  // namespace rtf
