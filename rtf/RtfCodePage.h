#pragma once
// The Windows code pages of RTF \ansicpg and \fcharset, decoded through iconv(3).
#include <string>
#include <string_view>

namespace rtf {

// Decodes bytes of a Windows code page (1252, 936 = GBK, 950, 932, 949, 125x, 874) to UTF-16;
// bytes that are not valid there become U+FFFD and set *bad.
std::u16string DecodeCodePage(std::string_view bytes, int codePage, bool* bad = nullptr);
// The code page of an RTF \fcharset value (0 when the character set carries no code page).
int CodePageOfCharset(int charset);

}  // namespace rtf
