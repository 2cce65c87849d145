#pragma once

#include "mirelton/core/services.h"
#include "mirelton/core/settings.h"
#include "mirelton/patients/register.h"

// The audiogram register as a file. Both operations report their own failures, and then give false.
namespace selvanix::mirelton {

// The short form is the one that instruments know. It has no answers, and nothing at 125 and 750 Hz.
enum class RegisterForm { Full, Short };

bool ExportRegisterAsCSV(const Services& services, const Register& rows, RegisterForm form,
                         const QString& path);

// Takes either form. Runs as a job, so no record may be open.
bool ImportFile(const Services& services, const Settings& settings, const QString& path);

}  // namespace selvanix::mirelton
