#include "hall/HallBatchSettings.h"

#include <algorithm>

#include "data/MeetRecords.h"

HallBatchSettings& HallBatchSettings::RunSettings() {
  static HallBatchSettings settings;
  return settings;
}

HallBatchPlan PlanBatch(const HallBatchSettings& s, int existingOfKind, int lowestLine) {
  HallBatchPlan plan;
  if (s.perRow <= 0 || s.count <= 0 || s.kind < 0 || s.kind > 2) return plan;
  // Each kind has its own address range: the batch is cut to the addresses still free, so the
  // hall is not grown for seats that cannot be given an address.
  static const int kRangeSize[] = {kMaxDelegateAddress, kMaxUnitAddress - kFirstChairmanAddress + 1,
                                   kLastInterpreterAddress - kFirstInterpreterAddress + 1};
  const int free = kRangeSize[s.kind] - existingOfKind;
  const int n = std::min<int>(s.count, free);
  if (n <= 0) return plan;
  plan.seats = n;
  const int inRow = std::min<int>(s.perRow, n);
  const int rows = (n + s.perRow - 1) / s.perRow;
  plan.neededWidth = s.horizontalSpacing + inRow * (s.horizontalSpacing + kBatchSeatSide);
  plan.neededHeight = s.verticalSpacing + rows * (s.verticalSpacing + kBatchSeatSide) + lowestLine;
  return plan;
}
