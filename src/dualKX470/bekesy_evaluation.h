#pragma once

#include <optional>
#include <span>

#include "dualKX470/test_state.h"

namespace selvanix::kx470 {

struct BekesyResult {
  TestState state = TestState::TooFewReversals;  // or Success, or Erratic
  std::optional<int> threshold;                  // with Success
  std::optional<int> lowestValley;               // a level code; nothing with TooFewReversals
};

// The threshold lies midway between the mean peak and the mean valley of a finished trace of level codes.
BekesyResult ComputeBekesyThreshold(std::span<const int> codes);

// The level code that a run starts at: just below the lowest valley of the run before, if there was one.
int BekesyStartCode(std::optional<int> lowestValley);

}  // namespace selvanix::kx470
