#include "support/installed_suite.h"

#include <QDir>
#include <QFile>

namespace selvanix {
namespace {

void CopyFiles(const Folder& source, const Folder& target) {
  for (const QString& name : QDir(source.Path()).entryList(QDir::Files)) {
    if (name != "CMakeLists.txt") QFile::copy(source.File(name), target.File(name));
  }
}

}  // namespace

InstalledSuite::InstalledSuite() {
  CopyFiles(BuiltProgramsFolder(), programs_);
  CopyFiles(SourceFolder("data"), programs_);
  QDir().mkpath(settings_.Path());
  SetVariable("XDG_CONFIG_HOME", home_.Path());
}

ChildProcess& InstalledSuite::Start(const QString& program, const QStringList& arguments) {
  return running_.emplace_back(programs_.Program(program), arguments, environment_, programs_.Path());
}

}  // namespace selvanix
