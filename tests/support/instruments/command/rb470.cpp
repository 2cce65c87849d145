// Puts the simulated RB470 on a COM port, for trying Mirelton's import and export by hand.

#include <cstdio>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>

#include "platform/serial_port.h"
#include "support/instruments/command/command.h"
#include "support/instruments/simulated_rb470.h"

namespace selvanix {
namespace {

// In the field order of data/rb470_3.cvt.
QByteArray Record(const QByteArray& patNo, const QByteArray& surname, const QByteArray& date, int level) {
  // Each threshold brings its own leading comma. A level of 5 gives 5, 10, 15 and so on up to 80,
  // sixteen in all, and sixteen empty fields close the record.
  QByteArray thresholds;
  for (int i = 0; i < 16; ++i) thresholds += ',' + QByteArray::number(level + 5 * i);
  // The arguments go between the quotes unescaped, so they must not contain a double quote.
  return "IMPORT,MODE3,\"" + patNo + "\",\"" + surname + "\",\"Sam\",02/03/1970,\"M\",\"Acme\",\"Forge\"," +
         R"("Welder","",)" + date +
         R"(,11:00:00,,"MANUAL",05/01/2020,"Lee",4711,"1 High St","","","","","")" + thresholds +
         QByteArray(",").repeated(16);
}

int Run() {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "A simulated RB470 portable audiometer on a COM port. It holds three tests and keeps those that it is "
      "sent. Each line typed on the standard input exports its tests unasked, as its user would on series 4 "
      "and 5.");
  parser.addHelpOption();
  parser.addOptions({{"port", "The COM port, 1 unless given.", "number", "1"},
                     {"frames", "Answers in the frames of series 1."}});
  parser.process(*QCoreApplication::instance());
  const int port = parser.value("port").toInt();
  // showHelp exits, so nothing below runs with a port out of range.
  if (port < 1 || port > kLastComPort) parser.showHelp(1);

  SimulatedRb470 instrument;
  instrument.format = parser.isSet("frames") ? SimulatedRb470::Format::Frames : SimulatedRb470::Format::Lines;
  instrument.records = {Record("P101", "Jones", "01/06/2020", 5), Record("P102", "O'Brien", "02/06/2020", 10),
                        Record("P103", "Khan", "03/06/2020", 15)};

  // The notifier works in the same event loop that serves the port, so typing needs no thread and
  // nothing here needs a lock.
  QSocketNotifier typed(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&typed, &QSocketNotifier::activated, [&] {
    char ignored[256];
    // What was typed does not matter: one successful read is one export. At the end of the input
    // the descriptor stays readable and would fire without pause, so the notifier is switched off
    // while the instrument goes on serving.
    if (::read(STDIN_FILENO, ignored, sizeof ignored) <= 0) return typed.setEnabled(false);
    instrument.Push();
    // Counted at this moment, so the number follows any change in the records since the start.
    std::printf("Exported %lld tests.\n", static_cast<long long>(instrument.records.size()));
    std::fflush(stdout);
  });
  // The instrument and the notifier are locals that the event loop uses, so they must live until
  // this returns.
  return ServeUntilInterrupted(instrument, port,
                               "The RB470 is on COM%d. Enter exports its tests; Ctrl+C switches it off.\n");
}

}  // namespace
}  // namespace selvanix

int main(int argc, char** argv) { return selvanix::RunCommand(argc, argv, selvanix::Run); }
