/*
 * Checks how Categorise turns the levels of two ears, sex, age and an earlier test into text and
 * values, for the HSE scheme and the French MP42, PAM and IPA measures. With builds an ear at
 * zero, so one changed level is by itself the sum being judged. ManOf30 and Hse shorten the HSE
 * cases. Trailing spaces in the expected strings are part of the result.
 */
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
  // Codes go by category first, then by ear: 132 left and 82 right give 2R 3L. Ears in the same
  // category share a B. The gap of 50 brings no U, since that mark does not count 6 kHz.
  const std::tuple<int, int, const char*> cases[] = {
      {81, 81, "1 "},      {82, 81, "2L "},     {0, 131, "2R "},   {82, 82, "2B "},
      {132, 82, "2R 3L "}, {82, 132, "2L 3R "}, {132, 132, "3B "},
  };
  for (const auto& [left, right, codes] : cases) {
    EXPECT_EQ(Hse(ManOf30(left, right)), "HSE:  " + QString(codes) + "4-no data ");
  }
  // A woman of 30 is warned at 63, so only the left ear gets a 2. Born in 1993 she is 17, where
  // warning starts at 46, and both ears reach it.
  CategoryInput input = ManOf30(63, 62);
  input.sex = Sex::Female;
  EXPECT_EQ(Hse(input), "HSE:  2L 4-no data ");
  input.dateOfBirth = {1993, 1, 1};
  EXPECT_EQ(Hse(input), "HSE:  2B 4-no data  Age under 18 ");
}

TEST(HseScheme, MarksARiseOf30WithinThreeYearsAndEarsThatDifferByMoreThan40) {
  CategoryInput input = ManOf30(30, 29);
  input.previous = {{With({}), With({})}};
  // Three years of 365.25 days are 1095.75 days, so 1095 is within the limit and 1096 is not. The
  // left ear has risen by 30 and is marked; the right, by 29, is not.
  input.previousTestDate = input.testDate.addDays(-1095);
  EXPECT_EQ(Hse(input), "HSE:  1 4L ");
  input.previousTestDate = input.testDate.addDays(-1096);
  input.current[Ear::Right][Hz1000] = 40;
  EXPECT_EQ(Hse(input), "HSE:  1 ");
  // The gap is now 41 and earns the U, while the right ear's sum of 41 + 29 = 70 stays below 82,
  // hence still category 1.
  input.current[Ear::Right][Hz1000] = 41;
  EXPECT_EQ(Hse(input), "HSE:  1 U ");
}

TEST(HseScheme, SaysWhatItLacks) {
  CategoryInput input = ManOf30(0, 0);
  input.sex = Sex::NotSpecified;
  EXPECT_EQ(Hse(input), "No sex chosen ");
  input.dateOfBirth = input.testDate.addDays(1);
  EXPECT_EQ(Categorise(input, {.hse = true}).problem, DateProblem::BornAfterTest);
  // Sex and birth date are still wrong at this point, so the result shows that missing levels are
  // reported ahead of both.
  input.current[Ear::Left][Hz2000].reset();
  EXPECT_EQ(Hse(input), "HSE: Data incomplete");
  EXPECT_EQ(Categorise(input, {.hse = true}).problem, DateProblem::None);
}

// Each band's levels at both of its ages, one below and at each level: the levels are where a category
// begins.
TEST(HseScheme, PutsEachLevelInTheCategoryItBegins) {
  struct Band {
    Sex sex;
    std::initializer_list<int> ages;
    int warning;
    int referral;
  };
  const Band bands[] = {
      {Sex::Male, {0, 17, 18, 24}, 51, 95},   {Sex::Male, {25, 29}, 67, 113},
      {Sex::Male, {30, 34}, 82, 132},         {Sex::Male, {35, 39}, 100, 154},
      {Sex::Male, {40, 44}, 121, 183},        {Sex::Male, {45, 49}, 142, 211},
      {Sex::Male, {50, 54}, 165, 240},        {Sex::Male, {55, 59}, 190, 269},
      {Sex::Male, {60, 64}, 217, 296},        {Sex::Male, {65, 99}, 235, 311},
      {Sex::Female, {0, 17, 18, 24}, 46, 78}, {Sex::Female, {25, 29}, 55, 91},
      {Sex::Female, {30, 34}, 63, 105},       {Sex::Female, {35, 39}, 71, 119},
      {Sex::Female, {40, 44}, 80, 134},       {Sex::Female, {45, 49}, 93, 153},
      {Sex::Female, {50, 54}, 111, 176},      {Sex::Female, {55, 59}, 131, 204},
      {Sex::Female, {60, 64}, 157, 235},      {Sex::Female, {65, 99}, 175, 255},
  };
  for (const Band& band : bands) {
    // For a man of 30 the sums are 81, 82, 131 and 132, so a limit that is off by one changes a
    // result.
    const std::pair<int, const char*> sums[] = {
        {band.warning - 1, "1 "},
        {band.warning, "2B "},
        {band.referral - 1, "2B "},
        {band.referral, "3B "},
    };
    for (const int age : band.ages) {
      for (const auto& [sum, codes] : sums) {
        // Put at 6 kHz alone, the sum leaves the ears' 1 to 4 kHz sums equal.
        CategoryInput input = ManOf30(sum, sum);
        input.sex = band.sex;
        // Each year from here to the test holds a 29 February, so the whole years are exact.
        input.testDate = {2020, 6, 15};
        input.dateOfBirth = input.testDate.addYears(-age);
        const QString note = age < 18 ? " Age under 18 " : "";
        EXPECT_EQ(Hse(input), "HSE:  " + QString(codes) + "4-no data " + note)
            << (band.sex == Sex::Male ? "man of " : "woman of ") << age << ", sum " << sum;
      }
    }
  }
}

