/*
 * Runs a Békésy test as a state machine that Tick advances, one channel after another. For each
 * channel it starts a run, polls for the number of new trace bytes, reads them, and evaluates the
 * trace when the end bit arrives. A result is stored and the next channel follows; a failure leads
 * to a repeat or, past the limit, to GiveUp, where the rules choose between pausing, skipping and
 * stopping. Pause only sends a request, and the pause itself shows up in a later announcement.
 */
#include "dualKX470/bekesy_run.h"

#include "dualKX470/bekesy_evaluation.h"

namespace selvanix::kx470 {
namespace {

using namespace progress;

constexpr int kRestingTick = 5;  // every fifth tick leaves the instrument alone
constexpr int kMostReplyPolls = 200;
constexpr int kMostIdlePolls = 100;

constexpr qsizetype kAnnouncementSize = 2;
constexpr int kPauseRequestBit = 0x80;
constexpr int kEndOfRunBit = 0x80;
constexpr int kLevelCodeBits = 0x3F;

}  // namespace

BekesyRun::BekesyRun(const TestBench& bench, const TestRules& rules, Ears ears)
    : bench_(bench), rules_(rules) {
  // Ears form the outer loop, so the frequencies of one ear stay together. StartRun relies on this
  // to notice a change of ear.
  for (const Ear ear : EarsOf(ears)) {
    for (const Frequency frequency : rules.frequencyMask.Selected()) channels_.push_back({ear, frequency});
  }
}

BekesyRun::BekesyRun(const TestBench& bench, const TestRules& rules, Channel channel)
    : bench_(bench), rules_(rules), channels_{channel}, singleFrequencyRun_(true) {}

Progress BekesyRun::Tick() {
  if (++bekesyTick_ % kRestingTick == 0) return Running{};
  switch (step_) {
    case Step::NextFrequency:
      if (position_ < channels_.size()) return StartRun();
      bench_.audiometer.SendBekesyEnd();
      return Completed{{frequenciesSkipped_ ? TestState::CompleteWithErrors : TestState::Success}};
    case Step::Poll:
      Poll();
      break;
    case Step::Announcement:
      return AwaitAnnouncement();
    case Step::TraceBytes:
      return AwaitTraceBytes();
    case Step::Stop:
      bench_.audiometer.SendEnd();
      return Stopped{{error_}};
  }
  return Running{};
}

void BekesyRun::Pause() { bench_.audiometer.SendBekesyPause(); }

void BekesyRun::Retry() {
  // Drops bytes left from the interrupted exchange. The position stays, so the same channel starts
  // afresh.
  bench_.audiometer.Purge();
  step_ = Step::NextFrequency;
}

Progress BekesyRun::Ignore() {
  frequenciesSkipped_ = true;
  MoveOn();
  return Running{};
}

Progress BekesyRun::StartRun() {
  const Channel channel = channels_[position_];
  // The lowest valley of an earlier run guides the start only within the same ear. The first run
  // of an ear begins at the usual code.
  const bool opensEar = position_ == 0 || channels_[position_ - 1].ear != channel.ear;
  bench_.audiometer.SendBekesyStep(channel, BekesyStartCode(opensEar ? std::nullopt : bekesyFloor_));
  Trace() = {};
  bekesyIdleTicks_ = 0;
  bekesyTraceSeen_ = false;
  bench_.indicators.status = Status::RunningTest;
  step_ = Step::Poll;
  return Running{};
}

void BekesyRun::Poll() {
  // Bytes left from an earlier reply would otherwise be read as the announcement.
  bench_.audiometer.Purge();
  bench_.audiometer.RequestTrace();
  replyWaitTicks_ = 0;
  step_ = Step::Announcement;
}

Progress BekesyRun::AwaitAnnouncement() {
  const std::optional<QByteArray> announcement = bench_.audiometer.ReadIfWaiting(kAnnouncementSize);
  if (!announcement) return KeepWaiting();

  // The second byte is either a count or, with its high bit set, a pause request: 3 announces
  // three trace bytes, 0x80 a pause, and 0 that nothing is new.
  bekesyExpected_ = ByteAt(*announcement, 1);
  if (bekesyExpected_ & kPauseRequestBit) return Paused{PauseReason::Requested};
  if (bekesyExpected_ > 0) {
    bekesyIdleTicks_ = 0;
    step_ = Step::TraceBytes;
    // The trace bytes may have come along with the announcement, so they are tried in the same
    // tick.
    return AwaitTraceBytes();
  }
  if (++bekesyIdleTicks_ > kMostIdlePolls) return GiveUp(TestState::TooFewReversals, PauseReason::NoResponse);
  step_ = Step::Poll;
  return Running{};
}

Progress BekesyRun::AwaitTraceBytes() {
  std::optional<QByteArray> bytes = bench_.audiometer.ReadIfWaiting(bekesyExpected_);
  if (!bytes) return KeepWaiting();

  // The byte that ends a run is no turning point.
  LevelTrace& trace = Trace();
  // Only the last byte can carry the end bit. The bytes 0x0C, 0x10, 0x80 add the codes 12 and 16
  // and end the run.
  trace.ended = bytes->back() & kEndOfRunBit;
  if (trace.ended) bytes->chop(1);
  for (const char byte : *bytes) trace.Append(byte & kLevelCodeBits);
  if (trace.ended) return EvaluateRun();

  bekesyTraceSeen_ = true;
  step_ = Step::Poll;
  return Running{};
}

// The limit is for the whole reply: a trace that has lost a byte on its way is never completed.
Progress BekesyRun::KeepWaiting() {
  // Resting ticks are not counted, so 200 polls take about 250 ticks, or 25 s at 100 ms each.
  return ++replyWaitTicks_ > kMostReplyPolls ? Progress(NoReply{}) : Running{};
}

Progress BekesyRun::EvaluateRun() {
  const BekesyResult result = ComputeBekesyThreshold(Trace().codes);
  // A run with too few turns has no valley to offer, and the earlier one is kept.
  if (result.lowestValley) bekesyFloor_ = result.lowestValley;
  if (result.threshold) {
    bench_.readings.thresholds[channels_[position_]] = result.threshold;
    MoveOn();
    return Running{};
  }
  // With a limit of 2, the first two failures repeat the channel and the third gives up.
  if (++bekesyRepeats_ > rules_.repeatLimit) {
    return bekesyTraceSeen_ ? GiveUp(result.state, PauseReason::ThresholdNotFound)
                            : GiveUp(TestState::NoResponse, PauseReason::NoResponse);
  }
  Trace() = {};
  // A single-frequency run is not repeated: it is marked as skipped, and a following tick
  // completes it with errors.
  if (singleFrequencyRun_) return Ignore();
  step_ = Step::NextFrequency;
  return Running{};
}

Progress BekesyRun::GiveUp(TestState error, PauseReason reason) {
  // The step and position are left as they are; Retry or Ignore decides how the test goes on.
  if (rules_.errorAction == ErrorAction::PauseTest) return Paused{reason};
  if (rules_.errorAction == ErrorAction::SkipFrequency) return Ignore();
  error_ = error;
  step_ = Step::Stop;
  return Running{};
}

void BekesyRun::MoveOn() {
  ++position_;
  // The count of repeats belongs to one channel, so it starts again for the next.
  bekesyRepeats_ = 0;
  step_ = Step::NextFrequency;
}

}  // namespace selvanix::kx470
