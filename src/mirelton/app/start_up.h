#pragma once

#include <functional>

#include "mirelton/core/services.h"

namespace selvanix::mirelton {

// Opens the database, or creates it when there is no such file. After a wrong password `logInAgain` asks
// for another, and gives false when the user gives up. False when the program has to end; the user has
// then been told why. A failure to create the file is thrown.
bool OpenOrCreateDatabase(const Services& services, const QString& path,
                          const std::function<bool()>& logInAgain);

// Reports a failure of the start-up itself, after which the program ends.
void ReportStartUpError(ErrorLog& errors, const Error& error, const QString& databasePath);

void WriteStartLines(const Services& services);

}  // namespace selvanix::mirelton
