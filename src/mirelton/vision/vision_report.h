#pragma once

#include "mirelton/core/rows.h"
#include "mirelton/core/services.h"
#include "mirelton/patients/report_pages.h"

namespace selvanix::mirelton {

// The record form of a stored test: one landscape page, and a second only for the rest of very long
// comments. Throws Error when the test cannot be read.
Report VisionReport(const Services& services, const TestKey& test);

}  // namespace selvanix::mirelton
