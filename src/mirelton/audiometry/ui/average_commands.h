#pragma once

#include "mirelton/audiometry/audiogram_editor.h"
#include "mirelton/patients/ui/record_window.h"

namespace selvanix::mirelton {

// Gives the audiogram window Add New Average and Insert Average. While a record is being edited they fill
// that record instead of starting one.
void AddAverageCommands(RecordWindow& window, const Services& services, AudiogramEditor& editor);

}  // namespace selvanix::mirelton
