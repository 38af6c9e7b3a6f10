#pragma once
// The rich text of projection items as this program keeps it between the editor and RTF files:
// paragraphs of runs with their character formats. Parsing and code pages need no Qt, so the
// reader can be fuzzed on its own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rtf {

struct CharFormat {
  std::u16string face;  // empty: the editor's default
  int halfPoints = 0;   // 0: default size
  bool bold = false;
  bool italic = false;
  bool underline = false;
  uint32_t colour = 0;      // 0xFFRRGGBB; 0 = automatic
  uint32_t background = 0;  // 0xFFRRGGBB; 0 = none

  bool operator==(const CharFormat&) const = default;
};

struct Run {
  std::u16string text;  // '\t' tabs, U+2028 line breaks inside the paragraph
  CharFormat format;
  bool operator==(const Run&) const = default;
};

enum class Align { Left, Centre, Right, Justify };

struct Paragraph {
  Align align = Align::Left;
  bool bullet = false;
  std::vector<Run> runs;
  bool operator==(const Paragraph&) const = default;
};

struct Document {
  std::vector<Paragraph> paragraphs;
};

// What a read found wrong; the document holds whatever could be read in every case.
struct ReadReport {
  bool notRtf = false;     // no "{\rtf" header: the bytes were taken as plain text
  bool truncated = false;  // the input ended inside a group
  bool tooDeep = false;    // groups nested beyond the limit were skipped
  bool badBytes = false;   // bytes that are not text in the document's code page
  bool Damaged() const { return truncated || tooDeep || badBytes; }
};

inline constexpr int kMaxGroupDepth = 200;
inline constexpr char16_t kLineBreak = 0x2028;

// Parses RTF (or, without its header, plain text in UTF-8).
Document Parse(std::string_view data, ReadReport* report = nullptr);

// Decodes bytes of a Windows code page (1252, 936 = GBK, 950, 932, 949, 125x, 874) to UTF-16;
// bytes that are not valid there become U+FFFD and set *bad.
std::u16string DecodeCodePage(std::string_view bytes, int codePage, bool* bad = nullptr);
// The code page of an RTF \fcharset value (0 when the character set carries no code page).
int CodePageOfCharset(int charset);

}  // namespace rtf

namespace rtf {
// RTF of a document: the font and colour tables, then every paragraph with its alignment and
// bullet and every run with its face, size, colours, bold, italic and underline.
std::string Write(const Document& doc);
}  // namespace rtf
