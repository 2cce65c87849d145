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

// Nothing for a level that no audiometer presents.
constexpr std::optional<int> ThresholdInRange(int levelDb) {
  return levelDb >= -10 && levelDb <= 120 ? std::optional(levelDb) : std::nullopt;
}

}  // namespace selvanix::instrument
