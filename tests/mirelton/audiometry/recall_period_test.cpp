/*
 * Runs one table of texts through ParseRecallPeriod under two language settings and compares each
 * result, a number of months or no value, with the one expected for that language.
 */
#include "mirelton/audiometry/recall_period.h"

#include "support/testing.h"

namespace selvanix::mirelton {
namespace {

TEST(RecallPeriod, IsOneNumberOfMonthsOrYears) {
  struct Case {
    const char* text;
    std::optional<int> english;
    std::optional<int> french;
  };
  // Years count as twelve months, so " 3  Years " gives 36. A zero, a sign, a fraction or a second
  // unit gives no value.
  const Case cases[] = {
      {"1 month", 1, 1},
      {"18", 18, 18},
      {"100 months", 100, 100},
      {" 3  Years ", 36, 36},
      {"2yrs", 24, 24},
      {"6 mois", {}, 6},
      {"2 ans", {}, 24},
      {"1 Année", {}, 12},
      {"", {}, {}},
      {"0 months", {}, {}},
      {"1 year 6 months", {}, {}},
      {"30 days", {}, {}},
      {"1.5 years", {}, {}},
      {"-6 months", {}, {}},
      {"years", {}, {}},
      {"99999999999 years", {}, {}},
  };
  for (const auto& [text, english, french] : cases) {
    EXPECT_EQ(ParseRecallPeriod(text, {.lcid = 2057}), english) << text;
    EXPECT_EQ(ParseRecallPeriod(text, {.lcid = 1036}), french) << text;
  }
}

}  // namespace
}  // namespace selvanix::mirelton
