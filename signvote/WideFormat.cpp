/*
 * Builds the pieces of the exported texts: padded fields, numbers, indented line breaks, the file
 * start and the suffix of the file name. Numbers are printed as ASCII and widened by U, and Int
 * then pads them. The texts stay UTF-16 until ToUtf16LeBytes turns them into bytes.
 */
#include "signvote/WideFormat.h"

#include <cstdio>

#include "text/Utf.h"

namespace widefmt {

std::u16string U(std::string_view utf8) { return Utf8ToUtf16(utf8); }

std::u16string Pad(std::u16string_view s, int width, bool left) {
  std::u16string out(s);
  // A longer text is returned whole; this return also keeps the unsigned subtraction below from
  // wrapping.
  if (int(out.size()) >= width) return out;
  const std::u16string fill(std::size_t(width) - out.size(), u' ');
  return left ? out + fill : fill + out;
}

std::u16string Int(int64_t v, int width, bool left) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
  return Pad(U(buf), width, left);
}

std::u16string Fixed2(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.02f", v);
  return U(buf);
}

std::u16string IndentBreaks(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (char16_t c : s) {
    if (c == u'\r')
      out += u"\r\n\t\t\t\t\t\t";
    else
      out.push_back(c);
  }
  return out;
}

std::string ToUtf16LeBytes(std::u16string_view s) {
  std::string bytes;
  bytes.reserve(s.size() * 2);
  for (char16_t c : s) {
    // Low byte first whatever the host's byte order, so the U+FEFF from FileStart becomes FF FE.
    bytes.push_back(char(c & 0xFF));
    bytes.push_back(char(c >> 8));
  }
  return bytes;
}

std::u16string FileStart() { return u"\uFEFF\t\t\t\t\t\t"; }

namespace {
std::u16string WithSuffix(std::u16string_view path, std::u16string_view suffix) {
  std::u16string out(path);
  bool ends = out.size() >= suffix.size();
  for (std::size_t i = 0; ends && i < suffix.size(); ++i) {
    char16_t c = out[out.size() - suffix.size() + i];
    // Only the path's letters are folded, so suffix must be lower case. The folded copy is just
    // compared: A.TXT is returned unchanged.
    if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
    ends = c == suffix[i];
  }
  if (!ends) out += suffix;
  return out;
}
}  // namespace

std::u16string WithTxtSuffix(std::u16string_view path) { return WithSuffix(path, u".txt"); }
std::u16string WithBmpSuffix(std::u16string_view path) { return WithSuffix(path, u".bmp"); }

}  // namespace widefmt
