/*
 * Checks three rules for a patient's details: counting and wording the length of service, choosing
 * the address for a moment, and sorting the lines of the pick list file.
 */
#include "mirelton/patients/address_history.h"
#include "mirelton/patients/pick_lists.h"
#include "mirelton/patients/service_length.h"
#include "support/testing.h"

namespace selvanix::mirelton {
namespace {

using testing::ElementsAre;

TEST(ServiceLength, CountsCalendarMonthsAndKeepsItsSpacing) {
  // One day apart, but the month number changes, so it counts as 1.
  EXPECT_EQ(ServiceMonths({2004, 1, 31}, {2004, 2, 1}, {2020, 6, 15}), 1);
  // Without a date left the count runs to the last argument: March 2019 to June 2020.
  EXPECT_EQ(ServiceMonths({2019, 3, 15}, {}, {2020, 6, 1}), 15);
  const std::pair<int, const char*> texts[] = {
      {0, "n/a"},           {5, "0 yrs 5mnths"}, {13, "1 year 1 mnths"},
      {24, "2yrs 0 mnths"}, {38, "3yrs 2mnths"}, {123, "10yrs 3mnths"}};
  for (const auto& [months, text] : texts) EXPECT_EQ(ServiceLengthText(months), text);
}

TEST(AddressInEffect, IsTheNewestAtOrBeforeTheTestElseTheOldest) {
  const AddressHistory history{{2, {{2007, 6, 10}, {12, 0}}}, {1, {{2005, 3, 1}, {9, 0}}}};
  EXPECT_EQ(AddressInEffect(history, {{2007, 6, 10}, {12, 0}})->id, 2);
  EXPECT_EQ(AddressInEffect(history, {{2007, 6, 10}, {11, 59}})->id, 1);
  EXPECT_EQ(AddressInEffect(history, {{2004, 1, 1}, {9, 0}})->id, 1);
}

TEST(PickLists, FollowTheFirstFourCharactersOfEachTag) {
  // Lines before any tag are statuses. "[co" is too short for a tag and becomes a company, while
  // "[com" resumes that list. Of the two printer names the later one counts.
  const PickLists lists({"Employed", "  [COMPANY LIST]", " Acme ", "", "[co", "[Pri", "one", "[vin]",
                         "Tester", "[com", "Brill", "[printer]", "two"});
  EXPECT_THAT(lists.Items(Side::Audiometry, Field::Status), ElementsAre("Employed"));
  EXPECT_THAT(lists.Items(Side::Audiometry, Field::Company), ElementsAre(" Acme ", "[co", "Brill"));
  EXPECT_THAT(lists.Items(Side::Vision, Field::TestType), ElementsAre("Tester"));
  EXPECT_EQ(lists.Items(Side::Audiometry, Field::TestType).first(), "Manual");
  EXPECT_EQ(lists.PrinterName(), "two");
}

}  // namespace
}  // namespace selvanix::mirelton
