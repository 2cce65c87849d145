#pragma once

#include <variant>

#include <QByteArray>

#include "dualKX470/audiometer.h"
#include "dualKX470/test_record.h"
#include "dualKX470/test_state.h"

namespace selvanix::kx470 {

// Where a test stands after a step. It is over after all but the first two.
namespace progress {

struct Running {};

// The operator must choose between Retry(), Ignore() and ending the test.
struct Paused {
  PauseReason reason;
};

// The test has been through all its frequencies, and its readings are to be saved.
struct Completed {
  TestOutcome outcome;

  // The last frequency was gone past without its threshold, as the operator's Ignore does. `outcome` is then
  // how the test stood: the last error that it met since it started or was last retried.
  bool continued = false;

  // The last frequency was skipped for its erratic responses. That ending, unlike the others, does not make
  // the readings a result for Mirelton.
  bool skipped = false;
};

// An error has stopped the test, and nothing is to be saved.
struct Stopped {
  TestOutcome outcome;
};

struct NoReply {};

struct CommsError {
  QByteArray reply;
};

struct Uploaded {};
struct UploadFailed {};

}  // namespace progress

using Progress =
    std::variant<progress::Running, progress::Paused, progress::Completed, progress::Stopped,
                 progress::NoReply, progress::CommsError, progress::Uploaded, progress::UploadFailed>;

// What a test works with. It outlives the test.
struct TestBench {
  Audiometer& audiometer;
  Readings& readings;
  Indicators& indicators;
};

// A test under way: a state machine that talks to the instrument and fills in the readings.
class TestRun {
 public:
  virtual ~TestRun() = default;

  [[nodiscard]] virtual Progress Tick() = 0;

  // No tick comes between Pause() and one of the two ways to go on.
  virtual void Pause() {}

  // Starts the frequency in hand again.
  virtual void Retry() = 0;

  // Leaves that frequency out.
  [[nodiscard]] virtual Progress Ignore() = 0;
};

}  // namespace selvanix::kx470
