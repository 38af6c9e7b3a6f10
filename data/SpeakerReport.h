#pragma once
// The rows of the report page "Speakers", built from the speaker log without any window: one
// row per speech, and one summary row per member (number of speeches, total time).
#include <cstdint>
#include <string>
#include <vector>

#include "data/CSpeakerLog.h"

struct SpeechRow {
  std::string seat;
  int32_t member = 0;
  std::string name;
  int64_t startMs = 0;  // wall clock
  int64_t endMs = 0;    // 0 while open
  int64_t durationMs = 0;
  SpeechCloser closedBy = SpeechCloser::Open;
  bool sinceConnect = false;
};

struct SpeakerSummaryRow {
  int32_t member = 0;  // 0: speeches at seats without a member, summed per seat
  std::string name;    // the latest name the log holds for the member
  std::string seat;    // the seat of the member's latest speech
  int speeches = 0;
  int64_t totalMs = 0;  // closed speeches only: an open one has no length yet
};

std::vector<SpeechRow> SpeechRows(const std::vector<SpeechEntry>& log);
// In order of each member's first speech.
std::vector<SpeakerSummaryRow> SpeakerSummary(const std::vector<SpeechEntry>& log);
// "m:ss", or "h:mm:ss" from an hour on; negative values count as 0.
std::string FormatSpeechDuration(int64_t ms);
// Text key of who closed a speech ("spk_closed_operator", ...).
const char* SpeechCloserKey(SpeechCloser by);
