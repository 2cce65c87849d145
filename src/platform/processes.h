#pragma once

#include <QStringList>

#include "platform/folders.h"

namespace selvanix {

// Starts the suite's other programs.
class Launcher {
 public:
  virtual ~Launcher() = default;

  // Runs the program at an absolute path, without a shell, and returns when it has ended. Meanwhile the
  // caller's windows paint and take no input. False when the program could not be started.
  [[nodiscard]] virtual bool RunAndWait(const QString& program, const QStringList& arguments,
                                        const Folder& workingFolder) = 0;
};

class SystemLauncher final : public Launcher {
 public:
  bool RunAndWait(const QString& program, const QStringList& arguments, const Folder& workingFolder) override;
};

}  // namespace selvanix
