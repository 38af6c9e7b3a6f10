#pragma once
// Percentages as people compute them, from the integer counts: rounded half away from zero to
// hundredths of a percent, and the shares of one result adding up to exactly 100.00 % where the
// counts add up to their base. Every window, the projection and every export print these.
#include <cstdint>
#include <string>
#include <vector>

namespace percent {

// Hundredths of a percent: 2 of 3 is 6667 (66.67 %).
using Hundredths = int64_t;
constexpr Hundredths kWhole = 10000;

// count of base, rounded half away from zero; 0 when the base is 0.
Hundredths Of(uint64_t count, uint64_t base);

// The share of each count in base. When the counts add up to the base the shares add up to
// kWhole: each is first cut down, and the hundredths left over go to the largest remainders
// (on a tie to the later item, so the first choice, "for", is never raised by a tie). When
// they do not add up (several choices per voter), each share is rounded on its own.
std::vector<Hundredths> Shares(const std::vector<uint64_t>& counts, uint64_t base);

// A threshold typed in percent, in hundredths (half away from zero; 0 for a value that is not a
// number, bounded to ±1e9 %).
Hundredths ThresholdOf(double thresholdPercent);

// The pass rule on the exact counts: rule 1 passes at or above the threshold, rule 0 above it,
// any other rule never. A base of 0 is a rate of 0.
bool Passed(int rule, uint64_t count, uint64_t base, double thresholdPercent);

// "66.67", "-0.50", "100.00".
std::string Text(Hundredths h);
std::u16string Text16(Hundredths h);

}  // namespace percent
