/*
 * Builds the speaker report's rows from the speaker log and supplies their duration texts and
 * closer keys. SpeechRows copies the log entry by entry, while SpeakerSummary folds it into one
 * row per member in a single pass. Both keep the log's order, and the "latest" name and seat rely
 * on that order being by time.
 */
#include "data/SpeakerReport.h"

#include <cstdio>
#include <map>
#include <utility>

std::vector<SpeechRow> SpeechRows(const std::vector<SpeechEntry>& log) {
  std::vector<SpeechRow> rows;
  rows.reserve(log.size());
  // The braces fill SpeechRow by position; the three times share a type, so swapping two of them
  // would still compile.
  for (const SpeechEntry& e : log)
    rows.push_back(
        {e.seat, e.member, e.name, e.startMs, e.endMs, e.durationMs, e.closedBy, e.sinceConnect});
  return rows;
}

std::vector<SpeakerSummaryRow> SpeakerSummary(const std::vector<SpeechEntry>& log) {
  std::vector<SpeakerSummaryRow> rows;
  // Members by number; seats without a member by their seat, so two empty seats stay apart.
  std::map<std::pair<int32_t, std::string>, std::size_t> index;
  for (const SpeechEntry& e : log) {
    // Member 7 on seats A and B shares the key (7, ""), while member 0 there gives (0, "A") and
    // (0, "B").
    const auto key = std::make_pair(e.member, e.member > 0 ? std::string() : e.seat);
    auto it = index.find(key);
    if (it == index.end()) {
      // The map keeps a position, not a pointer, since push_back may move the rows. rows.size() is
      // read before the push and so is the new row's place.
      it = index.emplace(key, rows.size()).first;
      rows.push_back({e.member, {}, {}, 0, 0});
    }
    SpeakerSummaryRow& r = rows[it->second];
    // An entry without a name keeps the name found earlier; the seat is always overwritten.
    if (!e.name.empty()) r.name = e.name;
    r.seat = e.seat;
    ++r.speeches;
    // A closed speech of 60000 ms and an open one give 2 speeches and 60000 ms.
    if (e.closedBy != SpeechCloser::Open && e.durationMs > 0) r.totalMs += e.durationMs;
  }
  return rows;
}

std::string FormatSpeechDuration(int64_t ms) {
  // Part seconds are dropped: 59999 ms gives "0:59", and 3725000 ms gives 3725 s, shown as
  // "1:02:05".
  const int64_t s = ms > 0 ? ms / 1000 : 0;
  char buf[32];
  if (s >= 3600)
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
  else
    std::snprintf(buf, sizeof buf, "%lld:%02lld", static_cast<long long>(s / 60),
                  static_cast<long long>(s % 60));
  return buf;
}

const char* SpeechCloserKey(SpeechCloser by) {
  switch (by) {
    case SpeechCloser::Open:
      return "spk_closed_open";
    case SpeechCloser::Operator:
      return "spk_closed_operator";
    case SpeechCloser::Limit:
      return "spk_closed_limit";
    case SpeechCloser::Unit:
      return "spk_closed_unit";
    case SpeechCloser::Shutdown:
      return "spk_closed_shutdown";
    case SpeechCloser::LinkLost:
      return "spk_closed_linklost";
    case SpeechCloser::Interrupted:
      return "spk_closed_interrupted";
    case SpeechCloser::Unknown:
      // Unknown shares the fallback below with values outside the enum.
      break;
  }
  return "spk_closed_unknown";
}
