#pragma once

#include <vector>

namespace selvanix::kx470 {

// The instrument counts levels in steps of 2.5 dB, from code 0 for -10 dB HL.
constexpr int LevelCode(int level) { return (level + 10) * 2 / 5; }
constexpr double LevelOfCode(int code) { return code * 2.5 - 10; }

// The levels that one channel went through, as level codes: the tones of a computer test, or the turning
// points of a Bekesy run.
struct LevelTrace {
  static constexpr std::size_t kCapacity = 60;

  std::vector<int> codes;
  bool ended = false;  // the last level is the threshold, or the last turning point

  // A full trace forgets its oldest level, for the latest ones decide the threshold.
  void Append(int code) {
    if (codes.size() == kCapacity) codes.erase(codes.begin());
    codes.push_back(code);
  }

  bool operator==(const LevelTrace&) const = default;
};

}  // namespace selvanix::kx470
