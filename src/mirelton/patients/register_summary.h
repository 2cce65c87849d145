#pragma once

#include "mirelton/patients/register.h"
#include "mirelton/patients/report_pages.h"

namespace selvanix::mirelton {

// The register's rows as they are listed. They are read while the report is printed, so the register must
// outlive it.
Report RegisterSummary(const Register& listed, QDate today);

}  // namespace selvanix::mirelton
