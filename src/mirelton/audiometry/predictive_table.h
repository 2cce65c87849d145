#pragma once

#include <array>
#include <map>
#include <optional>
#include <tuple>

#include <QList>
#include <QStringList>

#include "mirelton/audiometry/audiogram.h"
#include "mirelton/core/rows.h"
#include "platform/error.h"
#include "platform/prompts.h"

namespace selvanix::mirelton {

// The thresholds expected at one frequency, in dB HL. A level that the table does not give is left out of
// its line, which then runs straight between its neighbours.
struct PredictedLevels {
  Frequency frequency = Frequency::Hz250;
  std::optional<double> better;
  std::optional<double> median;
  std::optional<double> worse;

  bool operator==(const PredictedLevels&) const = default;
};

// From 250 Hz to 8000 Hz, without 750 Hz and 1500 Hz and without a frequency of no level. Empty for no band.
using PredictiveBand = QList<PredictedLevels>;

// The thresholds expected of men and of women, by frequency and five-year age band.
class PredictiveTable {
 public:
  // Takes in a table file: a line such as "{1000}" selects the frequency, also for the next file, a line
  // such as "[45],-1,3,12" gives an age band's three values, and any other line is a comment. A frequency
  // or age that the table does not have is only told, as long as no value has to go under it. A value that
  // cannot be placed, or a "{" alone, is thrown as Error, and nothing of that file is kept.
  //
  // A "-", an empty value or one that is not a number gives no level, and the rest of the file is kept.
  // Gives back a type mismatch, for the caller to report, for each line that left a value that is not a
  // number where a band is drawn from.
  QList<Error> Read(Sex sex, const QString& fileName, const QStringList& lines, Prompts& prompts);

  // No band when the sex or the age at the test is not known.
  PredictiveBand BandFor(Sex sex, QDate dateOfBirth, QDate testDate) const;

 private:
  static constexpr int kAgeBandCount = 13;
  using Cell = std::array<std::optional<double>, 3>;
  using Cells = PerFrequency<std::array<Cell, kAgeBandCount>>;

  // One file as it is being read. A value that is not a number is known by its place, since a later line
  // may give that place a number after all.
  struct Reading {
    using Place = std::tuple<Frequency, std::size_t, std::size_t>;  // and age band, and value number
    Cells cells{};
    std::map<Place, qsizetype> notNumbers;  // the line of each
    qsizetype line = 0;
  };

  void SelectFrequency(const QString& line, Prompts& prompts);
  void ReadValues(const QString& line, Reading& reading, Prompts& prompts) const;

  Cells men_{};
  Cells women_{};
  // None after a frequency line that the table does not have.
  std::optional<Frequency> selected_ = Frequency::Hz125;
};

}  // namespace selvanix::mirelton
