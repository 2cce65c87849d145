/*
 * Decides how the simulated patient reacts, either to one tone at a time, where the last tone and
 * the drift are remembered, or to a whole sweep, which is worked out at once and leaves no state
 * behind.
 */
#include "support/instruments/listener.h"

#include <algorithm>

namespace selvanix {

instrument::RecordThresholds FlatThresholds(int left, int right) {
  instrument::RecordThresholds thresholds;
  thresholds.left.fill(left);
  thresholds.right.fill(right);
  return thresholds;
}

std::optional<int>& ThresholdAt(instrument::RecordThresholds& thresholds, bool rightEar, int hertz) {
  const auto& frequencies = instrument::kRecordFrequenciesHz;
  // An unknown frequency gives the index one past the last, which at() rejects by throwing.
  return (rightEar ? thresholds.right : thresholds.left)
      .at(std::ranges::find(frequencies, hertz) - frequencies.begin());
}

bool Listener::RespondsTo(const Tone& tone) {
  // The drift belongs to one ear and frequency, so a move to another starts again from the plain
  // threshold.
  if (tone.rightEar != lastTone_.rightEar || tone.hertz != lastTone_.hertz) drift_ = 0;
  lastTone_ = tone;

  const Habit habitHere = HabitAt(tone.hertz);
  if (habitHere == Habit::HoldingSwitch) return true;
  if (habitHere != Habit::Erratic) drift_ = 0;
  const std::optional<int> threshold = ThresholdAt(thresholds, tone.rightEar, tone.hertz);
  // An Erratic listener with a threshold of 20 responds at 20, then needs 25, then 30.
  if (habitHere == Habit::Deaf || !threshold || tone.level < *threshold + drift_) return false;
  drift_ += 5;
  return true;
}

std::vector<int> Listener::TurningLevels(const Tone& start) {
  constexpr int kSwings = 4;
  constexpr int kOvershoot = 5;
  constexpr int kQuietest = -10;

  const Habit habitHere = HabitAt(start.hertz);
  const std::optional<int> threshold = ThresholdAt(thresholds, start.rightEar, start.hertz);
  if (habitHere == Habit::HoldingSwitch) return {kQuietest};
  if (habitHere == Habit::Deaf || !threshold) return {};

  std::vector<int> levels;
  for (int swing = 0; swing < kSwings; ++swing) {
    // With a threshold of 20, Steady turns at 25 and 15 four times over, while Erratic turns at
    // 25, 15, 35, 25, 45, 35, 55, 45.
    const int centre = *threshold + (habitHere == Habit::Erratic ? 10 * swing : 0);
    levels.insert(levels.end(), {centre + kOvershoot, std::max(centre - kOvershoot, kQuietest)});
  }
  return levels;
}

}  // namespace selvanix
