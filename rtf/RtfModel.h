#pragma once
// The rich text of agenda items as this program keeps it between the agenda editor, the
// projection and RTF files: paragraphs of runs with their character formats. No Qt here, so the
// reader can be fuzzed on its own.
#include <cstdint>
#include <string>
#include <vector>

namespace rtf {

struct CharFormat {
  std::u16string face;  // empty: the window's default
  int halfPoints = 0;   // 0: default size
  bool bold = false;
  bool italic = false;
  bool underline = false;
  uint32_t colour = 0;      // 0xFFRRGGBB; 0 = automatic
  uint32_t background = 0;  // 0xFFRRGGBB; 0 = none

  bool operator==(const CharFormat&) const = default;
};

inline constexpr char16_t kLineBreak = 0x2028;

struct Run {
  std::u16string text;  // '\t' tabs, kLineBreak line breaks inside the paragraph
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

}  // namespace rtf
