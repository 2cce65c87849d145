#pragma once

#include <functional>

#include <QProcess>

#include "platform/clock.h"

namespace selvanix {

// Long enough for a busy machine. Only a test that is failing ever waits that long.
inline constexpr Milliseconds kPatience{30'000};

// Polls in real time while the event loop runs, so that simulated instruments go on answering. False when the
// time runs out first.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, Milliseconds timeout = kPatience);

// A process that a test starts. It does not outlive this object, and neither does anything that it starts.
class ChildProcess final : public QProcess {
 public:
  // Throws when the program cannot be started. Its error output goes to the test's.
  ChildProcess(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
               const QString& workingFolder = {});
  ~ChildProcess() override;

  bool IsRunning() const { return state() != NotRunning; }

  // True when it ends by itself, in time and with exit code 0.
  [[nodiscard]] bool EndsWell(Milliseconds timeout = kPatience);

 private:
  qint64 group_ = 0;
};

}  // namespace selvanix
