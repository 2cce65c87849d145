/*
 * Fills a scratch program folder and starts programs there with the environment as it stands at
 * that moment.
 */
#include "support/installed_suite.h"

#include <QDir>

namespace selvanix {

InstalledSuite::InstalledSuite() {
  Install(BuiltProgramsFolder(), programs_);
  Install(SourceFolder("data"), programs_);
  QDir().mkpath(settings_.Path());
  SetVariable("XDG_CONFIG_HOME", home_.Path());
}

ChildProcess& InstalledSuite::Start(const QString& program, const QStringList& arguments) {
  // A list keeps earlier references valid as more programs start.
  return running_.emplace_back(programs_.Program(program), arguments, environment_, programs_.Path());
}

}  // namespace selvanix
