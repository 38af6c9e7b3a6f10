#pragma once
// Formatting of the exported UTF-16 texts: field widths count UTF-16 units (as the wide printf
// the file layouts were written for does), numbers are plain ASCII.
#include <cstdint>
#include <string>
#include <string_view>

namespace widefmt {

// u"..." from UTF-8 source text.
std::u16string U(std::string_view utf8);
// %-Ns (left) or %Ns (right).
std::u16string Pad(std::u16string_view s, int width, bool left = true);
// %-Nd
std::u16string Int(int64_t v, int width = 0, bool left = true);
// %.02f
std::u16string Fixed2(double v);
// Every "\r" replaced by "\r\n\t\t\t\t\t\t" (a multi-line name stays indented).
std::u16string IndentBreaks(std::u16string_view s);
// The text as UTF-16LE bytes.
std::string ToUtf16LeBytes(std::u16string_view s);
// The byte order mark FF FE, then six tabs.
std::u16string FileStart();
// ".txt" appended unless the name ends in it (letter case ignored); the folder path keeps its
// case (lower-casing it would name another folder on Linux).
std::u16string WithTxtSuffix(std::u16string_view path);
std::u16string WithBmpSuffix(std::u16string_view path);

}  // namespace widefmt
