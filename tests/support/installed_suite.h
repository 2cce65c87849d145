#pragma once

#include <list>

#include "support/testing.h"
#include "support/virtual_desktop.h"

namespace selvanix {

// The real programs as a user has them: a folder with copies of those that are built and of the data files,
// settings of their own, and a screen. Whatever still runs at the end is killed.
class InstalledSuite {
 public:
  InstalledSuite();

  const Folder& Programs() const { return programs_; }

  // Their Windows folder, for settings files and for a TerminalCarrier.
  const Folder& Settings() const { return settings_; }

  const VirtualDesktop& Desktop() const { return desktop_; }

  // For the programs started from now on.
  void SetVariable(const QString& name, const QString& value) { environment_.insert(name, value); }

  // Starts a program in the program folder.
  ChildProcess& Start(const QString& program, const QStringList& arguments = {});

 private:
  ScratchFolder programs_;
  ScratchFolder home_;
  Folder settings_{home_.File("selvanix")};
  VirtualDesktop desktop_;
  QProcessEnvironment environment_ = desktop_.Environment();
  std::list<ChildProcess> running_;
};

}  // namespace selvanix
