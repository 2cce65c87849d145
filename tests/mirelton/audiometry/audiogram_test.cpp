#include "mirelton/audiometry/audiogram.h"

#include "support/testing.h"

namespace selvanix::mirelton {
namespace {

// Each text as a box holds it after the last key, and the level that it then stores.
TEST(ThresholdEntry, KeepsOnlyALevelThatCanBeTypedAndStoresItAsANumber) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"1", "1", "1"},     {"12", "12", "12"}, {"125", "12", "12"}, {"120", "120", "120"},
      {"121", "12", "12"}, {"-", "-", "-"},    {"-1", "-1", "-1"},  {"-10", "-10", "-10"},
      {"-11", "", ""},     {"-9", "-9", "-9"}, {"-0", "-0", "0"},   {"007", "007", "7"},
      {"000", "000", "0"}, {"4x", "", ""},     {"x", "", ""},       {"", "", ""},
      {" 5", "", ""},      {"--", "", ""},     {"5-", "", ""},      {"1000", "", ""},
  };
  for (const auto& [typed, kept, stored] : cases) {
    EXPECT_EQ(AcceptThresholdEntry(typed), kept) << typed;
    EXPECT_EQ(ThresholdOfEntry(AcceptThresholdEntry(typed)), stored) << typed;
  }
}

}  // namespace
}  // namespace selvanix::mirelton
