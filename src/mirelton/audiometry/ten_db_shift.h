#pragma once

#include "mirelton/audiometry/audiogram.h"
#include "mirelton/core/rows.h"
#include "mirelton/core/services.h"

// The ten-decibel shift check. It is not among the schemes on offer, and no command runs it.
namespace selvanix::mirelton {

// The category text, followed by a code such as "+10:4kL " for each threshold at 3, 4 and 6 kHz that has
// risen by 10 dB or more.
QString CheckTenDBShift(QString categoryText, const Audiogram& current, const Audiogram& previous);

// Stores the codes as the test's category, unless the test before it has none. Throws Error when it fails.
void UpdatePlus10Categorisation(const Services& services, const TestKey& test);

}  // namespace selvanix::mirelton
