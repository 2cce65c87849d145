#pragma once

#include <array>
#include <optional>

namespace selvanix::instrument {

// The frequencies of every exchange file, in the order in which it holds them.
inline constexpr std::array kRecordFrequenciesHz{125,  250,  500,  750,  1000, 1500,
                                                 2000, 3000, 4000, 6000, 8000};

// How the files spell a threshold that was not measured.
inline constexpr int kNoThreshold = -20;

// One ear's thresholds in dB HL, by kRecordFrequenciesHz.
using EarThresholds = std::array<std::optional<int>, kRecordFrequenciesHz.size()>;

struct RecordThresholds {
  EarThresholds left;
  EarThresholds right;

  bool operator==(const RecordThresholds&) const = default;
};

// The levels that audiometers present, in dB HL.
inline constexpr int kLowestThreshold = -10;
inline constexpr int kHighestThreshold = 120;

// Nothing for any other level.
constexpr std::optional<int> ThresholdInRange(int levelDb) {
  return levelDb >= kLowestThreshold && levelDb <= kHighestThreshold ? std::optional(levelDb) : std::nullopt;
}

}  // namespace selvanix::instrument
