/*
 * Turns a sign-in or vote item into a fixed byte form, and such bytes back into named, readable
 * fields. ResultBytes writes the result, Encode puts the mark and header before it, Decode takes
 * them apart again, and Describe walks the result in the order ResultBytes wrote it. Writing and
 * reading must agree field by field, so a change to one side needs the same change on the other.
 * Equal items must also give equal bytes, which is why addresses are written in ascending order
 * and the threshold as a whole number.
 */
#include "data/SealForm.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

#include "data/SealCrypto.h"

namespace sealform {

namespace {

constexpr char kMark[8] = {'Z', 'E', 'L', 'S', 'E', 'A', 'L', '\x01'};
// No text of a form comes near this; a larger count is damage.
constexpr uint32_t kMaxText = 1 << 16;
constexpr uint32_t kMaxResult = 1 << 20;

// Resolution keys and the election's blank press, as the vote decoder stores them.
constexpr int kAgree = 1, kOppose = 2, kAbstain = 3;
constexpr int kElectionBits = 6;  // candidates 1-5 and "without a candidate"
constexpr double kThresholdBound = 1e9;

// Numbers go out lowest byte first through shifts, so U16(258) appends 02 01. Text puts a 32-bit
// length before the characters; Bytes adds them bare, so the reading side must know their count.
// Take moves the buffer out and is the last call on a writer.
class Writer {
 public:
  void U8(uint8_t v) { out_ += char(v); }
  void U16(uint16_t v) { Le(v, 2); }
  void U32(uint32_t v) { Le(v, 4); }
  void I32(int32_t v) { Le(uint32_t(v), 4); }
  void I64(int64_t v) { Le(uint64_t(v), 8); }
  void Text(std::string_view s) {
    U32(uint32_t(s.size()));
    out_.append(s);
  }
  void Bytes(std::string_view s) { out_.append(s); }
  std::string Take() { return std::move(out_); }

 private:
  void Le(uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out_ += char((v >> (8 * i)) & 0xFF);
  }
  std::string out_;
};

// Reads what Writer wrote from a view it does not own, so the bytes must outlive it. pos_ never
// passes the end, so the checks compare with the bytes left, which cannot wrap as pos_ + n could.
// After a failed read the position may already be behind a length, so callers give up instead of
// reading on.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  bool U8(uint8_t& v) {
    uint64_t x = 0;
    if (!Le(x, 1)) return false;
    v = uint8_t(x);
    return true;
  }
  bool U16(uint16_t& v) {
    uint64_t x = 0;
    if (!Le(x, 2)) return false;
    v = uint16_t(x);
    return true;
  }
  bool U32(uint32_t& v) {
    uint64_t x = 0;
    if (!Le(x, 4)) return false;
    v = uint32_t(x);
    return true;
  }
  bool I32(int32_t& v) {
    uint32_t x = 0;
    if (!U32(x)) return false;
    v = int32_t(x);
    return true;
  }
  bool I64(int64_t& v) {
    uint64_t x = 0;
    if (!Le(x, 8)) return false;
    v = int64_t(x);
    return true;
  }
  bool Text(std::string& s, uint32_t limit = kMaxText) {
    uint32_t n = 0;
    if (!U32(n) || n > limit || n > in_.size() - pos_) return false;
    s.assign(in_.substr(pos_, n));
    pos_ += n;
    return true;
  }
  bool Bytes(std::size_t n, std::string& s) {
    if (n > in_.size() - pos_) return false;
    s.assign(in_.substr(pos_, n));
    pos_ += n;
    return true;
  }
  bool AtEnd() const { return pos_ == in_.size(); }

 private:
  bool Le(uint64_t& v, int bytes) {
    if (in_.size() - pos_ < std::size_t(bytes)) return false;
    v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint64_t(uint8_t(in_[pos_ + std::size_t(i)])) << (8 * i);
    pos_ += std::size_t(bytes);
    return true;
  }
  std::string_view in_;
  std::size_t pos_ = 0;
};

// A whole number of hundredths can be compared exactly: 66.67 becomes 6667. NaN becomes 0 because
// llround has no defined result for it, and the clamp, which also catches infinities, keeps the
// product within 1e11, well inside int64_t.
int64_t ThresholdHundredths(double t) {
  if (std::isnan(t)) return 0;
  t = std::clamp(t, -kThresholdBound, kThresholdBound);
  return int64_t(std::llround(t * 100.0));
}

