#pragma once
// UTF-8 <-> UTF-16 conversion for record texts. Invalid input never throws: broken sequences
// and unpaired surrogates become U+FFFD.
#include <string>
#include <string_view>

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
