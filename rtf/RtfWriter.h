#pragma once
// Writes documents as RTF that word processors read.
#include <string>

#include "rtf/RtfModel.h"

namespace rtf {

// RTF of a document: the font and colour tables, then every paragraph with its alignment and
// bullet and every run with its face, size, colours, bold, italic and underline.
std::string Write(const Document& doc);

}  // namespace rtf
