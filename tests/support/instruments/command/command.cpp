/*
 * Holds the frame around a simulated instrument's program: errors become exit code 1, and a signal
 * becomes an orderly return from the event loop.
 */
#include "support/instruments/command/command.h"

#include <csignal>
#include <cstdio>

#include <QCoreApplication>
#include <QTimer>

#include "platform/clock.h"
#include "platform/error.h"
#include "support/instruments/terminal_carrier.h"

namespace selvanix {
namespace {

// A signal handler may portably write only a flag of this kind.
volatile std::sig_atomic_t interrupted = 0;

}  // namespace

int RunCommand(int argc, char** argv, const std::function<int()>& run) {
  const QCoreApplication application(argc, argv);
  try {
    return run();
  } catch (const Error& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}

int ServeUntilInterrupted(SimulatedInstrument& instrument, int comPort, const char* announcement) {
  const SystemClock clock;
  // Made before the announcement, so that the port is there once it is printed.
  const TerminalCarrier carrier(instrument, clock, comPort);
  std::printf(announcement, comPort);
  std::fflush(stdout);

  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, [](int) { interrupted = 1; });
  QTimer watch;
  // The handler only sets the flag; quitting happens here, up to about 100 ms later.
  watch.callOnTimeout([] {
    if (interrupted) QCoreApplication::quit();
  });
  watch.start(Milliseconds(100));
  return QCoreApplication::exec();
}

}  // namespace selvanix