// Addresses 1..512 as "1-5, 9, 12-13".
std::string Ranges(const std::vector<uint16_t>& a) {
  // j moves to the last address of the run that starts at i, and the next round begins behind it.
  // The list must ascend for runs to be found: 1, 2, 3, 5 gives "1-3, 5".
  std::string s;
  for (std::size_t i = 0; i < a.size();) {
    std::size_t j = i;
    while (j + 1 < a.size() && a[j + 1] == a[j] + 1) ++j;
    if (!s.empty()) s += ", ";
    s += std::to_string(a[i]);
    if (j > i) s += "-" + std::to_string(a[j]);
    i = j + 1;
  }
  return s.empty() ? "none" : s;
}

// The count is checked before the resize, so a damaged one cannot ask for a huge allocation.
bool ReadUnits(Reader& r, std::vector<uint16_t>& out) {
  uint32_t n = 0;
  if (!r.U32(n) || n > uint32_t(kMaxUnitAddress)) return false;
  out.resize(n);
  for (uint16_t& a : out)
    if (!r.U16(a)) return false;
  return true;
}

// Negating as unsigned gives the right magnitude even for the lowest int64_t. The sign is written
// apart because -5 / 100 is 0 and would lose it: -5 gives "-0.05".
std::string Hundredths(int64_t h) {
  const uint64_t a = h < 0 ? uint64_t(0) - uint64_t(h) : uint64_t(h);
  const std::string frac = std::to_string(a % 100);
  return (h < 0 ? "-" : "") + std::to_string(a / 100) + "." + (frac.size() < 2 ? "0" : "") + frac;
}

const char* VerdictText(uint8_t v) { return v == 1 ? "passed" : v == 2 ? "not passed" : "none"; }

}  // namespace

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

// Kind and state come first because Describe reads these two bytes before it chooses a layout. The
// flag arrays are indexed by address, from 1, and become two ascending lists, expected before
// signed in, each behind its 32-bit count. Any nonzero flag counts alike.
std::string ResultBytes(const _tagSignAgendar& item) {
  Writer w;
  w.U8(kSignIn);
  w.U8(item.state);
  w.I32(item.lastMode);
  w.I32(item.lastExpected);
  w.I32(item.lastSigned);
  w.U16(item.expectedTotal);
  w.U8(item.fixedExpected);
  std::vector<uint16_t> expected, signedIn;
  for (int a = 1; a <= kMaxUnitAddress; ++a) {
    if (item.expected[a] != 0) expected.push_back(uint16_t(a));
    if (item.finalSigned[a] != 0) signedIn.push_back(uint16_t(a));
  }
  for (const auto* list : {&expected, &signedIn}) {
    w.U32(uint32_t(list->size()));
    for (uint16_t a : *list) w.U16(a);
  }
  return w.Take();
}

// For a resolution, slots 0, 1 and 2 hold agree, abstain and oppose, which is not the order of the
// key values 1, 3, 2; slots 3 and 6 both hold the units that did not vote. For an election, slots
// 0 to 5 follow the bits of the key and slot 6 holds those without a vote. Another vote type
// leaves the counts as constructed.
VoteCounts CountVote(const _tagVoteAgendar& item) {
  VoteCounts c;
  const int64_t e = item.lastExpected, v = item.lastVoted;
  // Stops at 0, as an unsigned difference would wrap if more had voted than were expected.
  const auto notBelowZero = [](int64_t a, int64_t b) { return a > b ? uint32_t(a - b) : 0u; };
  if (item.voteType == kVoteResolution) {
    for (int a = 1; a <= kMaxUnitAddress; ++a) {
      const int k = item.finalKey[a];
      if (k == kAgree) ++c.slots[0];
      if (k == kAbstain) ++c.slots[1];
      if (k == kOppose) ++c.slots[2];
    }
    c.slots[3] = c.slots[6] = notBelowZero(e, v);
    // Passed when agree / expected reaches the threshold (rule 1) or exceeds it (rule 0),
    // compared on the exact counts.
    const __int128 rate = e == 0 ? 0 : static_cast<__int128>(c.slots[0]) * 10000;
    // Both sides are multiplied by e instead of dividing, so nothing is rounded. With 2 agreeing
    // of 3, rate is 20000; a threshold of 66.67 gives 6667 * 3 = 20001 and fails, while 66.66
    // gives 19998 and passes. With nobody expected, rate is 0 and is compared with the threshold
    // itself.
    const __int128 bar =
        static_cast<__int128>(ThresholdHundredths(item.passThreshold)) * (e == 0 ? 1 : e);
    bool passed = false;
    // Tests the raw value, since the conversion turns NaN into 0, which a single agreeing unit
    // would exceed. A NaN threshold does not pass, nor does a pass rule other than 0 or 1.
    if (!std::isnan(double(item.passThreshold)))
      passed = item.passRule == 1 ? rate >= bar : item.passRule == 0 && rate > bar;
    c.verdict = passed ? 1 : 2;
  } else if (item.voteType == kVoteElection) {
    int64_t voted = 0;
    for (int a = 1; a <= kMaxUnitAddress; ++a) {
      // The key is a bit mask here: 5 (binary 101) counts for candidates 1 and 3 but adds one to
      // voted. That count comes from the keys, not from lastVoted as in the resolution branch.
      const uint32_t m = uint32_t(int32_t(item.finalKey[a]));
      if (m == 0) continue;
      ++voted;
      for (int b = 0; b < kElectionBits; ++b)
        if (m & (1u << b)) ++c.slots[b];
    }
    c.slots[6] = notBelowZero(e, voted);
  }
  return c;
}

