// Puts the simulated audiometer on a COM port, for trying the real programs by hand.

#include <QCommandLineParser>
#include <QCoreApplication>

#include "platform/serial_port.h"
#include "support/instruments/command/command.h"
#include "support/instruments/simulated_audiometer.h"

namespace selvanix {
namespace {

// One level for all frequencies, or a list from 125 Hz up whose last level goes for the rest.
instrument::EarThresholds ParseLevels(const QString& text) {
  // Splitting gives at least one item even for an empty text, so last() has something to return.
  // An item that is not a whole number becomes 0.
  const QStringList levels = text.split(',');
  instrument::EarThresholds thresholds;
  // The text "10,20" gives 10 for the first frequency and 20 for all the others.
  for (qsizetype i = 0; i < std::ssize(thresholds); ++i)
    thresholds[i] = levels.value(i, levels.last()).toInt();
  return thresholds;
}

int Run() {
  // The position in this list is cast to Listener::Habit below, so the order must match that
  // enumeration.
  const QStringList habits{"steady", "erratic", "deaf", "holding"};
  QCommandLineParser parser;
  parser.setApplicationDescription("A simulated KX470 audiometer with a listener, on a COM port.");
  parser.addHelpOption();
  parser.addOptions({{"port", "The COM port, 1 unless given.", "number", "1"},
                     {"left", "The left ear's thresholds in dB HL: one, or a list from 125 Hz up.", "levels",
                      "10,10,10,10,15,15,20,30,45,35,25"},
                     {"right", "The right ear's.", "levels", "5,5,5,10,10,10,15,20,30,25,20"},
                     {"habit", "The listener's: " + habits.join(", ") + '.', "habit", habits.first()},
                     {"kx430", "The model without the Bekesy test."}});
  // This ends the program itself for the help option or an unknown one.
  parser.process(*QCoreApplication::instance());
  const int port = parser.value("port").toInt();
  const qsizetype habit = habits.indexOf(parser.value("habit"));
  // An unknown habit has index -1. showHelp exits with code 1 and does not return, so the cast
  // below gets only a listed habit.
  if (port < 1 || port > kLastComPort || habit < 0) parser.showHelp(1);

  SimulatedAudiometer audiometer;
  audiometer.listener.thresholds = {ParseLevels(parser.value("left")), ParseLevels(parser.value("right"))};
  audiometer.listener.habit = static_cast<Listener::Habit>(habit);
  // Copied after the listener's thresholds are set, so the stored readings agree with what the
  // listener hears.
  audiometer.readings = audiometer.listener.thresholds;
  audiometer.hasBekesy = !parser.isSet("kx430");

  return ServeUntilInterrupted(audiometer, port, "The audiometer is on COM%d. Ctrl+C switches it off.\n");
}

}  // namespace
}  // namespace selvanix

int main(int argc, char** argv) { return selvanix::RunCommand(argc, argv, selvanix::Run); }
