#pragma once
// The counts a sign-in item projects and its TXT export: pure functions of the record.
#include <string>

#include "data/MeetRecords.h"

namespace signresult {

struct Counts {
  int expected = 0, signedIn = 0, notSigned = 0;
};

// By the item's state: finished → the counts at the end of the last run; running → the live
// counts of the window; otherwise → (expected total, 0, expected total). Not signed is never
// below 0.
Counts ProjectedCounts(const _tagSignAgendar& item, int expected, int signedCount);

// The TXT export: byte order mark, six tabs, the description, the header and a line per placed
// seat of the meeting agenda ("是" when the final signed flag is set). agenda null: the agenda
// could not be read; the text ends before the member lines.
std::u16string ExportText(const _tagSignAgendar& item, const _tagMeetAgendar* agenda);

}  // namespace signresult
