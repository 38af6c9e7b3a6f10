#pragma once
// The batch placement settings of the hall configuration dialog: one record for the whole run.
#include <cstdint>

struct HallBatchSettings {
  int32_t count = 16;             // units to add
  int32_t perRow = 8;             // units per row
  int32_t horizontalSpacing = 2;  // pixels between seats in a row and before the first
  int32_t verticalSpacing = 2;    // pixels between rows and above the first
  int32_t kind = 0;               // 0 delegate, 1 chairman, 2 interpreter

  // The record the dialog opens with; it keeps what was typed, also when cancelled.
  static HallBatchSettings& RunSettings();
};

// The seats of a batch, the size the hall needs for them and where the first seat goes.
struct HallBatchPlan {
  int seats = 0;  // how many to place (0: nothing)
  int neededWidth = 0;
  int neededHeight = 0;
};

constexpr int kBatchSeatSide = 60;  // batch seats are 60 x 60

// existingOfKind: seats of the kind already in the hall; lowestLine: the largest bottom edge.
HallBatchPlan PlanBatch(const HallBatchSettings& s, int existingOfKind, int lowestLine);
