/*
 * Ties three commands of a record window to modeless windows: two open FormPrint and differ only
 * in the Output set on it, and the third opens FormBatchPrint with the window's browser.
 */
#include "mirelton/audiometry/ui/print_commands.h"

#include "mirelton/audiometry/ui/form_batch_print.h"
#include "mirelton/audiometry/ui/form_print.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

void AddPrintCommands(RecordWindow& window, const Services& services, const ReportSources& sources) {
  using enum Commands::When;
  Commands& commands = window.GetCommands();
  const auto offer = [&window, services, sources](Output output) {
    ShowModeless<FormPrint>(window, services, sources, window)->SetOutput(output);
  };
  // Each command keeps its own copy of the lambda, because the local one is gone when the command
  // runs.
  commands.On("mnuSetupPrinter", Browsing, [offer] { offer(Output::Preview); });
  commands.On("mnuPrint", Browsing, [offer] { offer(Output::Printer); });
  commands.On("mnuBatchPrint", Always, [&window, services, sources] {
    ShowModeless<FormBatchPrint>(window, services, sources, window.Browser());
  });
}

}  // namespace selvanix::mirelton
