#pragma once

#include "mirelton/patients/ui/record_window.h"

namespace selvanix::mirelton {

// Gives a window its Find, Sort and Filter commands. The dialogs are modeless and close with their window;
// the vision window's stand above it in the corner of the screen.
void AddRegisterDialogs(RecordWindow& window, const Services& services);

}  // namespace selvanix::mirelton
