#pragma once

#include "mirelton/patients/ui/record_window.h"

namespace selvanix::mirelton {

// Gives a window its Find, Sort and Filter commands. The dialogs are modeless, and close with their window.
void AddRegisterDialogs(RecordWindow& window, const Services& services);

}  // namespace selvanix::mirelton
