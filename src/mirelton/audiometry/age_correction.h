#pragma once

#include <array>
#include <optional>

#include <QString>

#include "mirelton/audiometry/audiogram.h"

namespace selvanix::mirelton {

// Corrections of hearing levels for age, in dB. No scheme on offer uses them, and no values are supplied.
struct AgeCorrectionTables {
  static constexpr int kYoungest = 20;
  static constexpr int kOldest = 60;
  static constexpr std::array kColumns{Frequency::Hz1000, Frequency::Hz2000, Frequency::Hz3000,
                                       Frequency::Hz4000, Frequency::Hz6000};

  struct Row {
    std::optional<int> age;
    EarThresholds corrections;
  };
  using Table = std::array<Row, kOldest - kYoungest + 1>;

  Table men{};
  Table women{};

  // The first and the last row also serve the ages beyond them, and an empty cell counts as 0. The sex goes
  // by its first letter. Throws Error for a frequency or a sex that the tables lack.
  int AgeCorrection(int age, int hertz, const QString& sex) const;
};

}  // namespace selvanix::mirelton
