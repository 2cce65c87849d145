/*
 * Moves through the steps, and through the eyes of an acuity step, and writes each answer to the
 * editor's results. Ladder answers pass through Climb, the others through Record. A move to
 * another slide goes through GoTo and ends in Resume, which rebuilds the ladder from the stored
 * score and emits Changed for the panels.
 */
#include "mirelton/vision/test_run.h"

namespace selvanix::mirelton {
namespace {

Eye Shifted(Eye eye, int by) { return static_cast<Eye>(static_cast<int>(eye) + by); }

}  // namespace

TestRun::TestRun(VisionEditor& editor) : editor_(editor) {
  connect(&editor_, &RecordEditor::EntryChanged, this, &TestRun::Resume);
  // Edit stays on the step that the user was looking at.
  connect(&editor_, &RecordEditor::ModeChanged, this, [this] {
    if (editor_.Mode() != EditMode::Edit) Restart();
  });
}

void TestRun::Previous() {
  if (Step().kind == StepKind::Acuity && currentEye_ != kEyes.front()) {
    GoTo(testFrame_, Shifted(currentEye_, -1));
  } else if (HasPrevious()) {
    GoTo(testFrame_ - 1, kEyes.back());
  }
}

void TestRun::Next() {
  if (Step().kind == StepKind::Acuity && currentEye_ != kEyes.back()) {
    GoTo(testFrame_, Shifted(currentEye_, +1));
  } else if (HasNext()) {
    GoTo(testFrame_ + 1, kEyes.front());
  } else {
    Resume();
  }
}

void TestRun::Restart() {
  // The acuity ladders need no such replacement: GoTo makes them forget, because step 1 is an
  // acuity step.
  depth_ = Ladder(Ladder::Kind::Depth);
  GoTo(0, kEyes.front());
}

void TestRun::Resume() {
  if (Step().HasLadder()) LadderHere().Resume(ScoreHere());
  emit Changed();
}

void TestRun::Pass() { Climb(&Ladder::Pass); }

void TestRun::Fail() { Climb(&Ladder::Fail); }

void TestRun::Clear() {
  Climb([](Ladder& ladder) {
    ladder.Clear();
    return Ladder::Outcome::GoesOn;
  });
}

void TestRun::Tick(int target, bool ticked) {
  Climb([=](Ladder& ladder) {
    ladder.Tick(target, ticked);
    return Ladder::Outcome::GoesOn;
  });
}

void TestRun::Record(const std::function<void(VisionResults&)>& change) {
  if (editor_.IsEditing()) change(editor_.Results());
  // Emitted even when nothing was stored, so that the inputs show the stored answer again.
  emit Changed();
}

void TestRun::GoTo(int testFrame, Eye eye) {
  const bool isNextEye = testFrame == testFrame_ && eye != currentEye_;
  testFrame_ = testFrame;
  currentEye_ = eye;
  // The three distances share their ladders, so each starts with nothing judged. An eye counts its fails
  // afresh when its slide follows another's, but not when the step is come back to.
  if (HasNext() && kSteps.at(testFrame_ + 1).kind == StepKind::Acuity) {
    for (Ladder& ladder : acuity_) ladder.Forget();
  } else if (isNextEye) {
    LadderHere().ForgetFails();
  }
  Resume();
}

void TestRun::Climb(const std::function<Ladder::Outcome(Ladder&)>& move) {
  if (editor_.IsEditing() && Step().HasLadder()) {
    const Ladder::Outcome outcome = move(LadderHere());
    // The score must be stored before Next, after which ScoreHere may mean another slide's score.
    // Next emits Changed itself.
    ScoreHere() = LadderHere().Score();
    if (outcome == Ladder::Outcome::Ends) return Next();
  }
  emit Changed();
}

Ladder& TestRun::LadderHere() { return Step().kind == StepKind::Depth ? depth_ : acuity_[currentEye_]; }

int& TestRun::ScoreHere() {
  VisionResults& results = editor_.Results();
  return Step().kind == StepKind::Depth ? results.depth : results.at[Step().distance].acuity[currentEye_];
}

}  // namespace selvanix::mirelton
