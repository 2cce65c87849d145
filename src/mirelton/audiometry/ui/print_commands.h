#pragma once

#include "mirelton/audiometry/audiogram_report.h"
#include "mirelton/patients/ui/record_window.h"

namespace selvanix::mirelton {

// Gives the audiogram window Print, Print preview and Batch Print. The sources must outlive the window.
void AddPrintCommands(RecordWindow& window, const Services& services, const ReportSources& sources);

}  // namespace selvanix::mirelton
