/*
 * Counts vote keys into result slots and lays the counts out as report cells and as export text.
 * LiveCount tallies keys handed in by the caller, FinalCount the keys stored in the record.
 * ReportCell builds on FinalCount, while the export bodies count again over the placed seats of
 * the agenda, so a key stored for a unit without a seat reaches the report but not the export. An
 * election key is a bit mask that can add to several slots; a resolution key is a single choice.
 */
#include "signvote/VoteResults.h"

#include <cstdio>

#include "signvote/WideFormat.h"

using widefmt::Fixed2;
using widefmt::Int;
using widefmt::Pad;
using widefmt::U;

namespace voteresult {

int ShownItems(int type, int candidates) {
  switch (type) {
    case kVoteElection:
      return candidates + 2;
    case kVoteResolution:
      return 4;
    case kVoteRating:
      return 6;
    case kVoteScoring:
      return 1;
    default:
      return 0;
  }
}

// An election with 3 candidates gives slots 0, 1, 2, 5 and 6: no candidate and not voted keep
// their places however many candidates there are.
std::vector<int> ShownSlots(int type, int candidates) {
  std::vector<int> out;
  switch (type) {
    case kVoteElection:
      for (int i = 0; i < candidates && i < kElectionNoCandidate; ++i) out.push_back(i);
      out.push_back(kElectionNoCandidate);
      out.push_back(kNotVoted);
      break;
    case kVoteResolution:
      out = {0, 1, 2, 3};
      break;
    case kVoteRating:
      out = {0, 1, 2, 3, 4, 5};
      break;
    case kVoteScoring:
      out = {0};
      break;
    default:
      break;
  }
  return out;
}

uint16_t DecodeKey(int type, uint8_t keyByte) {
  // Bit 0 of the byte is dropped: in an election 0x06 becomes 3, the mask of candidates 0 and 1.
  const int v = keyByte >> 1;
  switch (type & 3) {
    case kVoteResolution:
      return uint16_t(v);
    case kVoteElection:
      // The blank key is bit 5, so the counting loops put it into kElectionNoCandidate without a
      // special case.
      if (v == 0) return kElectionBlankKey;
      return v < 64 ? uint16_t(v) : 0;  // out of range: counts as received, chooses nothing
    default:
      return 0;
  }
}

Slots LiveCount(const _tagVoteAgendar& item, const uint16_t* keys, int keyCount, int received,
                int expected) {
  Slots s{};
  // Set before the early return, so the page has this number even when live counts are off. It
  // uses received and not keyCount, because dropped entries have voted too.
  const uint32_t notVoted = NotBelowZero(expected, received);
  if (item.voteType == kVoteResolution)
    s[kResolutionNotVoted] = notVoted;
  else if (item.voteType == kVoteElection)
    s[kNotVoted] = notVoted;
  if (item.liveCounts == 0 || received <= 0 || keys == nullptr) return s;
  for (int i = 0; i < keyCount; ++i) {
    const uint16_t k = keys[i];
    if (item.voteType == kVoteResolution) {
      // Keys and slots are ordered differently (abstain is key 3 but slot 1), so a key can't serve
      // as the slot index.
      if (k == kKeyAgree)
        ++s[kResolutionAgree];
      else if (k == kKeyAbstain)
        ++s[kResolutionAbstain];
      else if (k == kKeyOppose)
        ++s[kResolutionOppose];
    } else if (item.voteType == kVoteElection) {
      // A key of 0x05 adds one to slots 0 and 2, so the slots can sum to more than the number of
      // voters.
      for (int b = 0; b <= kElectionNoCandidate; ++b)
        if (k & (1u << b)) ++s[std::size_t(b)];
    }
  }
  return s;
}

Slots FinalCount(const _tagVoteAgendar& item) {
  Slots s{};
  const int e = item.lastExpected, v = item.lastVoted;
  if (item.voteType == kVoteResolution) {
    for (int a = 1; a <= kMaxUnitAddress; ++a) {
      const int k = item.finalKey[a];
      if (k == kKeyAgree)
        ++s[kResolutionAgree];
      else if (k == kKeyAbstain)
        ++s[kResolutionAbstain];
      else if (k == kKeyOppose)
        ++s[kResolutionOppose];
    }
    // Kept in two slots: ShownSlots names slot 3 for a resolution, while the report row reads slot
    // 6.
    s[kResolutionNotVoted] = NotBelowZero(e, v);
    s[kNotVoted] = NotBelowZero(e, v);
  } else if (item.voteType == kVoteElection) {
    int voted = 0;
    for (int a = 1; a <= kMaxUnitAddress; ++a) {
      const uint32_t m = uint32_t(item.finalKey[a]);
      if (m == 0) continue;
      // Voters are counted from the non-zero masks here; item.lastVoted is not used for an
      // election.
      ++voted;
      for (int b = 0; b <= kElectionNoCandidate; ++b)
        if (m & (1u << b)) ++s[std::size_t(b)];
    }
    s[kNotVoted] = NotBelowZero(e, voted);
  }
  return s;
}

Slots NotStartedCount(const _tagVoteAgendar& item) {
  Slots s{};
  s[kNotVoted] = item.voterTotal;
  return s;
}

bool Passed(int rule, double rate, double threshold) {
  // A rate equal to the threshold passes under rule 1 and not under rule 0; with another rule
  // value nothing passes.
  return rule == 1 ? rate >= threshold : rule == 0 && rate > threshold;
}

double ReportRound(double p) {
  // 33.3333 gives t = 33333, last digit 3, and stays 33.33. 66.6667 gives t = 66666, last digit 6,
  // becomes 66.6767 and prints as 66.68, where Fixed2 alone prints 66.67.
  const int64_t t = int64_t(p * 1000);
  if (t % 10 >= 5) p += double(0.01f);
  return p;
}

namespace {

std::u16string Cut(std::u16string s) {
  if (s.size() <= std::size_t(kReportCellChars)) return s;
  std::size_t n = kReportCellChars;
  // When unit 63 is the first half of a pair, the text is cut to 62 units.
  if (s[n - 1] >= 0xD800 && s[n - 1] <= 0xDBFF) --n;  // no half surrogate pair
  s.resize(n);
  return s;
}

bool ReportShows(const _tagVoteAgendar& item, int slot) {
  switch (item.voteType) {
    case kVoteElection:
      return slot < item.candidates || slot == kElectionNoCandidate || slot == kNotVoted;
    case kVoteResolution:
      // Slot 3 is left out because the row takes the not-voted count of a resolution from slot 6.
      return slot <= kResolutionOppose || slot == kNotVoted;
    case kVoteRating:
    case kVoteScoring:
      return slot < ShownItems(item.voteType, item.candidates);
    default:
      return false;
  }
}

std::u16string Percent(double p) { return Fixed2(ReportRound(p)); }

std::u16string CountCell(const _tagVoteAgendar& item, const Slots& s, int slot) {
  const uint32_t count = s[std::size_t(slot)];
  double base = 0;
  if (item.voteType == kVoteResolution) {
    // Summing the slots would count not voted twice, since FinalCount fills both slots 3 and 6 for
    // a resolution.
    base = item.lastExpected;
  } else {
    // The base is marks plus not voted: counts of 2 and 1 with 1 not voted give 4, so the cells
    // show 50.00%, 25.00% and 25.00%.
    for (uint32_t c : s) base += c;
  }
  if (base <= 0) return Int(count) + u" (0%)";
  double p = count * 100.0 / base;
  if (slot == kNotVoted && item.voteType != kVoteResolution) {
    double others = 0;
    for (int i = 0; i <= kElectionNoCandidate; ++i) others += s[std::size_t(i)];
    p = (1 - others / base) * 100;
  }
  return Int(count) + u" (" + Percent(p) + u"%)";
}

std::u16string Verdict(const _tagVoteAgendar& item, const Slots& s, const ReportTexts& t) {
  const int e = item.lastExpected;
  const double rate = e > 0 ? s[kResolutionAgree] * 100.0 / e : 0.0;
  const double threshold = item.passThreshold;
  const bool passed = Passed(item.passRule, rate, threshold);
  // The sign follows the outcome of the unrounded comparison: under rule 1 a rate of 40 against a
  // threshold of 50 prints " < ".
  const char16_t* op =
      item.passRule == 1 ? (passed ? u" >= " : u" < ") : (passed ? u" > " : u" <= ");
  return t.agreePer + u": " + Percent(rate) + u"%" + op + t.passPer + u": " + Percent(threshold) +
         u"%" + u" , " + u" " + (passed ? t.passed : t.notPassed);
}

}  // namespace

std::u16string ReportCell(const _tagVoteAgendar& item, int cell, const ReportTexts& texts) {
  if (cell < 0 || cell >= kReportCells) return {};
  if (cell == 0) return Cut(item.sn.Str());
  if (cell == 1) return Cut(item.name.Str());
  if (cell == 2)
    return Cut(item.state == kAgendaFinished ? item.resultTitle.Str() : item.votingTitle.Str());
  const Slots s = FinalCount(item);
  if (cell == 17) return item.voteType == kVoteResolution ? Cut(Verdict(item, s, texts)) : u"---";
  // Cells 3 to 16 are label and count pairs for slots 0 to 6: cell 3 is the label of slot 0, cell
  // 16 the count of slot 6.
  const bool label = cell % 2 == 1;
  const int slot = label ? (cell - 3) / 2 : (cell - 4) / 2;
  if (!ReportShows(item, slot)) return u"---";
  if (label) {
    // The label of a resolution's not-voted count is stored at index 3, although the count itself
    // is read from slot 6.
    const int shown =
        item.voteType == kVoteResolution && slot == kNotVoted ? kResolutionNotVoted : slot;
    return Cut(item.resultLabels[shown].Str());
  }
  return Cut(CountCell(item, s, slot));
}

namespace {

// The unit slots the member lines walk: slot i belongs to address i + 1.
template <class Fn>
void ForEachPlacedSlot(const _tagMeetAgendar& agenda, Fn fn) {
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    const _tagUnitSlot& slot = agenda.slots[a];
    // A seat needs both a label and an address to be listed, and the export totals skip the same
    // seats as the member lines.
    if (slot.seat.label.Empty() || slot.seat.address == 0) continue;
    fn(a, slot);
  }
}

// The breaks at both ends leave an empty line between two members. The widths are minimums, so a
// long name pushes the later columns to the right.
std::u16string MemberLine(const _tagUnitSlot& slot, const std::u16string& last) {
  return u"\r\n" + Int(slot.seat.address, 5) + Pad(slot.member.number.Str(), 10) +
         Pad(slot.member.name.Str(), 12) + Pad(slot.member.delegation.Str(), 14) + last + u"\r\n";
}

std::u16string ResolutionBody(const _tagVoteAgendar& item, const _tagMeetAgendar& agenda) {
  std::u16string out;
  const bool named = item.namedVote != 0;
  if (named) out += U("ID   编号      姓名        代表团          表决结果\r\n");
  int c[4] = {};
  ForEachPlacedSlot(agenda, [&](int a, const _tagUnitSlot& slot) {
    const int k = item.finalKey[a];
    // The range test relies on agree being the lowest key and abstain the highest. Counting comes
    // before the check of named, so a vote without member lines still gets its totals.
    if (k >= kKeyAgree && k <= kKeyAbstain) ++c[k];
    if (!named) return;
    const char* choice = k == kKeyAgree     ? "赞成  "
                         : k == kKeyOppose  ? "反对  "
                         : k == kKeyAbstain ? "弃权  "
                                            : "未按键";
    out += MemberLine(slot, U(choice));
  });
  const uint32_t notVoted = NotBelowZero(item.lastExpected, item.lastVoted);
  const std::pair<const char*, int64_t> lines[] = {{"赞成  ", c[kKeyAgree]},
                                                   {"反对  ", c[kKeyOppose]},
                                                   {"弃权  ", c[kKeyAbstain]},
                                                   {"未按键", notVoted}};
  for (const auto& [label, count] : lines) out += Pad(U(label), 10) + u":" + Int(count) + u"\r\n";
  // The divisor is the sum of the four printed lines, not lastExpected as in Verdict: 6 agree, 3
  // oppose, 1 abstain and 2 not voted give 12 and a rate of 50.00.
  const double base = double(c[kKeyAgree]) + c[kKeyOppose] + c[kKeyAbstain] + notVoted;
  const double rate = base > 0 ? c[kKeyAgree] * 100.0 / base : 0.0;
  const double threshold = item.passThreshold;
  out += U("本次表决通过率为:") + Fixed2(threshold) + u"%\t";
  out += U("赞成率为:") + Fixed2(rate) + U("%\r\n\r\n结果:") +
         U(Passed(item.passRule, rate, threshold) ? "通过！" : "未通过！");
  return out;
}

std::u16string ElectionBody(const _tagVoteAgendar& item, const _tagMeetAgendar& agenda) {
  std::u16string out;
  const bool named = item.namedVote != 0;
  if (named) out += U("ID   编号      姓名        代表团          选举结果\r\n");
  uint32_t counts[kVoteResultSlots] = {};
  ForEachPlacedSlot(agenda, [&](int a, const _tagUnitSlot& slot) {
    const uint32_t m = uint32_t(item.finalKey[a]);
    std::u16string chosen;
    for (int b = 0; b <= kElectionNoCandidate; ++b) {
      if (!(m & (1u << b))) continue;
      ++counts[b];
      if (!chosen.empty()) chosen += U("，");
      chosen += item.resultLabels[b].Str();
    }
    if (named) out += MemberLine(slot, chosen);
  });
  out += U("\r\n\r\n本次选举通过率为:") + Fixed2(item.passThreshold) + u"%\t\r\n\r\n";
  const int e = item.lastExpected;
  // Taken from the recorded voted total, not from the masks as in FinalCount.
  counts[kNotVoted] = NotBelowZero(e, item.lastVoted);
  for (int i = 0; i < kVoteResultSlots; ++i) {
    // Skips only the unused candidate slots; no candidate and not voted are printed for any number
    // of candidates.
    if (i < kElectionNoCandidate && i >= item.candidates) continue;
    // The divisor is expected voters, not marks: 7 marks with 10 expected give 70.00, and with
    // several choices per voter the rates can add up to more than 100.
    const double rate = e > 0 ? counts[i] * 100.0 / e : 0.0;
    out += Pad(item.resultLabels[i].Str(), 14) + U("：\t\t") + Int(counts[i], 4) +
           (i < kNotVoted ? U("  票 ") : std::u16string(u"    ")) + Pad(U("得票率："), 14, false) +
           U("：") + Fixed2(rate) + u"\r\n\r\n";
  }
  return out;
}

}  // namespace

std::u16string ExportText(const _tagVoteAgendar& item, const _tagMeetAgendar* agenda) {
  std::u16string out = widefmt::FileStart();
  // Other vote types get the file start alone, without the name.
  if (item.voteType != kVoteResolution && item.voteType != kVoteElection) return out;
  out += widefmt::IndentBreaks(item.name.Str()) + u"\r\n\r\n";
  if (agenda == nullptr) return out;
  out += item.voteType == kVoteResolution ? ResolutionBody(item, *agenda)
                                          : ElectionBody(item, *agenda);
  return out;
}

}  // namespace voteresult
