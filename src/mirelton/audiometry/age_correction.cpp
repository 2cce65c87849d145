/*
 * Looks up the age correction of one frequency in the table for the given sex, refusing unknown
 * frequencies and sexes before it reads a row.
 */
#include "mirelton/audiometry/age_correction.h"

#include <algorithm>

#include "platform/error.h"

namespace selvanix::mirelton {

int AgeCorrectionTables::AgeCorrection(int age, int hertz, const QString& sex) const {
  const auto column =
      std::ranges::find(kColumns, hertz, [](Frequency frequency) { return kHertz[frequency]; });
  if (column == kColumns.end()) throw Error(ErrorNumber::NoAgeCorrection, "Invalid freq");
  const QString letter = sex.left(1).toUpper();
  if (letter != "M" && letter != "F") throw Error(ErrorNumber::NoAgeCorrection, "invalid gender");

  // Age 18 is held to 20 and gives row 0; age 75 is held to 60 and gives row 40.
  const auto row = static_cast<std::size_t>(std::clamp(age, kYoungest, kOldest) - kYoungest);
  return (letter == "M" ? men : women)[row].corrections[*column].value_or(0);
}

}  // namespace selvanix::mirelton
