#include <QApplication>

#include "fendra/launcher.h"
#include "fendra/ui/modal_dialogs.h"
#include "instrument/records/file_names.h"
#include "platform/files.h"
#include "platform/ui/appearance.h"
#include "platform/ui/dialog_prompts.h"

int main(int argc, char** argv) {
  using namespace selvanix;

  // Results and registers leave the program in the exchange files.
  KeepNewFilesPrivate();
  const auto commandLine = instrument::FendraCommandLine::FromArguments(argc, argv);
  const QApplication application(argc, argv);
  SetUpApplication(instrument::kFendraProgram);

  const auto port = MakeSystemSerialPort();
  instrument::SystemUsbLibrary usbLibrary;
  instrument::InstrumentLink link(*port, usbLibrary);
  SystemClock clock;
  SystemLauncher launcher;
  DialogPrompts prompts;
  fendra::ModalDialogs dialogs;

  // The outcome is in Seldata.tmp, never in the exit code.
  fendra::RunLauncher({commandLine, CurrentFolder(), link, clock, launcher, prompts, dialogs},
                      WindowsFolder());
  return 0;
}
