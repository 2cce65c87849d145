#pragma once

#include <optional>
#include <vector>

#include "dualKX470/settings.h"
#include "dualKX470/test_run.h"
#include "dualKX470/threshold_search.h"

namespace selvanix::kx470 {

// The test in which the PC chooses every tone and asks the instrument whether the patient heard it. Each ear
// starts at 1 kHz, goes up, then takes the low frequencies, and ends with 1 kHz again as a check.
class ComputerRun final : public TestRun {
 public:
  ComputerRun(const TestBench& bench, const TestRules& rules, Ears ears);

  // A retest of one frequency. Its first tone sounds at once.
  ComputerRun(const TestBench& bench, const TestRules& rules, Channel channel);

  Progress Tick() override;
  void Retry() override;
  Progress Ignore() override;

 private:
  enum class Step { Begin, ToneGap, Reply, RandomWait, Evaluate, Error };
  enum class Role { OpensEar, Ordinary, ChecksEar };

  // A frequency whose responses stayed erratic is skipped; one that the operator ignores, or that went
  // unheard while the error action is to skip, is continued past.
  enum class Leave { Skip, Continue };

  struct Stage {
    Channel channel;
    Role role;
  };

  static std::vector<Stage> TestOrder(const TestRules& rules, Ears ears);

  const Stage& CurrentStage() const { return stages_[stage_]; }
  bool AtLastStage() const { return stage_ + 1 == stages_.size(); }
  LevelTrace& Trace() { return bench_.readings.traces[CurrentStage().channel]; }

  void BeginSearch(SearchPhase phase, int level);
  void PresentTone();
  void RequestResponse();
  Progress AwaitReply();
  Progress NextPresentationLevel(int responseByte);
  Progress TakeResponse();
  Progress EvaluateResponse();
  Progress Follow(Verdict verdict);
  Progress AcceptThreshold();
  Progress LeaveFrequency(Leave leave, int level, int lastLevel);
  Progress Advance(int lastLevel);
  Progress Fail(const TestOutcome& error);
  Progress HandleError();

  TestBench bench_;
  TestRules rules_;
  std::vector<Stage> stages_;
  std::size_t stage_ = 0;
  ThresholdSearch search_;
  Step step_ = Step::Begin;
  int toneGapTicks_ = 0;
  int replyWaitTicks_ = 0;
  std::optional<int> reference1k_;  // nothing when the ear's familiarization was left out
  bool frequenciesSkipped_ = false;
  TestOutcome error_;  // the last error met since the start or the last retry
};

}  // namespace selvanix::kx470
