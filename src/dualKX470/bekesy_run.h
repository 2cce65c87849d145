#pragma once

#include <optional>
#include <vector>

#include "dualKX470/settings.h"
#include "dualKX470/test_run.h"

namespace selvanix::kx470 {

// The test in which the instrument sweeps the level up and down while the patient holds and releases the
// switch. The PC starts each frequency, in ascending order, and collects and evaluates its turning points.
class BekesyRun final : public TestRun {
 public:
  BekesyRun(const TestBench& bench, const TestRules& rules, Ears ears);

  // A retest of one frequency. It gets a single run, however many repeats the rules allow.
  BekesyRun(const TestBench& bench, const TestRules& rules, Channel channel);

  Progress Tick() override;
  void Pause() override;
  void Retry() override;
  Progress Ignore() override;

 private:
  enum class Step { NextFrequency, Poll, Announcement, TraceBytes, Stop };

  LevelTrace& Trace() { return bench_.readings.traces[channels_[position_]]; }

  Progress StartRun();
  void Poll();
  Progress AwaitAnnouncement();
  Progress AwaitTraceBytes();
  Progress KeepWaiting();
  Progress EvaluateRun();
  Progress GiveUp(TestState error, PauseReason reason);
  void MoveOn();

  TestBench bench_;
  TestRules rules_;
  std::vector<Channel> channels_;
  bool singleFrequencyRun_ = false;
  std::size_t position_ = 0;
  Step step_ = Step::NextFrequency;
  int bekesyTick_ = 0;
  int replyWaitTicks_ = 0;
  int bekesyIdleTicks_ = 0;
  int bekesyExpected_ = 0;
  int bekesyRepeats_ = 0;
  bool bekesyTraceSeen_ = false;
  std::optional<int> bekesyFloor_;  // the lowest valley of the last trace that had enough turning points
  bool frequenciesSkipped_ = false;
  TestState error_ = TestState::Success;
};

}  // namespace selvanix::kx470
