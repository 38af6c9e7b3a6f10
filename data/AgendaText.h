#pragma once
// Display helpers of agenda lists. They return language keys (looked up in the skins).
#include <cstddef>
#include <string>
#include <string_view>

#include "data/RecordText.h"

// Bit 1 -> "strRuning", else bit 0 -> "strEditng", else (bit 2 clear, bit 3 set) ->
// "strFinished", else "strNoStart".
std::string_view StateText(int state);
// 0 "strVoteTypeXj", 1 "strVoteTypeBj", 2 "strVoteTypePf", 3 "strVoteTypePj"; else "".
std::string_view VoteTypeText(int type);
// 0 "strAgShowTypeTxt", 1 "strAgShowTypeWafer", 2 "strAgShowTypePile"; else "".
std::string_view ShowTypeText(int type);
// "%d / %d / %d" with day, month and year.
std::string FormatDate(const SystemTime& time);
// The same into a caller's buffer (always terminated); returns the length written.
std::size_t FormatDate(char* buffer, std::size_t size, const SystemTime& time);
