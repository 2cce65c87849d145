/*
 * Opens or creates the database at start-up, reports what goes wrong and writes the first lines of
 * the log. Failures to open are reported here and answered with false, while a missing relative
 * path or a failed creation is thrown to the caller, which passes it to ReportStartUpError.
 */
#include "mirelton/app/start_up.h"

#include <QFileInfo>

#include "mirelton/core/database_file.h"
#include "platform/system_info.h"

namespace selvanix::mirelton {

bool OpenOrCreateDatabase(const Services& services, const QString& path,
                          const std::function<bool()>& logInAgain) {
  if (!CheckFileExists(path)) {
    // A path from another system's settings must not give an empty register that looks like lost records.
    if (!QFileInfo(path).isAbsolute()) throw Error(ErrorNumber::PathNotFound, "Path not found");
    CreateNewDatabase(services.database, path);
    return true;
  }
  // A wrong password followed by a new login is the one case that goes round again; every other
  // failure is reported once and leaves with false.
  while (true) {
    try {
      // The password is read from the user on each pass, so logInAgain must have stored the new
      // one there before it gives true.
      OpDatabase(services.database, path, services.user.password);
      return true;
    } catch (const Error& error) {
      const QString number = QString::number(static_cast<int>(error.Number()));
      if (error.Number() == ErrorNumber::WrongPassword) {
        services.errors.Report(strings::kIncorrectPassword + ("  error: " + number) + " (opdatabase:950)",
                               strings::kPasswordErrorTitle);
        if (logInAgain()) continue;
      } else if (error.Number() == ErrorNumber::DatabaseInUse) {
        services.errors.Report(strings::kAlreadyOpen + (strings::kErrorNo + number) + " (opdatabase:952)",
                               strings::kApplicationErrorTitle);
      } else {
        services.errors.Report(StandardErrorText(error, " (opdatabase:954)"));
      }
      return false;
    }
  }
}

void ReportStartUpError(ErrorLog& errors, const Error& error, const QString& databasePath) {
  // This is also the number thrown for a missing relative path, so the message names the path.
  if (error.Number() == ErrorNumber::PathNotFound) {
    errors.Report(strings::kDatabaseNotFound + (' ' + databasePath) + " (initialise:950)");
  } else {
    errors.Report(StandardErrorText(error, " (initialise:954)") + ' ' + strings::kCheckSetupFiles);
  }
}

void WriteStartLines(const Services& services) {
  // The arg() with several strings replaces all places in one pass, so a folder name that contains
  // "%2" is not taken for a place to fill.
  services.errors.WriteErrorLog(
      QString("Init: %1 Mirelton %2 %3")
          .arg(services.programFolder.Path(), SuiteVersion(), services.database.Path()));
  services.errors.WriteErrorLog(GetWindowsVersion());
}

}  // namespace selvanix::mirelton
