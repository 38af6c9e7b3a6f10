/*
 * Turns a vote record, or the keys received while a vote runs, into counts per result slot, and
 * those into shares, a pass verdict, report cells and the exported text. DecodeKey gives the key
 * of a received byte, and LiveCount and FinalCount sort keys into a Slots block, whose numbering
 * differs from the keys'. ReportCell recounts the stored final keys for its count and verdict
 * cells. ExportText uses no Slots block: its bodies walk the placed seats of the meeting agenda
 * and tally the final keys again. Nothing is kept between calls.
 */
#include "signvote/VoteResults.h"

#include <algorithm>
#include <cstdio>

#include "signvote/WideFormat.h"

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

// SlotShares returns its shares in this order, so the two pair up by index. An election with 3
// candidates gives 0, 1, 2, 5, 6: the last two slots keep their numbers however few candidates
// there are.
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
  // The lowest bit of the byte is not part of the key. In an election the other bits are a
  // candidate mask: 0x06 becomes 3, which chooses candidates 0 and 1.
  const int v = keyByte >> 1;
  switch (type & 3) {
    case kVoteResolution:
      return uint16_t(v);
    case kVoteElection:
      // The blank key is bit 5, so the bit loops count such a press in kElectionNoCandidate with
      // no special case.
      if (v == 0) return kElectionBlankKey;
      return v < 64 ? uint16_t(v) : 0;  // out of range: counts as received, chooses nothing
    default:
      return 0;
  }
}

