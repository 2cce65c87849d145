#pragma once

#include "mirelton/audiometry/audiogram_editor.h"
#include "mirelton/patients/register.h"

namespace selvanix::mirelton {

struct Average {
  Audiogram thresholds;  // each over the tests that measured it
  int sampleSize = 0;    // the tests that measured anything
};

// The mean of the listed tests, but for those of one patient. Throws Error when it fails.
Average AverageFilteredResults(Database& database, const Register& listed, const QString& exceptPatNo = {});

// Puts the thresholds into the entry being edited, and the sample size at the end of its notes.
void EnterAverage(AudiogramEditor& editor, const Average& average);

}  // namespace selvanix::mirelton
