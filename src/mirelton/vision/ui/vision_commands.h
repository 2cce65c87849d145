#pragma once

#include "mirelton/patients/ui/record_window.h"

namespace selvanix::mirelton {

// Gives the vision window Import, Export, Print and Print Preview.
void AddVisionCommands(RecordWindow& window, const Services& services);

}  // namespace selvanix::mirelton
