/*
 * Runs whole Bekesy tests on a bench with a simulated listener and instrument, and checks the
 * audiogram, the ending and the runs the instrument was asked for. The settings given to Start()
 * choose repeats and the action on errors, while the listener's habit provokes the failures.
 * Audiograms list 500, 1000 and 4000 Hz, left ear before right. Pauses need their answer queued
 * with Expect() before the run reaches them.
 */
#include "dualKX470/kx470_bench.h"

namespace selvanix::kx470 {
namespace {

using Habit = Listener::Habit;
using testing::ElementsAre;

TEST(BekesyRun, RunsEachFrequencyFromJustBelowTheLastValley) {
  Bench bench;
  bench.listener.thresholds = FlatThresholds(50, 0);
  ThresholdAt(bench.listener.thresholds, false, 1000) = 70;
  bench.Start({"TEST=0"});
  bench.RunTest();

  EXPECT_EQ(bench.Audiogram(), "50 70 50 | 0 0 0");
  EXPECT_EQ(bench.Ending(), kSuccess);
  // Each start depends on the run before in the same ear: after 50 dB the next starts at 42, after
  // 70 dB at 62, both 8 below. The right ear begins again at 27 and stays there, although its
  // thresholds are 0.
  EXPECT_THAT(bench.audiometer.BekesyRuns(),
              ElementsAre(Tone{false, 500, 27}, Tone{false, 1000, 42}, Tone{false, 4000, 62},
                          Tone{true, 500, 27}, Tone{true, 1000, 27}, Tone{true, 4000, 27}));
  EXPECT_TRUE(bench.audiometer.Received().contains(QByteArray::fromHex("ff001e 18 8f 02 20")));
  EXPECT_TRUE(bench.LastSent("ff0010 04"));
}

TEST(BekesyRun, RepeatsAFailedRunAndThenFollowsTheErrorAction) {
  struct Case {
    Habit habit;
    const char* action;
    const char* pauseTitle;
    const char* ending;
    const char* audiogram;
    std::size_t runs;
  };
  // With one repeat, an erratic 1000 Hz makes four runs: 500, 1000 twice, 4000. Action=1 stops
  // after the second failure, so 4000 Hz is never run. A deaf listener's 1000 Hz is not repeated,
  // which leaves three.
  const Case cases[] = {
      {Habit::Erratic, "Action=0", "", kWithErrors, "20 - 20 | - - -", 4},
      {Habit::Erratic, "Action=1", "", "Response erratic!", "20 - - | - - -", 3},
      {Habit::Erratic, "Action=2", "Threshold not found", kWithErrors, "20 - 20 | - - -", 4},
      {Habit::HoldingSwitch, "Action=1", "", "Response erratic! Too few reversals", "20 - - | - - -", 3},
      {Habit::Deaf, "Action=0", "", kWithErrors, "20 - 20 | - - -", 3},
      {Habit::Deaf, "Action=2", "No patient response", kWithErrors, "20 - 20 | - - -", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ending);
    Bench bench;
    bench.dialogs.ears = Ears::LeftOnly;
    bench.listener.habit = c.habit;
    bench.listener.habitOnlyAtHertz = 1000;
    if (*c.pauseTitle) bench.prompts.Expect(kPauseQuestion, Answer::Ignore);
    bench.Start({"TEST=0", "Repeat=1", c.action});
    bench.RunTest();
    EXPECT_EQ(bench.Ending(), c.ending);
    EXPECT_EQ(bench.prompts.LastMessage().title, c.pauseTitle);
    EXPECT_EQ(bench.Audiogram(), c.audiogram);
    EXPECT_EQ(bench.audiometer.BekesyRuns().size(), c.runs);
  }
}

TEST(BekesyRun, ARetestGetsOneRunAndOwnsUpToFailing) {
  Bench bench;
  bench.dialogs.ears = Ears::LeftOnly;
  bench.Start({"TEST=0", "Repeat=3"});
  bench.RunTest();

  bench.audiometer.PressPause();
  bench.prompts.Expect(kPauseQuestion, Answer::Retry);
  bench.Retest({Ear::Right, Frequency::Hz500});
  EXPECT_TRUE(bench.audiometer.Received().contains(QByteArray::fromHex("ff001d 1e")));
  EXPECT_EQ(bench.Ending(), "Single test completed sucessfully");

  bench.listener.habit = Habit::Erratic;
  bench.Retest({Ear::Left, Frequency::Hz4000});
  EXPECT_EQ(bench.Ending(), "Single test complete with errors");
  EXPECT_EQ(bench.Audiogram(), "20 20 - | 20 - -");
  // Three runs for the left ear, two for the right ear's retest, which was paused and retried, and
  // one for the erratic retest, in spite of Repeat=3. That last one also cleared the 20 dB
  // measured before.
  EXPECT_EQ(bench.audiometer.BekesyRuns().size(), 6u);
}

// The instrument answers the first request for a trace, and no other.
void RunWithOneReply(Bench& bench, const QByteArray& reply) {
  bench.Start({"TEST=0"});
  bench.Tests().StartTest();
  bench.TickUntil([&] { return bench.Tests().IsRunning(); });
  // Switched off before the request goes out, so that the reply sent by hand is the only one.
  bench.audiometer.switchedOn = false;
  bench.TickUntil([&] { return bench.LastSent("ff0023"); });
  bench.audiometer.Send(reply);
  bench.Finish();
}

TEST(BekesyRun, EndsWhenAnAnnouncedTraceDoesNotComeWhole) {
  Bench bench;
  // The second byte is 2, but only one byte follows it.
  RunWithOneReply(bench, QByteArray::fromHex("00 02 12"));
  EXPECT_EQ(bench.Ending(), "No reply from Instrument!");
  EXPECT_TRUE(bench.LastSent("ff0010"));
}

TEST(BekesyRun, SurvivesAnOverlongTraceAndEndsWhenTheInstrumentFallsSilent) {
  Bench bench;
  // 63 pairs and one more byte make 127, which is the 7f in the second byte. The first frequency
  // still gets its threshold; the test ends at the next, where nothing answers.
  RunWithOneReply(bench, QByteArray::fromHex("00 7f") + QByteArray::fromHex("1216").repeated(63) + '\x80');
  EXPECT_EQ(bench.Audiogram(), "40 - - | - - -");
  EXPECT_EQ(bench.Ending(), "No reply from Instrument!");
}

}  // namespace
}  // namespace selvanix::kx470
