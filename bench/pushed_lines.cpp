#include "pushed_lines.h"

#include <benchmark/benchmark.h>
#include <chrono>

#include "mirelton/exchange/rb470/rb470_link.h"
#include "support/fake_clock.h"
#include "support/instruments/in_process_carrier.h"
#include "support/instruments/simulated_rb470.h"
#include "support/scripted_prompts.h"
#include "support/testing.h"

namespace selvanix::mirelton {
namespace {

constexpr int kTransferLines = 2'000;
constexpr int kTimedLines = 20;

// A record line of the length that the installed conversion file gives.
const QByteArray kLine =
    R"(IMPORT,MODE3,"P1234","Jones","Sam",02/03/1970,"F","Acme Ltd","Forge","Welder","",01/06/2020,)"
    R"(11:00:00,,"MANUAL",05/01/2020,"Lee",4711,"1 High St","","","","","",)"
    "5,10,15,20,25,30,35,40,45,50,55,60,65,70,75,80,5,10,15,20,25,30,35,40,45,50,55,60,65,70,75,80\r\n";

// The link of a running program, without its windows, on an instrument that pushes its records.
class PushingInstrument {
 public:
  PushingInstrument() { link_.ResetRB470Link(); }

  // Sends a whole transfer, line by line, and gives the time that the lines from `first` on took.
  std::chrono::duration<double> TimeTransfer(int first) {
    link_.DiscardAll();
    std::chrono::steady_clock::duration timed{};
    for (int line = 1; line <= kTransferLines; ++line) {
      instrument_.Send(kLine);
      const auto start = std::chrono::steady_clock::now();
      port_.Deliver();
      if (line >= first && line < first + kTimedLines) timed += std::chrono::steady_clock::now() - start;
    }
    if (link_.Buffer().Received().lines.size() != kTransferLines) qFatal("Pushed lines were lost.");
    return timed;
  }

 private:
  ScratchFolder folder_;
  ScriptedPrompts prompts_;
  FakeClock clock_;
  Database database_;
  ErrorLog errors_{folder_, clock_, prompts_};
  Activity activity_;
  User user_;
  const Services services_{database_, prompts_, clock_, errors_, activity_, folder_, user_};
  const Rb470Settings settings_{.comPort = 1, .modelCode = "S5"};
  SimulatedRb470 instrument_;
  SimulatedSerialPort port_{instrument_, clock_};
  Rb470Link link_{services_, settings_, port_};
};

}  // namespace

void AddPushedLines() {
  // Named by the line at the edge of the transfer: the first twenty lines, and the last twenty.
  for (const auto& [name, first] :
       {std::pair("PushedLine/1", 1), {"PushedLine/2000", kTransferLines - kTimedLines + 1}}) {
    const auto run = [first](benchmark::State& state) {
      PushingInstrument pushing;
      while (state.KeepRunning()) state.SetIterationTime(pushing.TimeTransfer(first).count() / kTimedLines);
    };
    benchmark::RegisterBenchmark(name, run)->Iterations(20)->Unit(benchmark::kMicrosecond)->UseManualTime();
  }
}

}  // namespace selvanix::mirelton
