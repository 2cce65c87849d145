/*
 * Builds the program's objects, shows the window and runs the event loop. Objects passed on by
 * reference are declared before their users, and so outlive them.
 */
#include <QApplication>
#include <QTimer>

#include "dualKX470/program.h"
#include "dualKX470/ui/main_window.h"
#include "dualKX470/ui/modal_dialogs.h"
#include "instrument/records/file_names.h"
#include "platform/files.h"
#include "platform/ui/appearance.h"
#include "platform/ui/dialog_prompts.h"

int main(int argc, char** argv) {
  using namespace selvanix;

  // Results leave the program in the store file and the exchange files alike.
  KeepNewFilesPrivate();
  // Read before QApplication is built, as that removes the arguments it knows from argc and argv.
  const auto commandLine = instrument::FendraCommandLine::FromArguments(argc, argv);
  const QApplication application(argc, argv);
  SetUpApplication(instrument::kKX470Program);

  const std::unique_ptr<SerialPort> port = MakeSystemSerialPort();
  instrument::SystemUsbLibrary usbLibrary;
  instrument::InstrumentLink link(*port, usbLibrary);
  SystemClock clock;
  DialogPrompts prompts;
  kx470::ModalDialogs dialogs(prompts);
  kx470::Program program(
      {link, clock, prompts, dialogs, kx470::SettingsFile(WindowsFolder()), CurrentFolder()}, commandLine);

  kx470::MainWindow window(program, prompts);
  dialogs.SetOwner(&window);
  window.show();
  // The zero timer fires only once exec() runs, so Start() has a live event loop.
  QTimer::singleShot(0, &program, &kx470::Program::Start);
  return QApplication::exec();
}
