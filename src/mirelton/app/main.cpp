/*
 * Sets up Qt, gives the application the real clock, launcher, prompts and serial port, and runs
 * the event loop if the start succeeded.
 */
#include <QApplication>

#include "mirelton/app/ui/application.h"
#include "platform/files.h"
#include "platform/system_info.h"
#include "platform/ui/appearance.h"
#include "platform/ui/dialog_prompts.h"

int main(int argc, char** argv) {
  using namespace selvanix;

  // Patient records leave the program in the database, the log, exports, reports and exchange files alike.
  KeepNewFilesPrivate();
  const QApplication qt(argc, argv);
  SetUpApplication("Mirelton");
  // The loop is ended by Ended below, which comes after the port and the database are closed, not
  // by the disappearance of the last window.
  QApplication::setQuitOnLastWindowClosed(false);

  // These are declared before the application, so they are destroyed after it.
  DialogPrompts prompts;
  SystemClock clock;
  SystemLauncher launcher;
  const auto serialPort = MakeSystemSerialPort();
  mirelton::Application application(
      {ProgramFolder(), prompts, clock, launcher, *serialPort, LocaleIdentifier(QLocale::system())});
  QObject::connect(&application, &mirelton::Application::Ended, [] { QApplication::exit(EXIT_SUCCESS); });
  return application.Start() ? QApplication::exec() : EXIT_FAILURE;
}
