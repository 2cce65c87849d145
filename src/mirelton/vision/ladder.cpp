/*
 * Keeps the place in a ladder, its ticks and its run of fails, and derives the score from the
 * ticks.
 */
#include "mirelton/vision/ladder.h"

#include <bit>

namespace selvanix::mirelton {

// The bit width is the highest set bit's index plus one: ticks on targets 0 and 4 give 5.
int Ladder::Score() const { return static_cast<int>(std::bit_width(ticked_.to_ulong())); }

void Ladder::Resume(int score) {
  next_ = CountShown(score, Length());
  // Fills gaps: a score of 3 ticks targets 0 to 2 and unticks the rest.
  for (int target = 0; target < Length(); ++target) ticked_[target] = target < next_;
}

Ladder::Outcome Ladder::Pass() {
  if (next_ == Length()) return Outcome::Ends;
  Judge(true);
  return ++next_ == Length() ? Outcome::Ends : Outcome::GoesOn;
}

Ladder::Outcome Ladder::Fail() {
  constexpr int kFailsToStop = 2;
  if (next_ == Length()) return Outcome::Ends;
  Judge(false);
  if (kind_ == Kind::Depth || next_ + 1 < Length()) ++next_;
  if (failsInARow_ < kFailsToStop && next_ < Length()) return Outcome::GoesOn;
  ForgetFails();
  return Outcome::Ends;
}

void Ladder::Judge(bool passed) {
  ticked_[next_] = passed;
  judged_[next_] = true;
  failsInARow_ = passed ? 0 : failsInARow_ + 1;
}

}  // namespace selvanix::mirelton
