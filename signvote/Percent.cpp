/*
 * Turns counts into hundredths of a percent, and those into text, using 128-bit integers so that
 * the scaling cannot overflow. Shares falls back on Of when the counts do not add up to the base.
 * Passed compares the exact counts, so a displayed, rounded share never decides a vote.
 */
#include "signvote/Percent.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace percent {

namespace {
constexpr double kThresholdBound = 1e9;  // percent; far beyond any rule, far within int64
}  // namespace

Hundredths Of(uint64_t count, uint64_t base) {
  if (base == 0) return 0;
  // count × 10000 / base, to the nearest; exact halves go up (counts are never negative).
  const unsigned __int128 scaled = static_cast<unsigned __int128>(count) * kWhole;
  // For 2 of 3: (20000 × 2 + 3) / 6 = 6667.
  return Hundredths((scaled * 2 + base) / (static_cast<unsigned __int128>(base) * 2));
}

std::vector<Hundredths> Shares(const std::vector<uint64_t>& counts, uint64_t base) {
  std::vector<Hundredths> out(counts.size(), 0);
  if (base == 0) return out;
  unsigned __int128 sum = 0;
  for (uint64_t c : counts) sum += c;
  if (sum != base) {
    for (std::size_t i = 0; i < counts.size(); ++i) out[i] = Of(counts[i], base);
    return out;
  }
  // Counts 1, 1, 1 of 3 are each cut to 3333 with remainder 1; the missing hundredth goes to the
  // last, giving 3333, 3333, 3334.
  std::vector<uint64_t> remainder(counts.size());
  Hundredths given = 0;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const unsigned __int128 scaled = static_cast<unsigned __int128>(counts[i]) * kWhole;
    out[i] = Hundredths(scaled / base);
    remainder[i] = uint64_t(scaled % base);
    given += out[i];
  }
  std::vector<std::size_t> order(counts.size());
  std::iota(order.begin(), order.end(), std::size_t(0));
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (remainder[a] != remainder[b]) return remainder[a] > remainder[b];
    return a > b;
  });
  for (std::size_t k = 0; given < kWhole && k < order.size(); ++k, ++given) ++out[order[k]];
  return out;
}

Hundredths ThresholdOf(double t) {
  if (std::isnan(t)) return 0;
  // Bounding first keeps llround within range, even for infinity.
  t = std::clamp(t, -kThresholdBound, kThresholdBound);
  return Hundredths(std::llround(t * 100.0));
}

bool Passed(int rule, uint64_t count, uint64_t base, double thresholdPercent) {
  if (rule != 0 && rule != 1) return false;
  if (std::isnan(thresholdPercent)) return false;
  // count / base against threshold / 10000, cross-multiplied: no division, nothing rounded.
  const __int128 rate = base == 0 ? 0 : static_cast<__int128>(count) * kWhole;
  // With 2 of 3 against 66.67, 20000 is below 6667 × 3 = 20001, so it fails although the share
  // prints as 66.67.
  const __int128 bar = static_cast<__int128>(ThresholdOf(thresholdPercent)) *
                       static_cast<__int128>(base == 0 ? 1 : base);
  return rule == 1 ? rate >= bar : rate > bar;
}

std::string Text(Hundredths h) {
  const bool negative = h < 0;
  // Negated as unsigned, because the lowest int64 has no positive counterpart.
  const uint64_t a = negative ? uint64_t(0) - uint64_t(h) : uint64_t(h);
  std::string frac = std::to_string(a % 100);
  if (frac.size() < 2) frac.insert(0, 1, '0');
  return (negative ? "-" : "") + std::to_string(a / 100) + "." + frac;
}

std::u16string Text16(Hundredths h) {
  const std::string s = Text(h);
  return std::u16string(s.begin(), s.end());
}

}  // namespace percent
