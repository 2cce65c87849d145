#pragma once

#include <optional>
#include <vector>

#include "instrument/records/record_thresholds.h"

namespace selvanix {

struct Tone {
  bool rightEar = false;
  int hertz = 1000;
  int level = 0;  // dB HL

  bool operator==(const Tone&) const = default;
};

// The same level at every frequency of each ear.
instrument::RecordThresholds FlatThresholds(int left, int right);

// Throws for a frequency that no audiometer has.
std::optional<int>& ThresholdAt(instrument::RecordThresholds& thresholds, bool rightEar, int hertz);

// The patient under the simulated audiometer's headphones.
class Listener {
 public:
  enum class Habit {
    Steady,         // responds to every tone at or above the threshold, and to no other
    Erratic,        // needs 5 dB more after each response, so that no two agree
    Deaf,           // never responds
    HoldingSwitch,  // always does
  };

  // A frequency without a threshold is not heard at all.
  instrument::RecordThresholds thresholds = FlatThresholds(20, 20);
  Habit habit = Habit::Steady;
  std::optional<int> habitOnlyAtHertz;  // steady everywhere else

  bool RespondsTo(const Tone& tone);

  // The levels at which a swept tone is turned round, from the first press of the switch on.
  std::vector<int> TurningLevels(const Tone& start);

 private:
  Habit HabitAt(int hertz) const { return habitOnlyAtHertz.value_or(hertz) == hertz ? habit : Habit::Steady; }

  Tone lastTone_;
  int drift_ = 0;
};

}  // namespace selvanix
