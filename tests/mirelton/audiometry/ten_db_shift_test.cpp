/*
 * Compares two hearing tests and expects a mark for each frequency that rose by ten decibels or
 * more, first on plain values and then on stored tests.
 */
#include "mirelton/audiometry/ten_db_shift.h"

#include "support/mirelton/practice.h"

namespace selvanix::mirelton {
namespace {

using TenDbShift = Practice;

TEST_F(TenDbShift, NamesEachRiseOfTenDecibels) {
  Audiogram previous;
  for (EarThresholds& ear : previous) ear.fill(20);
  Audiogram current = previous;
  // From 20, a value of 30 is a rise of ten and is named, 29 falls one short, and 0 is a drop.
  current[Ear::Left][Frequency::Hz3000] = 30;
  current[Ear::Left][Frequency::Hz4000] = 29;
  current[Ear::Left][Frequency::Hz6000] = 0;
  current[Ear::Right][Frequency::Hz6000] = 50;

  EXPECT_EQ(CheckTenDBShift("1", current, previous), "1   +10:3kL +10:6kR ");
  EXPECT_EQ(CheckTenDBShift("4-No data ", current, previous), "4-No data    ");
  EXPECT_EQ(CheckTenDBShift({}, current, {}), "data incomplete ");
  // One missing value keeps the whole left ear from being named, even its rise at 3 kHz, while the
  // right ear is still compared.
  previous[Ear::Left][Frequency::Hz6000].reset();
  EXPECT_EQ(CheckTenDBShift({}, current, previous), "data incomplete +10:6kR ");
}

TEST_F(TenDbShift, IsStoredOnlyAfterATestThatHasItsCodes) {
  AddAudiogram("A1", "01/03/2009", 10);
  const TestKey test = AddAudiogram("A1", "01/03/2010", 20);
  prompts.Expect("The previous test does not have +10dB categorisation.");
  UpdatePlus10Categorisation(services, test);

  database.Execute("UPDATE TestDetails SET Categorisation = '+10:3kL '");
  UpdatePlus10Categorisation(services, test);
  EXPECT_THAT(Rows("Categorisation", "TestDetails ORDER BY DateofTest"),
              testing::ElementsAre("+10:3kL ", "+10:3kL +10:4kL +10:6kL +10:3kR +10:4kR +10:6kR "));
}

}  // namespace
}  // namespace selvanix::mirelton
