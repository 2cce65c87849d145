#pragma once

#include <array>
#include <optional>

#include <QList>
#include <QStringList>

#include "mirelton/audiometry/audiogram.h"
#include "mirelton/core/rows.h"
#include "platform/prompts.h"

namespace selvanix::mirelton {

// The thresholds expected at one frequency, in dB HL.
struct PredictedLevels {
  Frequency frequency = Frequency::Hz250;
  double better = 0;
  double median = 0;
  double worse = 0;

  bool operator==(const PredictedLevels&) const = default;
};

// From 250 Hz to 8000 Hz, without 750 Hz and 1500 Hz. Empty for no band.
using PredictiveBand = QList<PredictedLevels>;

// The thresholds expected of men and of women, by frequency and five-year age band.
class PredictiveTable {
 public:
  // Takes in a table file: a line such as "{1000}" selects the frequency, also for the next file, a line
  // such as "[45],-1,3,12" gives an age band's three values, and any other line is a comment. A frequency
  // or age that the table does not have is only told, as long as no value has to go under it. A value that
  // cannot be placed or read, or a "{" alone, is thrown as Error, and nothing of that file is kept.
  void Read(Sex sex, const QString& fileName, const QStringList& lines, Prompts& prompts);

  // No band when the sex, the age at the test or any of the band's values is not known.
  PredictiveBand BandFor(Sex sex, QDate dateOfBirth, QDate testDate) const;

 private:
  static constexpr int kAgeBandCount = 13;
  using Cell = std::array<std::optional<double>, 3>;
  using Cells = PerFrequency<std::array<Cell, kAgeBandCount>>;

  void SelectFrequency(const QString& line, Prompts& prompts);
  void ReadValues(const QString& line, Cells& cells, Prompts& prompts) const;

  Cells men_{};
  Cells women_{};
  // None after a frequency line that the table does not have.
  std::optional<Frequency> selected_ = Frequency::Hz125;
};

}  // namespace selvanix::mirelton
