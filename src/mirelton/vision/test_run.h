#pragma once

#include <functional>

#include <QObject>

#include "mirelton/vision/ladder.h"
#include "mirelton/vision/steps.h"
#include "mirelton/vision/vision_editor.h"

namespace selvanix::mirelton {

// The way through the twelve steps of the test that an editor holds. Every answer goes into the editor's
// results at once, so nothing waits to be captured when a step or the page is left. In browse mode the
// steps of the stored test can be paged through, and answers are ignored.
class TestRun final : public QObject {
  Q_OBJECT

 public:
  explicit TestRun(VisionEditor& editor);

  const VisionEditor& Editor() const { return editor_; }
  const VisionResults& Results() const { return editor_.Results(); }
  const ResultsAtDistance& ResultsHere() const { return Results().at[Step().distance]; }

  int TestFrame() const { return testFrame_; }
  const VisionTestStep& Step() const { return kSteps.at(testFrame_); }

  // An acuity step has a slide for each of these, in their order.
  Eye CurrentEye() const { return currentEye_; }

  // That of the slide on show, on an acuity step or the depth step.
  const Ladder& CurrentLadder() const {
    return Step().kind == StepKind::Depth ? depth_ : acuity_[currentEye_];
  }

  bool HasPrevious() const { return testFrame_ > 0; }
  bool HasNext() const { return testFrame_ + 1 < std::ssize(kSteps); }

  // Slide by slide. Next on the last step shows it again.
  void Previous();
  void Next();
  void Restart();

  // Takes the slide up afresh from the results, after its last ticked target.
  void Resume();

  // These act on the current ladder. When it ends, the next slide is shown.
  void Pass();
  void Fail();
  void Clear();
  void Tick(int target, bool ticked);

  // For the answers that follow no rule.
  void Record(const std::function<void(VisionResults&)>& change);

 signals:
  void Changed();

 private:
  void GoTo(int testFrame, Eye eye);
  void Climb(const std::function<Ladder::Outcome(Ladder&)>& move);
  Ladder& LadderHere();
  int& ScoreHere();

  VisionEditor& editor_;
  int testFrame_ = 0;
  Eye currentEye_ = Eye::Both;
  EnumArray<Eye, Ladder, kEyes.size()> acuity_;
  Ladder depth_{Ladder::Kind::Depth};
};

}  // namespace selvanix::mirelton
