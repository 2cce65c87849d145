/*
 * Finds a hearing threshold by moving the tone's level after each miss or response.
 * Familiarization climbs to a first response; the threshold phase then goes down 10 dB and up 5 dB
 * until enough recent responses fall on one level. The caller presents Level(), reports Miss() or
 * Response(), and goes on while the verdict is Searching or Repeating.
 */
#include "dualKX470/threshold_search.h"

#include <algorithm>

namespace selvanix::kx470 {
namespace {

constexpr std::size_t kMostDisagreeingResponses = 5;

}  // namespace

// Only the newest response's level can win. Under ThreeOfFive, 30, 40, 30, 35, 30 agrees, as 30
// occurs three times; with 35 as the last it would not. Fewer responses than the window are judged
// as they are.
bool CheckRepeatAgreement(std::span<const int> responseLevels, Agreement rule) {
  const auto [needed, among] = rule == Agreement::ThreeOfFive ? std::pair(3, 5) : std::pair(2, 3);
  const auto latest = responseLevels.last(std::min<std::size_t>(among, responseLevels.size()));
  return !latest.empty() && std::ranges::count(latest, latest.back()) >= needed;
}

ThresholdSearch::ThresholdSearch(const TestRules& rules, SearchPhase phase, int level)
    : agreement_(rules.agreement), repeatLimit_(rules.repeatLimit), phase_(phase) {
  MoveTo(level);
}

Verdict ThresholdSearch::Miss() {
  missSeen_ = true;
  const int louder = level_ + (phase_ == SearchPhase::CoarseFamiliarization ? 10 : 5);
  MoveTo(louder);
  // Tested on the unclamped value, since level_ itself stops at kLoudestTone: a miss at 95 asks
  // for 100 and ends the search.
  return louder > kLoudestTone ? Verdict::NoResponse : Verdict::Searching;
}

Verdict ThresholdSearch::Response() {
  if (!missSeen_) ++descentResponses_;
  if (phase_ == SearchPhase::Threshold) return EvaluateResponse();

  if (phase_ == SearchPhase::CoarseFamiliarization) {
    phase_ = SearchPhase::FineFamiliarization;
    // The fine climb starts again from the bottom, not from the level just heard.
    MoveTo(kQuietestTone);
    return Verdict::Searching;
  }
  phase_ = SearchPhase::Threshold;
  // This is the first tone of the fine climb, too quiet to be taken for a real response.
  if (level_ == kQuietestTone) return Verdict::SwitchHeld;
  MoveTo(level_ - 10);
  return Verdict::Searching;
}

Verdict ThresholdSearch::EvaluateResponse() {
  responseLevels_.push_back(level_);
  if (CheckRepeatAgreement(responseLevels_, agreement_)) return Verdict::Found;

  // With no descent responses, five may disagree and the sixth starts a repeat, or ends the search
  // once repeatLimit_ repeats are used up.
  if (responseLevels_.size() <= descentResponses_ + kMostDisagreeingResponses) {
    MoveTo(level_ - 10);
    return Verdict::Searching;
  }
  if (++frequencyRepeats_ > repeatLimit_) return Verdict::Erratic;

  // The very first response goes on counting towards an agreement.
  responseLevels_.resize(1);
  descentResponses_ = 0;
  // Failing at 95 resumes at 40, failing at 70 resumes at 60.
  MoveTo((level_ > kVeryLoudTone ? kRelievedTone : level_) - 10);
  return Verdict::Repeating;
}

void ThresholdSearch::MoveTo(int level) { level_ = std::clamp(level, kQuietestTone, kLoudestTone); }

}  // namespace selvanix::kx470
