#pragma once

#include <QString>

// What the program tells its operator about a test, while it runs and when it is over.
namespace selvanix::kx470 {

enum class Status { Idle, Connecting, Familiarization, RunningTest, RepeatingTest, Finished };

struct Indicators {
  Status status = Status::Idle;

  // For service engineers: which of the last reply's two lead bytes was odd. "A" the first, "B" the second,
  // "C" both, empty neither.
  QString debugLetter;

  bool operator==(const Indicators&) const = default;
};

enum class PauseReason { Requested, ThresholdNotFound, NoResponse, SwitchHeld, NoCorrelation };

enum class TestState {
  Success,
  CompleteWithErrors,
  Erratic,
  LevelsDoNotMatch,
  TooFewReversals,
  SwitchHeld,
  NoResponse,
  NoCorrelationLeft,
  NoCorrelationRight,
  NoReply,
};

struct TestOutcome {
  TestState state = TestState::Success;

  // The two thresholds at 1 kHz that did not correlate.
  int reference1k = 0;
  int repeat1k = 0;
};

QString StatusText(Status status);
QString PauseText(PauseReason reason);
QString OutcomeText(const TestOutcome& outcome, bool singleFrequencyRun);

}  // namespace selvanix::kx470
