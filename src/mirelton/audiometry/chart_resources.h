#pragma once

#include "mirelton/audiometry/band_colours.h"
#include "mirelton/audiometry/predictive_table.h"
#include "mirelton/core/services.h"
#include "mirelton/core/settings.h"

namespace selvanix::mirelton {

// What charts take from the program folder. The files are read once, at start-up.
struct ChartResources {
  BandColours bandColours = kDefaultBandColours;
  PredictiveTable predictiveTable;

  // The band is switched on, but a table file was missing or bad. The setting is kept for the next start;
  // until then there is no band, unless the user switches it off and on again.
  bool predictiveWithheld = false;

  // The band that these settings ask for behind a patient's test, if any.
  PredictiveBand PredictiveBandFor(const ChartSettings& settings, Sex sex, QDate dateOfBirth,
                                   QDate testDate) const;
};

// Never fails: a file that cannot be used is reported and done without.
ChartResources LoadChartResources(const Services& services, const ChartSettings& settings);

}  // namespace selvanix::mirelton