Slots LiveCount(const _tagVoteAgendar& item, const uint16_t* keys, int keyCount, int received,
                int expected) {
  Slots s{};
  // received includes dropped entries, so those voters do not show as not voted: with 10 expected,
  // 7 received and 5 keys kept, the slot holds 3.
  const uint32_t notVoted = NotBelowZero(expected, received);
  if (item.voteType == kVoteResolution)
    s[kResolutionNotVoted] = notVoted;
  else if (item.voteType == kVoteElection)
    s[kNotVoted] = notVoted;
  if (item.liveCounts == 0 || received <= 0 || keys == nullptr) return s;
  for (int i = 0; i < keyCount; ++i) {
    const uint16_t k = keys[i];
    if (item.voteType == kVoteResolution) {
      // Keys and slots are numbered differently: oppose is key 2 and slot 2, but abstain is key 3
      // and slot 1, so a key cannot serve as the index. Other keys choose nothing.
      if (k == kKeyAgree)
        ++s[kResolutionAgree];
      else if (k == kKeyAbstain)
        ++s[kResolutionAbstain];
      else if (k == kKeyOppose)
        ++s[kResolutionOppose];
    } else if (item.voteType == kVoteElection) {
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
    // Not voted is stored twice because the readers differ: ShownSlots lists slot 3 for a
    // resolution, while ReportShows takes slot 6.
    s[kResolutionNotVoted] = NotBelowZero(e, v);
    s[kNotVoted] = NotBelowZero(e, v);
  } else if (item.voteType == kVoteElection) {
    int voted = 0;
    for (int a = 1; a <= kMaxUnitAddress; ++a) {
      const uint32_t m = uint32_t(item.finalKey[a]);
      // An empty mask counts as not voted; a mask with several bits is one voter but adds to
      // several slots.
      if (m == 0) continue;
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

uint64_t ShareBase(const _tagVoteAgendar& item, const Slots& s, int expected) {
  // Adding up a resolution's slots would count not voted twice, as FinalCount fills both slots 3
  // and 6.
  if (item.voteType == kVoteResolution) return uint64_t(std::max(0, expected));
  uint64_t base = 0;
  for (uint32_t c : s) base += c;
  return base;
}

std::vector<percent::Hundredths> SlotShares(const _tagVoteAgendar& item, const Slots& s,
                                            uint64_t base) {
  std::vector<uint64_t> counts;
  for (int slot : ShownSlots(item.voteType, item.candidates))
    counts.push_back(s[std::size_t(slot)]);
  return percent::Shares(counts, base);
}

Verdict ResolutionVerdict(const _tagVoteAgendar& item, const Slots& s, uint64_t expected) {
  Verdict v;
  v.rule = item.passRule;
  v.threshold = percent::ThresholdOf(item.passThreshold);
  const std::vector<uint64_t> counts = {s[kResolutionAgree], s[kResolutionAbstain],
                                        s[kResolutionOppose], s[kResolutionNotVoted]};
  // All four counts go in although only the first share is used, so that it comes from the same
  // list as in SlotShares. The pass test below takes the raw agree count, not this rounded share.
  v.agree = percent::Shares(counts, expected)[0];
  v.passed = percent::Passed(item.passRule, s[kResolutionAgree], expected, item.passThreshold);
  return v;
}

RatingSummary Rating(const Slots& s) {
  RatingSummary r;
  uint64_t points = 0;
  for (int i = 0; i < kRatingMarks; ++i) {
    r.marks += s[std::size_t(i)];
    points += uint64_t(s[std::size_t(i)]) * uint64_t(kRatingMarks - i);
  }
  r.noOpinion = s[kRatingNoOpinion];
  // Rounds to hundredths in integers; adding marks before dividing by twice the marks rounds a
  // half up. Two fives and a four give 14 points from 3 marks: (2800 + 3) / 6 = 467, which stands
  // for 4.67.
  if (r.marks > 0) r.average = int64_t((points * 200 + r.marks) / (2 * r.marks));
  return r;
}

namespace {

std::u16string Cut(std::u16string s) {
  if (s.size() <= std::size_t(kReportCellChars)) return s;
  std::size_t n = kReportCellChars;
  if (s[n - 1] >= 0xD800 && s[n - 1] <= 0xDBFF) --n;  // no half surrogate pair
  s.resize(n);
  return s;
}

bool ReportShows(const _tagVoteAgendar& item, int slot) {
  switch (item.voteType) {
    case kVoteElection:
      return slot < item.candidates || slot == kElectionNoCandidate || slot == kNotVoted;
    case kVoteResolution:
      return slot <= kResolutionOppose || slot == kNotVoted;
    case kVoteRating:
    case kVoteScoring:
      return slot < ShownItems(item.voteType, item.candidates);
    default:
      return false;
  }
}

// The slots a report row shows, in cell order.
std::vector<int> ReportSlots(const _tagVoteAgendar& item) {
  std::vector<int> out;
  for (int slot = 0; slot < kVoteResultSlots; ++slot)
    if (ReportShows(item, slot)) out.push_back(slot);
  return out;
}

// slot must be one that ReportShows accepts, which ReportCell checks first; for another slot the
// find below would give an index past the last share.
std::u16string CountCell(const _tagVoteAgendar& item, const Slots& s, int slot) {
  const uint32_t count = s[std::size_t(slot)];
  const uint64_t base = ShareBase(item, s, item.lastExpected);
  if (base == 0) return Int(count) + u" (0%)";
  // The shares of the row's shown slots add up to 100.00 % when their counts add up to the base.
  const std::vector<int> shown = ReportSlots(item);
  std::vector<uint64_t> counts;
  for (int i : shown) counts.push_back(s[std::size_t(i)]);
  const std::vector<percent::Hundredths> shares = percent::Shares(counts, base);
  const auto at = std::find(shown.begin(), shown.end(), slot) - shown.begin();
  return Int(count) + u" (" + percent::Text16(shares[std::size_t(at)]) + u"%)";
}

std::u16string VerdictCell(const _tagVoteAgendar& item, const Slots& s, const ReportTexts& t) {
  const Verdict v = ResolutionVerdict(item, s, uint64_t(std::max<int>(0, item.lastExpected)));
  // The sign states the relation that held, so it depends on both rule and outcome: a failed "at
  // least" vote reads <, a failed "more than" vote reads <=.
  const char16_t* op =
      item.passRule == 1 ? (v.passed ? u" >= " : u" < ") : (v.passed ? u" > " : u" <= ");
  return t.agreePer + u": " + percent::Text16(v.agree) + u"%" + op + t.passPer + u": " +
         percent::Text16(v.threshold) + u"%" + u" , " + u" " + (v.passed ? t.passed : t.notPassed);
}

}  // namespace

std::u16string ReportCell(const _tagVoteAgendar& item, int cell, const ReportTexts& texts) {
  if (cell < 0 || cell >= kReportCells) return {};
  if (cell == 0) return Cut(item.sn.Str());
  if (cell == 1) return Cut(item.name.Str());
  if (cell == 2)
    return Cut(item.state == kAgendaFinished ? item.resultTitle.Str() : item.votingTitle.Str());
  const Slots s = FinalCount(item);
  if (cell == 17)
    return item.voteType == kVoteResolution ? Cut(VerdictCell(item, s, texts)) : u"---";
  // Cells 3 to 16 are label and count pairs for slots 0 to 6: cell 9 is the label of slot 3, since
  // (9 - 3) / 2 = 3, and cell 10 is its count.
  const bool label = cell % 2 == 1;
  const int slot = label ? (cell - 3) / 2 : (cell - 4) / 2;
  if (!ReportShows(item, slot)) return u"---";
  if (label) {
    // A resolution's label for not voted is at index 3, though the report row takes its count from
    // slot 6.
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
    // A slot without a seat label or address gets no line, and its key is not tallied either,
    // since both bodies count inside fn.
    if (slot.seat.label.Empty() || slot.seat.address == 0) continue;
    fn(a, slot);
  }
}

// The breaks at both ends leave an empty line between members. Pad does not cut, so an overlong
// value pushes the rest of its line right.
std::u16string MemberLine(const _tagUnitSlot& slot, const std::u16string& last) {
  return u"\r\n" + Int(slot.seat.address, 5) + Pad(slot.member.number.Str(), 10) +
         Pad(slot.member.name.Str(), 12) + Pad(slot.member.delegation.Str(), 14) + last + u"\r\n";
}

std::u16string ResolutionBody(const _tagVoteAgendar& item, const _tagMeetAgendar& agenda) {
  std::u16string out;
  const bool named = item.namedVote != 0;
  if (named) out += U("ID   编号      姓名        代表团          表决结果\r\n");
  // Indexed by key value, so index 0 stays unused; this works only while the three keys are 1 to
  // 3.
  int c[4] = {};
  ForEachPlacedSlot(agenda, [&](int a, const _tagUnitSlot& slot) {
    const int k = item.finalKey[a];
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
  // The base is the sum of the four counts printed above, not lastExpected: 6, 2, 1 and 1 give a
  // base of 10 and a rate of 60%.
  const uint64_t base = uint64_t(c[kKeyAgree]) + c[kKeyOppose] + c[kKeyAbstain] + notVoted;
  const percent::Hundredths rate = percent::Shares(
      {uint64_t(c[kKeyAgree]), uint64_t(c[kKeyOppose]), uint64_t(c[kKeyAbstain]), notVoted},
      base)[0];
  const double threshold = item.passThreshold;
  out += U("本次表决通过率为:") + percent::Text16(percent::ThresholdOf(threshold)) + u"%\t";
  out += U("赞成率为:") + percent::Text16(rate) + U("%\r\n\r\n结果:") +
         U(percent::Passed(item.passRule, uint64_t(c[kKeyAgree]), base, threshold) ? "通过！"
                                                                                   : "未通过！");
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
  out += U("\r\n\r\n本次选举通过率为:") +
         percent::Text16(percent::ThresholdOf(item.passThreshold)) + u"%\t\r\n\r\n";
  const int e = item.lastExpected;
  counts[kNotVoted] = NotBelowZero(e, item.lastVoted);
  std::vector<int> shown;
  std::vector<uint64_t> shownCounts;
  for (int i = 0; i < kVoteResultSlots; ++i) {
    // Unused candidate slots drop out, slots 5 and 6 stay. With 2 candidates the list is 0, 1, 5,
    // 6, which is why k indexes the rates below but i the counts and labels.
    if (i < kElectionNoCandidate && i >= item.candidates) continue;
    shown.push_back(i);
    shownCounts.push_back(counts[i]);
  }
  // One choice per voter: the rates add up to 100.00 %; several: each is a share of the voters.
  const std::vector<percent::Hundredths> rates =
      percent::Shares(shownCounts, uint64_t(std::max(0, e)));
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const int i = shown[k];
    out += Pad(item.resultLabels[i].Str(), 14) + U("：\t\t") + Int(counts[i], 4) +
           (i < kNotVoted ? U("  票 ") : std::u16string(u"    ")) + Pad(U("得票率："), 14, false) +
           U("：") + percent::Text16(rates[k]) + u"\r\n\r\n";
  }
  return out;
}

}  // namespace

std::u16string ExportText(const _tagVoteAgendar& item, const _tagMeetAgendar* agenda) {
  std::u16string out = widefmt::FileStart();
  // Other vote types end after the byte order mark and tabs, before the name is written.
  if (item.voteType != kVoteResolution && item.voteType != kVoteElection) return out;
  out += widefmt::IndentBreaks(item.name.Str()) + u"\r\n\r\n";
  if (agenda == nullptr) return out;
  out += item.voteType == kVoteResolution ? ResolutionBody(item, *agenda)
                                          : ElectionBody(item, *agenda);
  return out;
}

}  // namespace voteresult
