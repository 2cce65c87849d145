/*
 * Looks up the operator's texts for a test's status, its pauses and its outcome in tables indexed
 * by the enum value. Each table must therefore list its texts in the order of the enumerators in
 * the header; a new enumerator needs its text at the same position and a larger table size.
 */
#include "dualKX470/test_state.h"

#include "platform/enum_array.h"

namespace selvanix::kx470 {

QString StatusText(Status status) {
  constexpr EnumArray<Status, const char*, 6> kTexts{
      {"Idle", "Connecting...", "Familiarization", "Running test", "Repeating test", "Finished "}};
  return kTexts[status];
}

QString PauseText(PauseReason reason) {
  constexpr EnumArray<PauseReason, const char*, 5> kTexts{{"Test Paused", "Threshold not found",
                                                           "No patient response", "Response switch held on!",
                                                           "No correlation on repeat!"}};
  return kTexts[reason];
}

// The kind of run shows only in the first two texts, and the levels only in the two about
// correlation: a reference of 30 and a repeat of 45 read "30dB v 45dB".
QString OutcomeText(const TestOutcome& outcome, bool singleFrequencyRun) {
  const QString test = singleFrequencyRun ? "Single test" : "Test sequence";
  const QString levels = QString("%1dB v %2dB").arg(outcome.reference1k).arg(outcome.repeat1k);
  const EnumArray<TestState, QString, 10> texts{{
      test + " completed sucessfully",
      test + " complete with errors",
      "Response erratic!",
      "Response erratic! levels do not match",
      "Response erratic! Too few reversals",
      "Bad response! Response switch held on",
      "No response!",
      "No correlation at 1KHz Left " + levels,
      "No correlation at 1KHz Right " + levels,
      "No reply from Instrument!",
  }};
  return texts[outcome.state];
}

}  // namespace selvanix::kx470