std::string ResultBytes(const _tagVoteAgendar& item) {
  Writer w;
  w.U8(kVote);
  w.U8(item.state);
  w.U8(item.voteType);
  w.U8(item.candidates);
  w.U8(item.selections);
  w.U8(item.namedVote);
  w.U8(item.passRule);
  w.I64(ThresholdHundredths(item.passThreshold));
  w.I32(item.lastMode);
  w.U16(item.lastExpected);
  w.U16(item.lastVoted);
  const VoteCounts c = CountVote(item);
  for (uint32_t s : c.slots) w.U32(s);
  w.U8(c.verdict);
  // The byte written first in each branch tells Describe what follows: 1 for a counted list of
  // address and key pairs, 0 for a digest.
  if (item.namedVote != 0) {
    w.U8(1);
    std::vector<std::pair<uint16_t, int32_t>> keys;
    for (int a = 1; a <= kMaxUnitAddress; ++a)
      if (item.finalKey[a] != 0) keys.emplace_back(uint16_t(a), int32_t(item.finalKey[a]));
    w.U32(uint32_t(keys.size()));
    for (const auto& [a, k] : keys) {
      w.U16(a);
      w.I32(k);
    }
  } else {
    w.U8(0);
    // Without named voting only a SHA-256 goes in, taken over the keys of all addresses in order,
    // zeros included, at 4 bytes each. A changed key still changes the result, but the keys are
    // not listed. The 32 bytes carry no length; Describe reads exactly that many.
    Writer keys;
    for (int a = 1; a <= kMaxUnitAddress; ++a) keys.I32(item.finalKey[a]);
    const sealcrypto::Digest d = sealcrypto::Sha256(keys.Take());
    w.Bytes(std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
  }
  return w.Take();
}

// The order and widths here are the format that Decode expects. The result goes in last as a text
// with its length, so neither function needs to know its layout.
std::string Encode(const Header& h, std::string_view result) {
  Writer w;
  w.Bytes(std::string_view(kMark, sizeof kMark));
  w.U32(h.seq);
  w.U8(h.kind);
  w.U8(h.event);
  w.Text(h.serial);
  w.U32(h.run);
  w.I64(h.earlierRun);
  w.U32(h.continues);
  w.Text(h.sealedAt);
  w.Text(h.startedAt);
  w.U8(h.state);
  w.Text(result);
  return w.Take();
}

// Fills a local header, so h changes only when the whole form fitted to its last byte. result is
// filled directly and may be overwritten even on false, so use it only after true.
bool Decode(std::string_view form, Header& h, std::string& result) {
  if (form.size() < sizeof kMark || std::memcmp(form.data(), kMark, sizeof kMark) != 0)
    return false;
  Reader r(form.substr(sizeof kMark));
  Header out;
  if (!r.U32(out.seq) || !r.U8(out.kind) || !r.U8(out.event) || !r.Text(out.serial) ||
      !r.U32(out.run) || !r.I64(out.earlierRun) || !r.U32(out.continues) || !r.Text(out.sealedAt) ||
      !r.Text(out.startedAt) || !r.U8(out.state) || !r.Text(result, kMaxResult) || !r.AtEnd())
    return false;
  h = std::move(out);
  return true;
}

// Returns an empty list, not the fields gathered so far, when the bytes break off, run on past the
// end, hold too large a count or start with an unknown kind. A readable result has at least its
// state field, so empty always means unreadable.
Fields Describe(std::string_view result) {
  Fields f;
  Reader r(result);
  uint8_t kind = 0, state = 0;
  if (!r.U8(kind) || !r.U8(state)) return {};
  auto add = [&f](const char* name, std::string value) { f.emplace_back(name, std::move(value)); };
  add("state", std::to_string(state));
  if (kind == kSignIn) {
    int32_t mode = 0, expected = 0, signedIn = 0;
    uint16_t total = 0;
    uint8_t fixed = 0;
    std::vector<uint16_t> exp, sig;
    if (!r.I32(mode) || !r.I32(expected) || !r.I32(signedIn) || !r.U16(total) || !r.U8(fixed) ||
        !ReadUnits(r, exp) || !ReadUnits(r, sig) || !r.AtEnd())
      return {};
    add("mode", std::to_string(mode));
    add("expected", std::to_string(expected));
    add("signed in", std::to_string(signedIn));
    add("expected total", std::to_string(total));
    add("fixed count", std::to_string(fixed));
    add("units expected", Ranges(exp));
    add("units signed in", Ranges(sig));
    return f;
  }
  if (kind != kVote) return {};
  uint8_t type = 0, candidates = 0, selections = 0, named = 0, rule = 0, verdict = 0, listed = 0;
  int64_t threshold = 0;
  int32_t mode = 0;
  uint16_t expected = 0, voted = 0;
  uint32_t slots[kVoteResultSlots] = {};
  if (!r.U8(type) || !r.U8(candidates) || !r.U8(selections) || !r.U8(named) || !r.U8(rule) ||
      !r.I64(threshold) || !r.I32(mode) || !r.U16(expected) || !r.U16(voted))
    return {};
  for (uint32_t& s : slots)
    if (!r.U32(s)) return {};
  if (!r.U8(verdict) || !r.U8(listed)) return {};
  add("type", std::to_string(type));
  add("candidates", std::to_string(candidates) + "-" + std::to_string(selections));
  add("named", named != 0 ? "yes" : "no");
  add("pass rule", rule == 1 ? "at least" : "more than");
  add("threshold", Hundredths(threshold) + " %");
  add("mode", std::to_string(mode));
  add("expected", std::to_string(expected));
  add("voted", std::to_string(voted));
  static const char* const kResolution[kVoteResultSlots] = {
      "agree", "abstain", "oppose", "not voted", "slot 5", "slot 6", "not voted (all)"};
  static const char* const kElection[kVoteResultSlots] = {
      "candidate 1", "candidate 2",  "candidate 3", "candidate 4",
      "candidate 5", "no candidate", "not voted"};
  for (int i = 0; i < kVoteResultSlots; ++i)
    add(type == kVoteResolution ? kResolution[i] : kElection[i], std::to_string(slots[i]));
  add("verdict", VerdictText(verdict));
  if (listed == 1) {
    uint32_t n = 0;
    if (!r.U32(n) || n > uint32_t(kMaxUnitAddress)) return {};
    std::string keys;
    for (uint32_t i = 0; i < n; ++i) {
      uint16_t a = 0;
      int32_t k = 0;
      if (!r.U16(a) || !r.I32(k)) return {};
      if (!keys.empty()) keys += ", ";
      keys += std::to_string(a) + ":" + std::to_string(k);
    }
    add("units' keys", keys.empty() ? "none" : keys);
  } else {
    std::string digest;
    if (!r.Bytes(32, digest)) return {};
    add("units' keys (digest)",
        sealcrypto::Hex(reinterpret_cast<const uint8_t*>(digest.data()), digest.size()));
  }
  if (!r.AtEnd()) return {};
  return f;
}

// Fields are paired by position, which needs equal counts: a sign-in has 8 and a vote 18. If
// either side is unreadable or the counts differ, the raw bytes decide, with one general entry
// when they are unequal. Named and unnamed votes have equal counts and differ in the name of the
// last field.
std::vector<std::string> Differences(std::string_view sealed, std::string_view stored) {
  const Fields a = Describe(sealed), b = Describe(stored);
  std::vector<std::string> out;
  if (a.empty() || b.empty() || a.size() != b.size()) {
    if (sealed != stored) out.push_back("the result's form");
    return out;
  }
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].first != b[i].first || a[i].second != b[i].second)
      out.push_back(a[i].first + ": sealed " + a[i].second + ", stored " + b[i].second);
  return out;
}

}  // namespace sealform
