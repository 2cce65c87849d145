/*
 * Checks the rules behind a KX470 test without any window: how the tone level follows the answers,
 * how a Bekesy trace becomes a threshold, when a test is complete, and how settings and store
 * lines are written. Most tests run a table of named cases through one function and print the case
 * name on failure. The settings tests work on files in a scratch folder.
 */
#include "dualKX470/bekesy_evaluation.h"
#include "dualKX470/settings.h"
#include "dualKX470/store_file.h"
#include "dualKX470/threshold_search.h"
#include "platform/text_files.h"
#include "support/testing.h"

namespace selvanix::kx470 {
namespace {

using enum SearchPhase;

TEST(ThresholdSearch, FollowsTheResponses) {
  struct Case {
    const char* name;
    TestRules rules;
    SearchPhase phase;
    int level;
    std::string answers;  // "y" for a response
    std::vector<int> tones;
    Verdict verdict;
  };
  const TestRules threeOfFive{.agreement = Agreement::ThreeOfFive};
  // A response lowers the tone by 10 and a miss raises it by 5, but in coarse familiarization a
  // miss adds 10 and a response jumps to -10. In "2 of 3" the answers at 40, 30, 20, 25 and 30
  // find the threshold at the second response to 30. Six differing responses after a miss are
  // erratic, while eight in an unbroken descent are not. In the last case the sixth response, at
  // -10, uses up the one repeat; the single later response at 40 suffices because it agrees with
  // the first one.
  const Case cases[] = {
      {"2 of 3", {}, Threshold, 40, "yynny", {40, 30, 20, 25, 30}, Verdict::Found},
      {"3 of 5", threeOfFive, Threshold, 40, "yynnynny", {40, 30, 20, 25, 30, 20, 25, 30}, Verdict::Found},
      {"familiarization",
       {},
       CoarseFamiliarization,
       40,
       "nnynnnyn",
       {40, 50, 60, -10, -5, 0, 5, -5},
       Verdict::Searching},
      {"held switch", {}, CoarseFamiliarization, 40, "yy", {40, -10}, Verdict::SwitchHeld},
      {"never below -10", {}, FineFamiliarization, -10, "nyyy", {-10, -5, -10, -10}, Verdict::Found},
      {"never above 95", {}, Threshold, 90, "nn", {90, 95}, Verdict::NoResponse},
      {"a long descent is not erratic",
       {},
       Threshold,
       70,
       "yyyyyyyy",
       {70, 60, 50, 40, 30, 20, 10, 0},
       Verdict::Searching},
      {"six that disagree", {}, Threshold, 55, "nyyyyyy", {55, 60, 50, 40, 30, 20, 10}, Verdict::Erratic},
      {"the first response outlives a repeat",
       {.repeatLimit = 1},
       Threshold,
       35,
       "nyyyyyynnnnnnnnnny",
       {35, 40, 30, 20, 10, 0, -10, -10, -5, 0, 5, 10, 15, 20, 25, 30, 35, 40},
       Verdict::Found},
  };
  for (const Case& c : cases) {
    ThresholdSearch search(c.rules, c.phase, c.level);
    std::vector<int> tones;
    Verdict verdict{};
    for (const char answer : c.answers) {
      // The level is read before the answer is given, because the answer moves it. Verdicts before
      // the last are overwritten and not checked.
      tones.push_back(search.Level());
      verdict = answer == 'y' ? search.Response() : search.Miss();
    }
    EXPECT_EQ(tones, c.tones) << c.name;
    EXPECT_EQ(verdict, c.verdict) << c.name;
  }
}

// The newest level is compared within a window of the last three or five. In 30, 35, 40, 30 the
// first 30 has left the window of three, so one match is missing; the six-level case likewise
// loses its first 30 and keeps two.
TEST(ThresholdSearch, AgreementLooksBackOnlySoFar) {
  EXPECT_TRUE(CheckRepeatAgreement(std::array{30, 35, 30}, Agreement::TwoOfThree));
  EXPECT_FALSE(CheckRepeatAgreement(std::array{30, 35, 40, 30}, Agreement::TwoOfThree));
  EXPECT_TRUE(CheckRepeatAgreement(std::array{30, 35, 30, 40, 30}, Agreement::ThreeOfFive));
  EXPECT_FALSE(CheckRepeatAgreement(std::array{30, 25, 35, 30, 40, 30}, Agreement::ThreeOfFive));
}

TEST(BekesyEvaluation, JudgesTheTurningPoints) {
  struct Case {
    const char* name;
    std::vector<int> codes;
    TestState state;
    std::optional<int> threshold;
    int nextStartCode;
  };
  // Six alternating codes are too few and seven are enough to be judged. Steps of a single code
  // make no turn, so "tremor" fails despite eight codes, and "no valley" fails because it falls by
  // just one each time. The next start lies one below the lowest valley: 20 gives 19 and 9 gives
  // 8, the opening 19 and 5 being no valleys. A valley of 0, or none, gives 15.
  const Case cases[] = {
      {"steady", {19, 29, 20, 30, 21, 29, 20, 30}, TestState::Success, 52, 19},
      {"five turns", {19, 29, 20, 30, 21, 29}, TestState::TooFewReversals, {}, 15},
      {"tremor", {20, 21, 20, 21, 20, 21, 20, 21}, TestState::TooFewReversals, {}, 15},
      {"spread", {5, 29, 9, 34, 9, 29, 9}, TestState::Erratic, {}, 8},
      {"no valley", {10, 12, 11, 13, 12, 14, 13, 15, 14, 16, 15, 17}, TestState::TooFewReversals, {}, 15},
      {"quiet, cut towards zero", {15, 0, 5, 0, 5, 0, 5}, TestState::Success, -3, 15},
      {"empty", {}, TestState::TooFewReversals, {}, 15},
  };
  for (const Case& c : cases) {
    const BekesyResult result = ComputeBekesyThreshold(c.codes);
    EXPECT_EQ(result.state, c.state) << c.name;
    EXPECT_EQ(result.threshold, c.threshold) << c.name;
    EXPECT_EQ(BekesyStartCode(result.lowestValley), c.nextStartCode) << c.name;
  }
}

// A Bekesy run can end above 120 dB, which is no threshold.
TEST(TestCompleteness, CountsLevelsFromMinus10To120AndCompletesOnlyTheSelectedFrequencies) {
  // Even an empty mask selects 1 kHz, so both ears need a level there.
  const FrequencyMask only1k(0);
  const Channel left1k{Ear::Left, Frequency::Hz1000};
  const Channel right1k{Ear::Right, Frequency::Hz1000};
  const Channel left250{Ear::Left, Frequency::Hz250};
  // A level of 121 or -11 is treated as missing, but one valid level elsewhere still makes
  // anyThreshold true, even at an unselected frequency.
  const struct {
    const char* name;
    std::vector<std::pair<Channel, int>> levels;
    bool complete;
    bool anyThreshold;
  } cases[] = {
      {"nothing", {}, false, false},
      {"both edges", {{left1k, -10}, {right1k, 120}}, true, true},
      {"above the top", {{left1k, -10}, {right1k, 121}}, false, true},
      {"both outside", {{left1k, -11}, {right1k, 125}}, false, false},
      {"an unselected frequency", {{left250, 30}}, false, true},
      {"one ear", {{left1k, 40}}, false, true},
  };
  for (const auto& c : cases) {
    Thresholds thresholds;
    for (const auto& [channel, level] : c.levels) thresholds[channel] = level;
    EXPECT_EQ(IsTestComplete(thresholds, only1k), c.complete) << c.name;
    EXPECT_EQ(HasAnyThreshold(thresholds), c.anyThreshold) << c.name;
  }
}

TEST(Kx470Settings, ValuesOutOfRangeTakeTheirDefaultsAndOtherKeysSurvive) {
  const ScratchFolder folder;
  const QString longPath = '/' + QString(300, 'x');
  WriteLines(folder.File("KX470.INI"),
             {"[kx470]", "TEST=9", "Repeat=4", "Action=-1", "DATA=2", "MODEL=7", "PORT=261", "HWFREQ=18433",
              "COLOUR=2", "PASSWORD=77", "FStore=" + longPath});
  const SettingsFile file(folder);
  file.Save(file.Load(), false);

  EXPECT_EQ(file.Load().storeFilePath, longPath);
  // The matcher demands exactly these lines in any order, so a key rewritten in other letter case
  // must replace its old line, not join it. The unrelated PASSWORD line stays, missing keys are
  // added, and the path of 301 characters is not shortened.
  EXPECT_THAT(ReadLines(folder.File("KX470.INI")),
              testing::UnorderedElementsAre("[kx470]", "test=0", "Repeat=0", "Action=0", "data=2", "model=1",
                                            "PORT=5", "hwfreq=18437", "bekfreq=18437", "Colour=2",
                                            "PASSWORD=77", "FStore=" + longPath, "Detail=0", "BEEP=1",
                                            "Familiarize=1", "DISPLAY=1"));
}

TEST(Kx470Settings, TheLatestTenOperatorsAreKept) {
  const ScratchFolder folder;
  const SettingsFile file(folder);
  // Eleven different names push out A, the oldest. The second E moves to the front instead of
  // appearing twice, which leaves ten.
  for (const QChar name : QString("ABCDEFGHIJKE")) file.RememberOperator(name);
  EXPECT_EQ(file.Operators().join(""), "EKJIHGFDCB");
}

TEST(StoreLine, KeepsItsColumnsInBothForms) {
  TestRecord record{
      .patient = {"P1", "O\"Hara", "Ann, Mary", 4, 2, "1970", "F", "Co", "Dept", "Rank", {"1 Road"}, "AB1"},
      .previous = {.dateText = "1/1/19"},
      .testDateText = "15/6/2020",
      .testTimeText = "10:30",
      .examinerReference = "JS",
      .instrumentSerial = 4660,
      .calibrationDateText = "5/12/2014"};
  record.readings.thresholds[{Ear::Left, Frequency::Hz1000}] = 25;
  record.previous.thresholds[{Ear::Right, Frequency::Hz8000}] = -10;
  // The 22 text fields come first, so the left 1 kHz level has index 24. Eighteen measured levels
  // fill 22 to 39 and the eighteen previous ones 40 to 57; 33 commas after index 24 lead to 57,
  // the previous right 8 kHz level.
  const QString levels = ",,,25" + QString(33, ',') + "-10";

  // Day 4 and month 2 count from zero and print as 5/3. A quotation mark inside a name becomes a
  // blank, while the comma may stay because the field is quoted.
  EXPECT_EQ(
      StoreLine(record, {.selectedTestType = TestType::Computer, .patientDataMode = PatientDataMode::Full}),
      R"("P1","O Hara","Ann, Mary","5/3/1970","F","Co","Dept","Rank","","15/6/2020","10:30","1/1/19",)"
      R"("Computer","5/12/2014","JS","4660","1 Road","","","","","AB1")" +
          levels);
  // Without quotes the comma in a name must become a blank too, or it would shift the later
  // columns. This form ends with two additional empty fields.
  EXPECT_EQ(
      StoreLine(record, {.mireltonCsvFormat = true}),
      "P1,O Hara,Ann  Mary,,F,Co,Dept,Rank,,15/6/2020,10:30,1/1/19,Bekesy,5/12/2014,JS,4660,1 Road,,,,,AB1" +
          levels + ",,");
}

}  // namespace
}  // namespace selvanix::kx470
