#pragma once

#include <functional>

#include "mirelton/core/services.h"
#include "mirelton/core/settings.h"

namespace selvanix::mirelton {

// Told before each patient and at the end how many are done, and how many the database holds, those
// without an audiogram included. Returning false stops the walk.
using RecatProgress = std::function<bool(int done, int patientCount)>;

// Saves each patient's latest audiogram again, which categorises all their tests by the schemes that are
// enabled now. A patient who cannot be saved is reported and left as they were. False when the walk was
// stopped or broken off, or could not start because a record is being edited or a job is running.
bool RecatAll(const Services& services, const Settings& settings, const RecatProgress& progress = {});

}  // namespace selvanix::mirelton
