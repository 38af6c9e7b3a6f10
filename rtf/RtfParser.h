#pragma once
// A tolerant RTF reader: what a word processor or this program's writer produced, read into a
// document. Damaged input gives whatever could be read, and the report says what was wrong.
#include <string_view>

#include "rtf/RtfModel.h"

namespace rtf {

struct ReadReport {
  bool notRtf = false;     // no "{\rtf" header: the bytes were taken as plain text
  bool truncated = false;  // the input ended inside a group
  bool tooDeep = false;    // groups nested beyond the limit were skipped
  bool badBytes = false;   // bytes that are not text in the document's code page
  bool Damaged() const { return truncated || tooDeep || badBytes; }
};

inline constexpr int kMaxGroupDepth = 200;  // deeper groups are skipped, the rest still read

// Parses RTF (or, without its header, plain text in UTF-8).
Document Parse(std::string_view data, ReadReport* report = nullptr);

}  // namespace rtf
