/*
 * Works out a hearing threshold from the level codes of a finished trace. The trace is reduced to
 * its peaks and valleys, which must be numerous enough and close enough together before their mean
 * levels are averaged. The lowest valley is also handed back, for BekesyStartCode to place the
 * start of the next run.
 */
#include "dualKX470/bekesy_evaluation.h"

#include <algorithm>
#include <vector>

#include "dualKX470/level_trace.h"

namespace selvanix::kx470 {
namespace {

constexpr std::size_t kFewestTurningPoints = 6;
constexpr int kWidestSpread = 4;  // level codes, so 10 dB

enum class Turn { Valley = -1, Peak = 1 };

// A move of a single code is a tremor of the hand, not a turn.
std::vector<int> TurningPoints(std::span<const int> codes, Turn turn) {
  // The sign mirrors the comparisons, so one loop finds both kinds. In 10, 14, 12, 9, 13 the peaks
  // are 14 and 13 and the valley is 9; the first code never counts, and the last may.
  const int sign = static_cast<int>(turn);
  std::vector<int> points;
  for (std::size_t i = 1; i < codes.size(); ++i) {
    const bool arrives = sign * (codes[i] - codes[i - 1]) > 1;
    const bool turnsBack = i + 1 == codes.size() || sign * (codes[i] - codes[i + 1]) > 0;
    if (arrives && turnsBack) points.push_back(codes[i]);
  }
  return points;
}

// Needs at least one code, which the caller's check for empty lists ensures.
int Spread(const std::vector<int>& codes) { return std::ranges::max(codes) - std::ranges::min(codes); }

double MeanLevel(const std::vector<int>& codes) {
  double sum = 0;
  for (const int code : codes) sum += LevelOfCode(code);
  return sum / static_cast<double>(codes.size());
}

}  // namespace

BekesyResult ComputeBekesyThreshold(std::span<const int> codes) {
  const std::vector<int> peaks = TurningPoints(codes, Turn::Peak);
  const std::vector<int> valleys = TurningPoints(codes, Turn::Valley);
  if (peaks.empty() || valleys.empty() || peaks.size() + valleys.size() < kFewestTurningPoints) return {};

  const int lowestValley = std::ranges::min(valleys);
  if (Spread(peaks) > kWidestSpread || Spread(valleys) > kWidestSpread) {
    return {.state = TestState::Erratic, .lowestValley = lowestValley};
  }
  // The cast drops the fraction: mean levels of 30 and 25 give 27.5, returned as 27.
  return {TestState::Success, static_cast<int>((MeanLevel(peaks) + MeanLevel(valleys)) / 2), lowestValley};
}

int BekesyStartCode(std::optional<int> lowestValley) {
  constexpr int kUsualStart = 15;  // 27.5 dB
  constexpr int kLowestUsefulValley = 6;
  // An empty optional compares less than any number, so it takes the usual start. A valley of 6
  // gives 5, while a valley of 5 gives 15.
  return lowestValley >= kLowestUsefulValley ? *lowestValley - 1 : kUsualStart;
}

}  // namespace selvanix::kx470
