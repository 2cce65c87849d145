/*
 * Drives a test as a state machine that Tick() moves by one step at most. Each round presents a
 * tone, counts down its ticks, asks for the patient's response and hands it to the threshold
 * search, whose verdict leads to the next tone, the next stage or an end. The trace, the tone and
 * the stored threshold all belong to the stage that stage_ selects, so it must move before a new
 * search begins. An ear's opening 1 kHz level is carried along for the check at its end. Errors
 * are parked and handled on the following tick.
 */
#include "dualKX470/computer_run.h"

#include <algorithm>
#include <cstdlib>

#include <QRandomGenerator>

namespace selvanix::kx470 {
namespace {

using namespace progress;

constexpr int kToneTicks = kToneDuration / kTick;
constexpr int kTicksLeftAtRequest = 2;
constexpr int kMostReplyTicks = 100;
constexpr int kShortestRandomWait = 20;
constexpr int kLongestRandomWait = 30;

constexpr qsizetype kReplySize = 3;
constexpr qsizetype kMostBytesShown = 128;
constexpr int kPauseRequestBit = 0x80;
constexpr int kReleasedBit = 0x40;  // without it the patient is still pressing

constexpr int kCorrelationLimit = 10;  // dB

// A first byte other than 0 adds 1 and a second byte other than 1 adds 2, so bytes 0 and 1 give no
// letter, and 5 and 0 give "C".
QString DebugLetter(const QByteArray& reply) {
  constexpr std::array kLetters{"", "A", "B", "C"};
  return kLetters[(reply[0] != 0 ? 1 : 0) + (reply[1] != 1 ? 2 : 0)];
}

// The right ear opens in the fine phase here, as it does in Advance() when it follows the left.
SearchPhase OpeningPhase(const TestRules& rules, Ears ears) {
  if (!rules.familiarize) return SearchPhase::Threshold;
  return ears == Ears::RightOnly ? SearchPhase::FineFamiliarization : SearchPhase::CoarseFamiliarization;
}

std::optional<PauseReason> PauseReasonFor(TestState error) {
  switch (error) {
    case TestState::NoResponse:
      return PauseReason::NoResponse;
    case TestState::SwitchHeld:
      return PauseReason::SwitchHeld;
    case TestState::NoCorrelationLeft:
      return PauseReason::NoCorrelation;
    default:
      return std::nullopt;
  }
}

}  // namespace

ComputerRun::ComputerRun(const TestBench& bench, const TestRules& rules, Ears ears)
    : bench_(bench),
      rules_(rules),
      stages_(TestOrder(rules, ears)),
      search_(rules, OpeningPhase(rules, ears), kOpeningTone) {}

// The Ordinary role keeps a retest at 1 kHz from being taken or checked as a reference. The single
// stage is also the last, so its threshold completes the run.
ComputerRun::ComputerRun(const TestBench& bench, const TestRules& rules, Channel channel)
    : bench_(bench),
      rules_(rules),
      stages_{{channel, Role::Ordinary}},
      search_(rules, SearchPhase::Threshold, kOpeningTone) {
  bench_.indicators.status = Status::RunningTest;
  PresentTone();
}

std::vector<ComputerRun::Stage> ComputerRun::TestOrder(const TestRules& rules, Ears ears) {
  std::vector<Frequency> order = rules.frequencyMask.Selected();
  // The mask always holds 1 kHz, so the search for it can't miss. 500, 1K, 2K and 4K become 1K,
  // 2K, 4K and 500.
  std::ranges::rotate(order, std::ranges::find(order, Frequency::Hz1000));

  std::vector<Stage> stages;
  for (const Ear ear : EarsOf(ears)) {
    for (const Frequency frequency : order) {
      stages.push_back({{ear, frequency}, frequency == Frequency::Hz1000 ? Role::OpensEar : Role::Ordinary});
    }
    if (!rules.omitRepeatFrequency) stages.push_back({{ear, Frequency::Hz1000}, Role::ChecksEar});
  }
  return stages;
}

Progress ComputerRun::Tick() {
  switch (step_) {
    case Step::Begin:
      bench_.indicators.status = Status::Familiarization;
      PresentTone();
      break;
    case Step::ToneGap:
      // The request goes out with two ticks still on the count, not after it has run down.
      if (--toneGapTicks_ <= kTicksLeftAtRequest) RequestResponse();
      break;
    case Step::Reply:
      return AwaitReply();
    case Step::RandomWait:
      if (--toneGapTicks_ < 1) return TakeResponse();
      break;
    case Step::Evaluate:
      return EvaluateResponse();
    case Step::Error:
      return HandleError();
  }
  return Running{};
}

// Starts the current stage again in the phase it had reached, so a finished familiarization isn't
// repeated. The purge drops a reply that came in too late.
void ComputerRun::Retry() {
  error_ = {};
  bench_.audiometer.Purge();
  BeginSearch(search_.Phase(), kOpeningTone);
}

// After a very loud tone the next search is based on kRelievedTone, while a 1 kHz reference still
// gets the true level.
Progress ComputerRun::Ignore() {
  const int level = search_.Level();
  return LeaveFrequency(Leave::Continue, level, level > kVeryLoudTone ? kRelievedTone : level);
}

void ComputerRun::BeginSearch(SearchPhase phase, int level) {
  search_ = ThresholdSearch(rules_, phase, level);
  Trace() = {};
  PresentTone();
}

void ComputerRun::PresentTone() {
  bench_.audiometer.PresentTone(CurrentStage().channel, search_.Level());
  toneGapTicks_ = kToneTicks;
  step_ = Step::ToneGap;
}

void ComputerRun::RequestResponse() {
  // Bytes left from an earlier exchange would be read as this reply, or counted as excess.
  bench_.audiometer.Purge();
  bench_.audiometer.RequestResponse();
  replyWaitTicks_ = 0;
  step_ = Step::Reply;
}

Progress ComputerRun::AwaitReply() {
  const std::optional<QByteArray> reply = bench_.audiometer.ReadIfWaiting(kReplySize);
  // The 101st empty poll gives up.
  if (!reply) return ++replyWaitTicks_ > kMostReplyTicks ? Progress(NoReply{}) : Running{};
  // A reply has exactly three bytes. With more, none of them is used, and the start of the whole
  // lot is reported.
  const QByteArray excess = bench_.audiometer.ReadWaiting();
  if (!excess.isEmpty()) return CommsError{(*reply + excess).left(kMostBytesShown)};

  bench_.indicators.debugLetter = DebugLetter(*reply);
  const int responseByte = ByteAt(*reply, 2);
  // Checked before the level joins the trace, so a tone answered by a pause request leaves no
  // entry there.
  if (responseByte & kPauseRequestBit) return Paused{PauseReason::Requested};

  if (search_.Phase() == SearchPhase::Threshold) {
    Trace().Append(LevelCode(search_.Level()));
    // During a repeat the RepeatingTest status set in Follow() has to stay.
    if (!search_.HasRepeated()) bench_.indicators.status = Status::RunningTest;
  }
  return NextPresentationLevel(responseByte);
}

// Zero is a miss. A press that was already released counts at once. With any other value the
// switch is still down, and the response is taken only after a wait of 20 to 30 ticks.
Progress ComputerRun::NextPresentationLevel(int responseByte) {
  if (responseByte == 0) return Follow(search_.Miss());
  if (responseByte & kReleasedBit) return TakeResponse();

  // A wait that differs each time gives the patient no rhythm to answer to.
  toneGapTicks_ = QRandomGenerator::global()->bounded(kShortestRandomWait, kLongestRandomWait + 1);
  step_ = Step::RandomWait;
  return Running{};
}

// A threshold response is evaluated on the next tick, while familiarization goes on at once.
Progress ComputerRun::TakeResponse() {
  if (search_.Phase() != SearchPhase::Threshold) return Follow(search_.Response());
  step_ = Step::Evaluate;
  return Running{};
}

Progress ComputerRun::EvaluateResponse() {
  // Response() may move the level, so the loudness of the tone just heard is read first.
  const bool wasVeryLoud = search_.Level() > kVeryLoudTone;
  const Verdict verdict = search_.Response();
  if (verdict == Verdict::Repeating && wasVeryLoud) bench_.audiometer.ReleaseRangeSwitch();
  return Follow(verdict);
}

Progress ComputerRun::Follow(Verdict verdict) {
  switch (verdict) {
    case Verdict::Repeating:
      // The trace is to hold the levels of the repeat alone.
      Trace() = {};
      bench_.indicators.status = Status::RepeatingTest;
      break;
    case Verdict::Searching:
      break;
    case Verdict::Found:
      return AcceptThreshold();
    case Verdict::NoResponse:
      return Fail({TestState::NoResponse});
    case Verdict::SwitchHeld:
      return Fail({TestState::SwitchHeld});
    case Verdict::Erratic:
      if (rules_.errorAction == ErrorAction::PauseTest) return Paused{PauseReason::ThresholdNotFound};
      if (rules_.errorAction == ErrorAction::StopTest) return Fail({TestState::LevelsDoNotMatch});
      return LeaveFrequency(Leave::Skip, search_.Level(), search_.Level());
  }
  PresentTone();
  return Running{};
}

// Stores the level before checking it, so an ear's repeat at 1 kHz replaces its first threshold
// even when the two disagree. With a reference of 30 dB, a repeat at 40 agrees and one at 45
// doesn't. Without a reference the check passes, so the reference is there whenever an error
// quotes it.
Progress ComputerRun::AcceptThreshold() {
  const auto [channel, role] = CurrentStage();
  const int level = search_.Level();
  bench_.readings.thresholds[channel] = level;
  Trace().ended = true;
  if (role == Role::OpensEar) reference1k_ = level;

  const bool correlates =
      role != Role::ChecksEar || !reference1k_ || std::abs(level - *reference1k_) <= kCorrelationLimit;
  if (!AtLastStage()) {
    return correlates ? Advance(level) : Fail({TestState::NoCorrelationLeft, *reference1k_, level});
  }

  // The left ear is checked only on the way to the right one.
  bench_.audiometer.SendEnd();
  // A disagreement is reported ahead of any frequencies that were skipped.
  if (!correlates && channel.ear == Ear::Right) {
    return Completed{{TestState::NoCorrelationRight, *reference1k_, level}};
  }
  return Completed{{frequenciesSkipped_ ? TestState::CompleteWithErrors : TestState::Success}};
}

// `level` is where the search is left, and the next frequency starts 10 dB below `lastLevel`. An ear's first
// 1 kHz that is left out in its threshold search still gives the repeat a level to agree with.
Progress ComputerRun::LeaveFrequency(Leave leave, int level, int lastLevel) {
  frequenciesSkipped_ = true;
  if (CurrentStage().role == Role::OpensEar && search_.Phase() == SearchPhase::Threshold)
    reference1k_ = level;
  if (!AtLastStage()) return Advance(lastLevel);
  bench_.audiometer.ReleaseRangeSwitch();
  // A frequency continued past reports the last error met, a skipped one CompleteWithErrors.
  if (leave == Leave::Continue) return Completed{error_, true};
  return Completed{.outcome = {TestState::CompleteWithErrors}, .skipped = true};
}

// The caller must have ruled out the last stage, as the index isn't checked here. A frequency left
// at 35 dB makes the next one start at 25. Only the second ear comes to an OpensEar stage this
// way, since the first gets its opening search from the constructor, and it must not be compared
// with the other ear's reference.
Progress ComputerRun::Advance(int lastLevel) {
  ++stage_;
  if (CurrentStage().role != Role::OpensEar) {
    BeginSearch(SearchPhase::Threshold, lastLevel - 10);
    return Running{};
  }
  reference1k_.reset();
  if (rules_.familiarize) {
    BeginSearch(SearchPhase::FineFamiliarization, kQuietestTone);
  } else {
    BeginSearch(SearchPhase::Threshold, kOpeningTone);
  }
  return Running{};
}

Progress ComputerRun::Fail(const TestOutcome& error) {
  error_ = error;
  step_ = Step::Error;
  return Running{};
}

Progress ComputerRun::HandleError() {
  const std::optional<PauseReason> reason = PauseReasonFor(error_.state);
  // LevelsDoNotMatch has no pause reason, but Follow() raises it only when the action is to stop.
  // SwitchHeld and NoCorrelationLeft end the test under SkipFrequency too.
  if (rules_.errorAction == ErrorAction::PauseTest && reason) return Paused{*reason};
  // An unheard frequency is left as if its search stood at the opening tone.
  if (rules_.errorAction == ErrorAction::SkipFrequency && error_.state == TestState::NoResponse) {
    return LeaveFrequency(Leave::Continue, kOpeningTone, kOpeningTone);
  }
  bench_.audiometer.SendEnd();
  return Stopped{error_};
}

}  // namespace selvanix::kx470
