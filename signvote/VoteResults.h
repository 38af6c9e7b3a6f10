#pragma once
// Counting, percentages, verdicts and the text layouts of vote results: pure functions of a
// vote record (and, live, of the vote window's received entries). No window, no device.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/MeetRecords.h"
#include "signvote/Percent.h"

namespace voteresult {

// Seven counters and an eighth that stays 0 (it pads the block).
using Slots = std::array<uint32_t, 8>;

// Result slot meaning per type: election bits 0..5 and not voted; resolution agree, abstain,
// oppose, not voted.
constexpr int kElectionNoCandidate = 5;
constexpr int kNotVoted = 6;
constexpr int kResolutionAgree = 0, kResolutionAbstain = 1, kResolutionOppose = 2,
              kResolutionNotVoted = 3;
// Resolution keys as decoded from the unit.
constexpr int kKeyAgree = 1, kKeyOppose = 2, kKeyAbstain = 3;
// An election press without a candidate.
constexpr int kElectionBlankKey = 0x20;

// a - b, never below 0.
inline uint32_t NotBelowZero(int64_t a, int64_t b) { return a > b ? uint32_t(a - b) : 0; }

// Number of items a result page shows, and which slot each takes.
int ShownItems(int type, int candidates);
std::vector<int> ShownSlots(int type, int candidates);

// The stored key of a received key byte under the vote type of the running vote.
uint16_t DecodeKey(int type, uint8_t keyByte);

// Result page while the vote runs: keys of the kept entries (keyCount of them), the received
// count (kept and dropped) and the expected count.
Slots LiveCount(const _tagVoteAgendar& item, const uint16_t* keys, int keyCount, int received,
                int expected);
// Result page of a finished item and report rows.
Slots FinalCount(const _tagVoteAgendar& item);
// Result page of an item not started: only not voted = the configured voter total.
Slots NotStartedCount(const _tagVoteAgendar& item);

// What the shares of a result are shares of: a resolution's are of its expected voters, the
// others' of all the slots' counts together (several choices per voter count each).
uint64_t ShareBase(const _tagVoteAgendar& item, const Slots& s, int expected);
// The shares of the shown slots (in ShownSlots order) in base, as percent::Shares gives them.
std::vector<percent::Hundredths> SlotShares(const _tagVoteAgendar& item, const Slots& s,
                                            uint64_t base);

// A resolution's verdict: the agree share of the voters (base: the expected voters) against
// the item's threshold and rule. The share is the one the result list shows beside "agree".
struct Verdict {
  bool passed = false;
  int rule = 0;  // 1 = at least the threshold, 0 = more than it
  percent::Hundredths agree = 0, threshold = 0;
};
Verdict ResolutionVerdict(const _tagVoteAgendar& item, const Slots& s, uint64_t expected);

// A rating's marks: slots 0..4 are the marks 5 (the first label) down to 1, slot 5 holds the
// voters without an opinion, who are counted but give no mark.
constexpr int kRatingMarks = 5, kRatingNoOpinion = 5;
struct RatingSummary {
  uint64_t marks = 0;      // voters who gave a mark
  uint64_t noOpinion = 0;  // voters who pressed "no opinion"
  int64_t average = 0;     // hundredths of a mark, half away from zero; 0 without marks
  bool Empty() const { return marks == 0 && noOpinion == 0; }
};
RatingSummary Rating(const Slots& s);

// The language texts a report cell needs.
struct ReportTexts {
  std::u16string agreePer, passPer, passed, notPassed;
};
constexpr int kReportCells = 18;
constexpr int kReportCellChars = 63;
// Cell 0..17 of the item's report row (at most 63 characters).
std::u16string ReportCell(const _tagVoteAgendar& item, int cell, const ReportTexts& texts);

// The TXT export of a vote item: the byte order mark, six tabs and, for resolution and
// election, the body. agenda null: the meeting agenda could not be read; the text ends after
// the name (the caller reports the failure).
std::u16string ExportText(const _tagVoteAgendar& item, const _tagMeetAgendar* agenda);

}  // namespace voteresult
