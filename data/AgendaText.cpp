/*
 * Turns state bits and type codes into text keys and dates into display text, keeping nothing
 * between calls.
 */
#include "data/AgendaText.h"

#include <cstdio>

std::string_view StateText(int state) {
  if (state & 0x02) return "strRuning";
  if (state & 0x01) return "strEditng";
  // Bit 2 blocks the finished state: 0x08 gives "strFinished", but 0x0C falls through to
  // "strNoStart".
  if (!(state & 0x04) && (state & 0x08)) return "strFinished";
  return "strNoStart";
}

std::string_view VoteTypeText(int type) {
  switch (type) {
    case 0:
      return "strVoteTypeXj";
    case 1:
      return "strVoteTypeBj";
    case 2:
      return "strVoteTypePf";
    case 3:
      return "strVoteTypePj";
  }
  return {};
}

std::string_view ShowTypeText(int type) {
  switch (type) {
    case 0:
      return "strAgShowTypeTxt";
    case 1:
      return "strAgShowTypeWafer";
    case 2:
      return "strAgShowTypePile";
  }
  return {};
}

std::size_t FormatDate(char* buffer, std::size_t size, const SystemTime& time) {
  if (buffer == nullptr || size == 0) return 0;
  const int n =
      std::snprintf(buffer, size, "%d / %d / %d", int(time.day), int(time.month), int(time.year));
  if (n < 0) {
    buffer[0] = '\0';
    return 0;
  }
  // snprintf returns the length the full text needs, so a cut text is capped: "12 / 10 / 2024"
  // needs 14, and with size 8 the result is 7.
  return std::size_t(n) < size ? std::size_t(n) : size - 1;
}

std::string FormatDate(const SystemTime& time) {
  char buf[32];
  const std::size_t n = FormatDate(buf, sizeof buf, time);
  return std::string(buf, n);
}
