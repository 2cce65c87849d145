/*
 * Runs the computer-controlled threshold search against a simulated listener and instrument, and
 * checks the tones played, the frames sent, the results and what is stored. A test usually sets
 * thresholds and habits on the bench, starts it with settings and then either runs to the end or
 * ticks to a chosen moment to change something. The simulated clock moves with the ticks, so
 * timing can be compared exactly. Answers to message boxes must be queued before the box appears.
 */
#include "dualKX470/kx470_bench.h"

namespace selvanix::kx470 {
namespace {

using Habit = Listener::Habit;
using testing::ElementsAre;

// The frequencies in the order of their searches, the right ear's as negative numbers.
std::vector<int> Order(const std::vector<Tone>& tones) {
  std::vector<int> order;
  for (const Tone& tone : tones) order.push_back(tone.rightEar ? -tone.hertz : tone.hertz);
  // Only neighbours are merged, so a later return to a frequency stays visible: 1000, 1000, 4000,
  // 1000 becomes 1000, 4000, 1000. A repeat directly after the first search would not show.
  order.erase(std::unique(order.begin(), order.end()), order.end());
  return order;
}

// Holds for every tone of the run, the searches' opening and repeated ones included: -10 to 95 dB,
// both ends allowed, and the extended range never left on.
void ExpectSafeTones(const Bench& bench) {
  for (const Tone& tone : bench.audiometer.Tones())
    EXPECT_TRUE(tone.level >= -10 && tone.level <= 95) << tone.level;
  EXPECT_FALSE(bench.audiometer.IsRangeExtended());
}

TEST(ComputerRun, FindsASteadyListenersThresholdsUnderEveryRule) {
  for (const QString rules : {"HWFREQ=511", "HWFREQ=2559", "HWFREQ=16895"}) {
    for (int offset = 0; offset < 19; ++offset) {
      Bench bench;
      for (int i = 0; i < 11; ++i) {
        // Thresholds run from 0 to 90 dB in steps of 5. Offset 3 at index 2 gives (3 + 14) % 19 *
        // 5 = 85 on the left and (3 + 6) % 19 * 5 = 45 on the right. Over the 19 offsets each
        // index meets each of the 19 levels once, and neighbouring frequencies differ widely.
        bench.listener.thresholds.left[i] = (offset + 7 * i) % 19 * 5;
        bench.listener.thresholds.right[i] = (offset + 3 * i) % 19 * 5;
      }
      // Taken modulo 3 here and modulo 2 for the familiarization, so that the two options meet in
      // all four combinations.
      bench.audiometer.reportsSwitchStillPressed = offset % 3 == 0;
      bench.Start({rules, "Familiarize=" + QString::number(offset % 2)});
      bench.RunTest();
      EXPECT_EQ(bench.Measured(), FromRecordThresholds(bench.listener.thresholds))
          << qPrintable(rules) << offset;
      EXPECT_EQ(bench.Ending(), kSuccess);
      ExpectSafeTones(bench);
    }
  }
}

TEST(ComputerRun, TakesTheFrequenciesInOrder) {
  // An ear starts at 1000 Hz, goes up, then takes the lower frequencies from the lowest, and
  // returns to 1000 Hz at the end; the left ear is finished before the right begins. 16454 is 70 +
  // 16384, and its order differs from that of 70 only in lacking the return to 1000 Hz. With 16384
  // alone 1000 Hz is still searched.
  const std::tuple<const char*, Ears, std::vector<int>> cases[] = {
      {"HWFREQ=327", Ears::Both, {1000, 4000, 8000, 250, 500, 1000, -1000, -4000, -8000, -250, -500, -1000}},
      {"HWFREQ=16454", Ears::Both, {1000, 4000, 500, -1000, -4000, -500}},
      {"HWFREQ=70", Ears::LeftOnly, {1000, 4000, 500, 1000}},
      {"HWFREQ=70", Ears::RightOnly, {-1000, -4000, -500, -1000}},
      {"HWFREQ=16384", Ears::Both, {1000, -1000}},
  };
  for (const auto& [frequencies, ears, order] : cases) {
    Bench bench;
    bench.dialogs.ears = ears;
    bench.Start({frequencies});
    bench.RunTest();
    EXPECT_EQ(Order(bench.audiometer.Tones()), order);
  }
}

TEST(ComputerRun, KeepsTheInstrumentsBytesAndPace) {
  Bench bench;
  bench.listener.thresholds = FlatThresholds(85, 85);
  bench.dialogs.ears = Ears::RightOnly;
  bench.Start({"HWFREQ=16388", "Familiarize=0"});
  bench.Tests().StartTest();
  bench.TickUntil([&] { return bench.LastSent("ff001e 19 04 94 59"); });
  // Taken at the tick on which the tone's frame was the last sent, so the difference below is
  // exactly the time until the next awaited frame.
  const Milliseconds toneSent = bench.clock.Elapsed();
  bench.TickUntil([&] { return bench.LastSent("ff0028"); });
  EXPECT_EQ(bench.clock.Elapsed() - toneSent, Milliseconds(1300));

  for (const char* frame :
       {"ff001e 19 04 a4 59", "ff001e 19 04 15 a6 59", "ff001e 19 04 15 a2 59", "ff0010 15"}) {
    // Each wait goes on from where the one before stopped, so the frames must come in this order,
    // though others may lie between them.
    bench.TickUntil([&] { return bench.LastSent(frame); });
  }
  EXPECT_EQ(bench.Audiogram(), "- | 85");
}

TEST(ComputerRun, FollowsTheErrorActionForEachHabit) {
  struct Case {
    Habit habit;
    // Empty when the habit applies at every frequency.
    std::optional<int> hertz;
    const char* action;
    const char* pauseTitle;  // answered with Ignore, once for each ear
    const char* ending;
    const char* audiogram;
    int savedLines;
  };
  // The search order is 1000, 4000, 500 Hz, so a test stopped at the left ear's 4000 Hz has just
  // the middle value, and nothing is saved. With Action=0 or an ignored pause the failing
  // frequency is left out and the other ear still follows. A switch held throughout ends the test
  // even under Action=0; held at 1000 Hz only and ignored, it leaves -10 there.
  const Case cases[] = {
      {Habit::Deaf, 4000, "Action=0", "", kWithErrors, "20 20 - | 20 20 -", 1},
      {Habit::Deaf, {}, "Action=0", "", kWithErrors, "- - - | - - -", 1},
      {Habit::Deaf, 4000, "Action=1", "", "No response!", "- 20 - | - - -", 0},
      {Habit::Deaf, 4000, "Action=2", "No patient response", kWithErrors, "20 20 - | 20 20 -", 1},
      {Habit::Erratic, 4000, "Action=0", "", kWithErrors, "20 20 - | 20 20 -", 1},
      {Habit::Erratic, 4000, "Action=1", "", "Response erratic! levels do not match", "- 20 - | - - -", 0},
      {Habit::Erratic, 500, "Action=2", "Threshold not found", kWithErrors, "- 20 20 | - 20 20", 1},
      {Habit::HoldingSwitch, {}, "Action=0", "", "Bad response! Response switch held on", "- - - | - - -", 0},
      {Habit::HoldingSwitch, 1000, "Action=2", "Response switch held on!", kWithErrors,
       "20 -10 20 | 20 -10 20", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.audiogram);
    Bench bench;
    bench.listener.habit = c.habit;
    bench.listener.habitOnlyAtHertz = c.hertz;
    // The habit meets both ears, so two answers are needed; cases without a title expect no box.
    for (int ear = 0; *c.pauseTitle && ear < 2; ++ear) bench.prompts.Expect(kPauseQuestion, Answer::Ignore);
    bench.Start({c.action});
    bench.RunTest();
    // Also proves that exactly one ending was shown.
    EXPECT_THAT(bench.dialogs.endings, ElementsAre(c.ending));
    EXPECT_EQ(bench.prompts.LastMessage().title, c.pauseTitle);
    EXPECT_EQ(bench.Audiogram(), c.audiogram);
    EXPECT_EQ(bench.StoreLines().size(), c.savedLines);
    ExpectSafeTones(bench);
  }
}

TEST(ComputerRun, ARepeatAfterVeryLoudTonesStartsQuietly) {
  Bench bench;
  ThresholdAt(bench.listener.thresholds, false, 4000) = 70;
  bench.listener.habit = Habit::Erratic;
  bench.listener.habitOnlyAtHertz = 4000;
  bench.Start({"Repeat=1"});
  bench.Tests().StartTest();
  // Stops as the repeat begins, when the last frame sent is the one that opens it.
  bench.TickUntil([&] { return bench.program->State().indicators.status == Status::RepeatingTest; });
  EXPECT_TRUE(bench.LastSent("ff001e 15  ff001e 18 08 94 59"));

  // The one repeat allowed now meets a steady listener, so it finds the 70 dB and the test ends
  // without error.
  bench.listener.habit = Habit::Steady;
  bench.Finish();
  EXPECT_EQ(bench.Audiogram(), "20 20 70 | 20 20 20");
  EXPECT_EQ(bench.Ending(), kSuccess);
}

TEST(ComputerRun, ChecksThatEachEarRepeatsAt1kHz) {
  // The ear's first 1 kHz is already measured at 20 dB when its 4 kHz has a threshold, so the new
  // level affects only the repeat. The thresholds are put back afterwards because the same bench
  // runs the next test.
  const auto runWithShift = [](Bench& bench, Ear ear, int level) {
    bench.Tests().StartTest();
    bench.TickUntil([&] { return bench.Measured()[{ear, Frequency::Hz4000}].has_value(); });
    ThresholdAt(bench.listener.thresholds, ear == Ear::Right, 1000) = level;
    bench.Finish();
    bench.listener.thresholds = FlatThresholds(20, 20);
    return bench.Ending();
  };
  Bench bench;
  bench.Start();
  // The first search gave 20 dB. Repeats at 35 and 5 are 15 dB away and end the test; 30 is 10 dB
  // away and passes. A failure in the left ear saves nothing, one in the right saves a line, as
  // the left ear is complete by then.
  EXPECT_EQ(runWithShift(bench, Ear::Left, 35), "No correlation at 1KHz Left 20dB v 35dB");
  EXPECT_EQ(bench.StoreLines().size(), 0);
  EXPECT_EQ(runWithShift(bench, Ear::Right, 5), "No correlation at 1KHz Right 20dB v 5dB");
  EXPECT_EQ(bench.StoreLines().size(), 1);
  EXPECT_EQ(runWithShift(bench, Ear::Left, 30), kSuccess);

  ThresholdAt(bench.listener.thresholds, true, 4000) = 70;
  bench.Retest({Ear::Right, Frequency::Hz4000});
  EXPECT_EQ(bench.Ending(), "Single test completed sucessfully");
  // The left ear's 1 kHz shows 30, the repeat's value and not the first 20. The retest changed the
  // right ear's 4 kHz alone.
  EXPECT_EQ(bench.Audiogram(), "20 30 20 | 20 20 70");
}

// Where the search of an ear's first 1 kHz could not settle, the level that it had reached stands for it;
// where the tones went unheard, the opening tone does. The repeat is checked against that when it finds a
// threshold.
TEST(ComputerRun, ChecksTheRepeatAt1kHzAgainstTheLevelReachedWhenTheFirstWasLeftOut) {
  const std::tuple<Ear, Habit, const char*> cases[] = {
      {Ear::Left, Habit::Erratic, "No correlation at 1KHz Left 30dB v 60dB"},
      {Ear::Left, Habit::Deaf, "No correlation at 1KHz Left 40dB v 60dB"},
      {Ear::Right, Habit::Erratic, "No correlation at 1KHz Right 30dB v 60dB"},
  };
  for (const auto& [ear, habit, ending] : cases) {
    Bench bench;
    bench.Start({"Familiarize=0"});
    bench.Tests().StartTest();
    const bool rightEar = ear == Ear::Right;
    // Makes a condition for TickUntil(): true while the latest tone is in this ear at the given
    // frequency. The bench is held by reference, so the condition must not outlive it.
    const auto sounds = [&bench, rightEar](int hertz) {
      return [&bench, rightEar, hertz] {
        const std::vector<Tone>& tones = bench.audiometer.Tones();
        return !tones.empty() && tones.back().rightEar == rightEar && tones.back().hertz == hertz;
      };
    };
    bench.TickUntil(sounds(1000));
    // The habit lasts from the first 1 kHz tone until 4 kHz sounds, which shows that the first
    // search was given up. The repeat then meets a steady listener with a threshold of 60 dB,
    // which is 20 or 30 dB from the level that stands in for the first.
    bench.listener.habit = habit;
    bench.TickUntil(sounds(4000));
    bench.listener.habit = Habit::Steady;
    ThresholdAt(bench.listener.thresholds, rightEar, 1000) = 60;
    bench.Finish();
    EXPECT_EQ(bench.Ending(), ending);
    EXPECT_EQ(bench.StoreLines().size(), rightEar ? 1 : 0) << ending;
  }
}

TEST(ComputerRun, PausesForTheInstrumentAndForTheOperator) {
  Bench bench;
  bench.Start();
  bench.Tests().StartTest();
  bench.TickUntil([&] { return bench.audiometer.Tones().size() == 2; });

  // Ignoring the familiarization moves on as leaving out that ear's first 1 kHz does.
  bench.prompts.Expect(kPauseQuestion, Answer::Ignore);
  // Runs while the pause box is open: 50 ticks pass, and the instrument must not receive a single
  // byte in them.
  bench.busyPrompts.behindNextMessage = [&] {
    const QByteArray sent = bench.audiometer.Received();
    for (int i = 0; i < 50; ++i) bench.Tick();
    EXPECT_EQ(bench.audiometer.Received(), sent);
  };
  bench.Tests().Pause();
  EXPECT_EQ(bench.audiometer.Tones().back(), (Tone{false, 4000, -10}));

  bench.audiometer.PressPause();
  bench.prompts.Expect(kPauseQuestion, Answer::Retry);
  bench.TickUntil([&] { return bench.audiometer.Tones().size() == 4; });
  EXPECT_EQ(bench.prompts.LastMessage().title, "Test Paused");
  // The retry starts the search at 4000 Hz afresh: this fourth tone is at 40 dB, where the third,
  // before the pause, was at -10.
  EXPECT_EQ(bench.audiometer.Tones().back(), (Tone{false, 4000, 40}));

  bench.TickUntil([&] { return HasAnyThreshold(bench.Measured()); });
  bench.prompts.Expect(kPauseQuestion, Answer::Abort);
  bench.Tests().Pause();
  EXPECT_TRUE(bench.LastSent("ff0010"));
  // Aborting keeps what was measured, here the left ear's 4 kHz, and still saves a line.
  EXPECT_EQ(bench.Audiogram(), "- - 20 | - - -");
  EXPECT_EQ(bench.StoreLines().size(), 1);
}

// Going past the last frequency, by Ignore or for want of a response, ends a test with errors stand-alone. In
// database mode the test ends as it stood, and with the beep off only a retest says so.
TEST(ComputerRun, ATestContinuedPastItsLastFrequencyEndsAsItsModeAsks) {
  using enum Habit;
  struct Case {
    bool databaseMode;
    bool beepOff;
    bool singleFrequency;
    Habit habit;  // at 500 Hz, which ends each ear and is retested
    const char* ending;
    bool green;
  };
  const Case cases[] = {
      {false, false, false, Erratic, kWithErrors, false},
      {false, true, false, Deaf, kWithErrors, false},
      {false, false, true, Deaf, "Single test complete with errors", false},
      {false, true, true, Erratic, "Single test complete with errors", false},
      {true, false, false, Erratic, kSuccess, true},
      {true, false, false, Deaf, "No response!", false},
      {true, true, false, Erratic, nullptr, false},
      {true, true, false, Deaf, nullptr, false},
      {true, false, true, Deaf, "No response!", false},
      {true, true, true, Erratic, "Single test completed sucessfully", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.databaseMode << c.beepOff << c.singleFrequency << (c.habit == Deaf));
    Bench bench;
    bench.listener.habitOnlyAtHertz = 500;
    ThresholdAt(bench.listener.thresholds, false, 500) = 45;  // no chance agreement from the retest's 40 dB
    if (c.databaseMode) bench.prompts.Expect("Run Test?", Answer::Yes);
    const auto takeHabit = [&] {
      bench.listener.habit = c.habit;
      // The deaf cases run with Action=0 and do not pause. The erratic ones run with Action=2 and
      // pause once for each ear, or once for the retest of a single frequency.
      const int pauses = c.habit == Deaf ? 0 : c.singleFrequency ? 1 : 2;
      for (int i = 0; i < pauses; ++i) bench.prompts.Expect(kPauseQuestion, Answer::Ignore);
    };
    // A full test needs the habit before it starts, and in database mode Start() must find the
    // answers queued already. A retest needs a good test first, so there the habit is taken up
    // later.
    if (!c.singleFrequency) takeHabit();
    bench.Start({"HWFREQ=16390", c.habit == Deaf ? "Action=0" : "Action=2", c.beepOff ? "BEEP=1" : "BEEP=0"},
                c.databaseMode ? "T" : "");
    if (c.databaseMode) {
      bench.Finish();
    } else {
      bench.RunTest();
    }
    if (c.singleFrequency) {
      takeHabit();
      bench.Retest({Ear::Left, Frequency::Hz500});
    }

    // The full test that precedes a retest shows an ending of its own, which is skipped here.
    const QStringList shown = bench.dialogs.endings.mid(c.singleFrequency ? 1 : 0);
    EXPECT_EQ(shown, c.ending ? QStringList{c.ending} : QStringList{});
    if (c.ending) {
      EXPECT_EQ(bench.dialogs.greenEndings.back(), c.green);
    }
    EXPECT_EQ(bench.program->State().indicators.status, c.ending ? Status::Idle : Status::Finished);
    // 16390 selects 500 and 1000 Hz. A full test loses 500 Hz in both ears; the retest loses it
    // only in the left.
    EXPECT_EQ(bench.Audiogram(), c.singleFrequency ? "- 20 | 20 20" : "- 20 | - 20");
  }

  // A retry leaves behind the error that the frequency met before.
  Bench bench;
  bench.listener.habit = Deaf;
  bench.listener.habitOnlyAtHertz = 500;
  ThresholdAt(bench.listener.thresholds, false, 500) = 45;
  bench.prompts.Expect("Run Test?", Answer::Yes);
  // The left ear's 500 Hz pauses for want of a response and is retried, pauses again as erratic
  // and is ignored, and the right ear's is ignored too. The listener changes behind the first box.
  // The test then ends as the erratic case in the table does, not with "No response!".
  bench.prompts.Expect(kPauseQuestion, Answer::Retry);
  bench.prompts.Expect(kPauseQuestion, Answer::Ignore);
  bench.prompts.Expect(kPauseQuestion, Answer::Ignore);
  bench.Start({"HWFREQ=16390", "Action=2", "BEEP=0"}, "T");
  bench.busyPrompts.behindNextMessage = [&] { bench.listener.habit = Erratic; };
  bench.Finish();
  EXPECT_THAT(bench.dialogs.endings, ElementsAre(kSuccess));
  EXPECT_EQ(bench.prompts.LastMessage().title, "Threshold not found");
}

TEST(ComputerRun, ASilentOrGarbledInstrumentEndsTheTestAndKeepsWhatWasMeasured) {
  for (const bool garbled : {false, true}) {
    Bench bench;
    bench.Start();
    bench.Tests().StartTest();
    // Waits for a threshold, so that there is something to keep when the instrument fails.
    bench.TickUntil([&] { return HasAnyThreshold(bench.Measured()) && bench.LastSent("ff0028"); });
    if (garbled) {
      bench.audiometer.Send(QByteArray(500, 7));
      // The box shows 128 characters, 3 and 125, however many bytes came in. It takes the place of
      // an ending, which is why Ending() is empty below.
      bench.prompts.Expect("010" + QString(125, '7'));
    } else {
      bench.audiometer.switchedOn = false;
    }
    bench.Finish();
    EXPECT_EQ(bench.Ending(), garbled ? "" : "No reply from Instrument!");
    EXPECT_EQ(bench.StoreLines().size(), 1);
    EXPECT_EQ(bench.program->ConnectionText(), "Not connected");
  }
}

}  // namespace
}  // namespace selvanix::kx470
