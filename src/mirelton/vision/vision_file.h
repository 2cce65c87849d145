#pragma once

#include "mirelton/core/services.h"
#include "mirelton/patients/register.h"

// The vision register as a CSV file: the details columns, then the forty results. Both operations report
// their own failures, and give false after one.
namespace selvanix::mirelton {

inline constexpr auto kVisionExportFile = "ExportVisionData.csv";

// A line for each row that the register lists, in its order.
bool ExportVisionFile(const Services& services, const Register& rows, const QString& path);

// Saves each line as a test. A line with a missing field, or a result that is not on its scale, is reported
// and left out; one whose date or time cannot be read is logged, counted and left out.
bool ImportVisionFile(const Services& services, const QString& path);

}  // namespace selvanix::mirelton
