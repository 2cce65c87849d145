#pragma once

#include <functional>

// What the programs that put a simulated instrument on a COM port share.
namespace selvanix {

// Runs the program's own part inside a core application, and reports what it throws on the standard error.
int RunCommand(int argc, char** argv, const std::function<int()>& run);

class SimulatedInstrument;

// Puts the instrument on the COM port, says so with the announcement, and serves it until a signal asks the
// program to end. The link COMn goes away only when the carrier does, so a signal must not end the program
// outright.
int ServeUntilInterrupted(SimulatedInstrument& instrument, int comPort, const char* announcement);

}  // namespace selvanix
