#include "mirelton/audiometry/categories.h"

#include "support/testing.h"

namespace selvanix::mirelton {
namespace {

using enum Frequency;

// An ear at 0 dB but for the given levels.
EarThresholds With(std::initializer_list<std::pair<Frequency, std::optional<int>>> levels) {
  EarThresholds ear;
  ear.fill(0);
  for (const auto& [frequency, level] : levels) ear[frequency] = level;
  return ear;
}

// A man of 30, whose warning level is 82 and referral level 132.
CategoryInput ManOf30(int left6kHz, int right6kHz) {
  return {.current = {{With({{Hz6000, left6kHz}}), With({{Hz6000, right6kHz}})}},
          .sex = Sex::Male,
          .dateOfBirth = {1980, 1, 1},
          .testDate = {2010, 6, 1}};
}

QString Hse(const CategoryInput& input) { return Categorise(input, {.hse = true}).text; }

TEST(HseScheme, ComparesEachEarWithTheLevelsForAgeAndSex) {
  const std::tuple<int, int, const char*> cases[] = {
      {81, 81, "1 "},      {82, 81, "2L "},     {0, 131, "2R "},   {82, 82, "2B "},
      {132, 82, "2R 3L "}, {82, 132, "2L 3R "}, {132, 132, "3B "},
  };
  for (const auto& [left, right, codes] : cases) {
    EXPECT_EQ(Hse(ManOf30(left, right)), "HSE:  " + QString(codes) + "4-no data ");
  }
  CategoryInput input = ManOf30(63, 62);
  input.sex = Sex::Female;
  EXPECT_EQ(Hse(input), "HSE:  2L 4-no data ");
  input.dateOfBirth = {1993, 1, 1};
  EXPECT_EQ(Hse(input), "HSE:  2B 4-no data  Age under 18 ");
}

TEST(HseScheme, MarksARiseOf30WithinThreeYearsAndEarsThatDifferByMoreThan40) {
  CategoryInput input = ManOf30(30, 29);
  input.previous = {{With({}), With({})}};
  input.previousTestDate = input.testDate.addDays(-1095);
  EXPECT_EQ(Hse(input), "HSE:  1 4L ");
  input.previousTestDate = input.testDate.addDays(-1096);
  input.current[Ear::Right][Hz1000] = 40;
  EXPECT_EQ(Hse(input), "HSE:  1 ");
  input.current[Ear::Right][Hz1000] = 41;
  EXPECT_EQ(Hse(input), "HSE:  1 U ");
}

TEST(HseScheme, SaysWhatItLacks) {
  CategoryInput input = ManOf30(0, 0);
  input.sex = Sex::NotSpecified;
  EXPECT_EQ(Hse(input), "No sex chosen ");
  input.dateOfBirth = input.testDate.addDays(1);
  EXPECT_EQ(Categorise(input, {.hse = true}).problem, DateProblem::BornAfterTest);
  input.current[Ear::Left][Hz2000].reset();
  EXPECT_EQ(Hse(input), "HSE: Data incomplete");
  EXPECT_EQ(Categorise(input, {.hse = true}).problem, DateProblem::None);
}

TEST(FrenchMeasures, FollowEachOtherWithTheirOwnNumberForms) {
  const Schemes all{.mp42 = true, .pam = true, .ipa = true};
  CategoryInput input{
      .current = {{With({{Hz500, 40}, {Hz1000, 40}, {Hz2000, 45}, {Hz4000, 55}, {Hz6000, 55}}),
                   With({{Hz500, 46}, {Hz1000, 45}, {Hz2000, 25}, {Hz4000, 24}})}}};
  const Category category = Categorise(input, all, QLocale::French);
  EXPECT_EQ(category.text,
            "MP42= 35,00  PAM= 37.3  [PAM(D)= 24.5, PAM(G)= 50]  IPA= 22.3  [IPA(D)= 8, IPA(G)= 36.7]  ");
  EXPECT_EQ(category.pam, 37.25);

  input.current = {{With({{Hz500, std::nullopt}, {Hz2000, 1}}), With({{Hz2000, -5}})}};
  EXPECT_EQ(Categorise(input, all).text,
            "MP42: données incomplètes  PAM=-1  [PAM(D)=-2.5, PAM(G)= .5]  IPA= 0  [IPA(D)= 0, IPA(G)= 0]  ");
}

}  // namespace
}  // namespace selvanix::mirelton