TEST(HseScheme, CountsAgeInYearsOf365AndAQuarterDays) {
  const QDate birth{2000, 3, 1};
  // 7305 / 365.25 is exactly 20, and one day less gives 19. Negative spans round down, not toward
  // zero, so a day before birth is -1.
  const std::pair<int, int> cases[] = {{7305, 20}, {7304, 19}, {0, 0}, {-1, -1}, {-200, -1}};
  for (const auto& [days, years] : cases) EXPECT_EQ(YearsBetween(birth, birth.addDays(days)), years) << days;
}

TEST(FrenchMeasures, FollowEachOtherWithTheirOwnNumberForms) {
  const Schemes all{.mp42 = true, .pam = true, .ipa = true};
  CategoryInput input{
      .current = {{With({{Hz500, 40}, {Hz1000, 40}, {Hz2000, 45}, {Hz4000, 55}, {Hz6000, 55}}),
                   With({{Hz500, 46}, {Hz1000, 45}, {Hz2000, 25}, {Hz4000, 24}})}}};
  // MP42 averages 500, 1000, 2000 and 4000 Hz and takes the lower ear: left 180 / 4 = 45, right
  // 140 / 4 = 35. PAM averages 2000 and 4000 Hz, then the ears: (50 + 24.5) / 2 = 37.25, rounded
  // in the text only. IPA does so with 3000, 4000 and 6000 Hz: left 110 / 3 = 36.7, right 24 / 3 =
  // 8. Only MP42 takes the locale's comma.
  const Category category = Categorise(input, all, QLocale::French);
  EXPECT_EQ(category.text,
            "MP42= 35,00  PAM= 37.3  [PAM(D)= 24.5, PAM(G)= 50]  IPA= 22.3  [IPA(D)= 8, IPA(G)= 36.7]  ");
  EXPECT_EQ(category.pam, 37.25);

  input.current = {{With({{Hz500, std::nullopt}, {Hz2000, 1}}), With({{Hz2000, -5}})}};
  EXPECT_EQ(Categorise(input, all).text,
            "MP42: données incomplètes  PAM=-1  [PAM(D)=-2.5, PAM(G)= .5]  IPA= 0  [IPA(D)= 0, IPA(G)= 0]  ");
}

TEST(FrenchMeasures, ReportTheBetterEarFrom35AndCountZeroAsAValue) {
  struct Case {
    int left1kHz;
    int right1kHz;
    const char* mp42;
    double value;
  };
  // Both ears at 35 dB at 500, 2000 and 4000 Hz; their means follow 1 kHz.
  const Case cases[] = {
      {35, 35, "MP42= 35.00  ", 35},  {34, 35, "", 0}, {60, 36, "MP42= 35.25  ", 35.25},
      {130, 39, "MP42= 36.00  ", 36}, {0, 120, "", 0},
  };
  // With 60 and 36 the means are 41.25 and 35.25, so 35.25 is reported. With 34 the left mean is
  // 34.75, under 35, which leaves the text empty and the value 0.
  for (const auto& [left, right, mp42, value] : cases) {
    const CategoryInput input{
        .current = {{With({{Hz500, 35}, {Hz1000, left}, {Hz2000, 35}, {Hz4000, 35}}),
                     With({{Hz500, 35}, {Hz1000, right}, {Hz2000, 35}, {Hz4000, 35}})}}};
    const Category category = Categorise(input, {.mp42 = true}, QLocale::English);
    EXPECT_EQ(category.text, mp42) << left << ' ' << right;
    EXPECT_EQ(category.mp42, value) << left << ' ' << right;
  }

  // Only 500 Hz is missing, which PAM and IPA do not need.
  const CategoryInput input{.current = {{With({{Hz500, std::nullopt}}), With({})}}};
  const Category category = Categorise(input, {.mp42 = true, .pam = true, .ipa = true});
  EXPECT_EQ(category.text,
            "MP42: données incomplètes  PAM= 0  [PAM(D)= 0, PAM(G)= 0]  IPA= 0  [IPA(D)= 0, IPA(G)= 0]  ");
  // Incomplete data also gives 0, so the value alone does not tell it from a mean below 35.
  EXPECT_EQ(category.mp42, 0);
}

}  // namespace
}  // namespace selvanix::mirelton
