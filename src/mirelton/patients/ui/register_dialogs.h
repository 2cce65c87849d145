#pragma once

#include "mirelton/patients/ui/record_window.h"

namespace selvanix::mirelton {

// Gives a window its Find, Sort and Filter commands. The dialogs of the audiogram window are modeless, and
// those of the vision window modal.
void AddRegisterDialogs(RecordWindow& window, const Services& services);

}  // namespace selvanix::mirelton
