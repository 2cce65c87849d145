#pragma once

#include <bitset>

#include "mirelton/vision/vision_results.h"

namespace selvanix::mirelton {

// Targets of rising difficulty that are judged one after another, from target 0: the lines of an acuity
// slide or the items of the depth slide.
class Ladder {
 public:
  enum class Kind { Acuity, Depth };
  enum class Outcome { GoesOn, Ends };

  explicit Ladder(Kind kind = Kind::Acuity) : kind_(kind) {}

  int Length() const { return kind_ == Kind::Acuity ? kAcuityLines : kDepthItems; }
  bool IsTicked(int target) const { return ticked_[target]; }
  bool IsJudged(int target) const { return judged_[target]; }

  // The one that Pass and Fail will judge; Length() when all were ticked to begin with.
  int NextTarget() const { return next_; }

  // The number of the highest ticked target, whatever gaps lie below it; 0 for none.
  int Score() const;

  // Ticks every target up to the score, and goes on after it; a score above the ladder ticks them all. A
  // fail just before the ladder was left still counts towards two in a row.
  void Resume(int score);

  // The last target ends the ladder, and so do two fails in a row, which are then forgotten. A patient who
  // fails the last acuity line may try it once more.
  Outcome Pass();
  Outcome Fail();

  // By hand, which judges nothing.
  void Tick(int target, bool ticked) { ticked_[target] = ticked; }

  // For a new start on the same targets: nothing is judged and no fail counts.
  void Forget() {
    judged_.reset();
    ForgetFails();
  }
  void ForgetFails() { failsInARow_ = 0; }

  // Unticks every target and judges them again from the first. A fail just before still counts towards two
  // in a row: clearing the slide is no pass.
  void Clear() {
    ticked_.reset();
    judged_.reset();
    next_ = 0;
  }

 private:
  void Judge(bool passed);

  Kind kind_;
  std::bitset<kAcuityLines> ticked_;
  std::bitset<kAcuityLines> judged_;
  int next_ = 0;
  int failsInARow_ = 0;
};

}  // namespace selvanix::mirelton
