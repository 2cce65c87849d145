/*
 * Starts a test's helper program in a process group of its own and ends the whole group with the
 * object. Waiting is done by polling, with the event loop running between checks.
 */
#include "support/child_process.h"

#include <csignal>
#include <stdexcept>
#include <sys/prctl.h>
#include <unistd.h>

namespace selvanix {

bool WaitUntil(const std::function<bool()>& condition, Milliseconds timeout) {
  SystemClock clock;
  const Milliseconds deadline = clock.Elapsed() + timeout;
  // The condition is asked before the deadline, so one that already holds succeeds even with a
  // timeout of zero.
  while (!condition()) {
    if (clock.Elapsed() >= deadline) return false;
    clock.Wait(Milliseconds(10));
  }
  return true;
}

ChildProcess::ChildProcess(const QString& program, const QStringList& arguments,
                           const QProcessEnvironment& environment, const QString& workingFolder) {
  setProcessEnvironment(environment);
  setWorkingDirectory(workingFolder);
  setProcessChannelMode(ForwardedErrorChannel);
  setChildProcessModifier([] {
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // in case the test itself is killed
  });
  start(program, arguments);
  // After this throw the destructor does not run, so killpg never gets a group of 0, which would
  // mean the test's own.
  if (!waitForStarted()) throw std::runtime_error("Cannot start " + program.toStdString());
  group_ = processId();
}

// Asked first, so that an X server takes its socket away with it.
ChildProcess::~ChildProcess() {
  constexpr int kGraceMs = 2000;
  // SIGKILL follows even when the program has ended, because its children may still be in the
  // group.
  for (const int signal : {SIGTERM, SIGKILL}) {
    ::killpg(static_cast<pid_t>(group_), signal);
    waitForFinished(kGraceMs);
  }
}

bool ChildProcess::EndsWell(Milliseconds timeout) {
  return WaitUntil([this] { return !IsRunning(); }, timeout) && exitStatus() == NormalExit && exitCode() == 0;
}

}  // namespace selvanix
