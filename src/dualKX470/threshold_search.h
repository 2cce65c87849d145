#pragma once

#include <span>
#include <vector>

#include "dualKX470/settings.h"

namespace selvanix::kx470 {

// The levels of a computer test, in dB HL.
inline constexpr int kQuietestTone = -10;
inline constexpr int kLoudestTone = 95;
inline constexpr int kOpeningTone = 40;

// A search that failed above kVeryLoudTone carries on as if it had stood at kRelievedTone.
inline constexpr int kVeryLoudTone = 90;
inline constexpr int kRelievedTone = 50;

enum class SearchPhase {
  CoarseFamiliarization,  // up in steps of 10 dB until the patient hears what a tone is like
  FineFamiliarization,    // up in steps of 5 dB to the first response
  Threshold,              // down 10 dB after a response, up 5 dB after a miss
};

enum class Verdict {
  Searching,
  Repeating,  // the responses did not agree, and the search starts over
  Found,
  Erratic,
  NoResponse,
  SwitchHeld,
};

// True when the last of the levels responded to agrees with those before it.
bool CheckRepeatAgreement(std::span<const int> responseLevels, Agreement rule);

// The search for the threshold at one frequency of one ear.
class ThresholdSearch {
 public:
  ThresholdSearch(const TestRules& rules, SearchPhase phase, int level);

  // The tone to present, or the threshold once it is found. Never outside kQuietestTone to kLoudestTone.
  int Level() const { return level_; }
  SearchPhase Phase() const { return phase_; }
  bool HasRepeated() const { return frequencyRepeats_ > 0; }

  // What the patient did about the tone at Level().
  Verdict Miss();
  Verdict Response();

 private:
  Verdict EvaluateResponse();
  void MoveTo(int level);

  Agreement agreement_;
  int repeatLimit_;
  SearchPhase phase_;
  int level_ = kOpeningTone;
  std::vector<int> responseLevels_;
  std::size_t descentResponses_ = 0;  // those before the first miss, which no limit applies to
  bool missSeen_ = false;
  int frequencyRepeats_ = 0;
};

}  // namespace selvanix::kx470
