/*
 * Ties the import, export and print commands of the vision window to their work, all for browsing.
 * A cancelled file choice gives no path and ends the command.
 */
#include "mirelton/vision/ui/vision_commands.h"

#include "mirelton/patients/register_export.h"
#include "mirelton/patients/register_import.h"
#include "mirelton/patients/ui/report_output.h"
#include "mirelton/vision/vision_file.h"
#include "mirelton/vision/vision_report.h"

namespace selvanix::mirelton {

// The handlers keep their own copy of the services but refer to the window, which must therefore
// exist whenever one runs.
void AddVisionCommands(RecordWindow& window, const Services& services) {
  using enum Commands::When;
  Commands& commands = window.GetCommands();
  commands.On("mnuImport", Browsing, [services] {
    if (const std::optional<QString> path = ChooseImportFile(services)) ImportVisionFile(services, *path);
  });
  commands.On("mnuExport", Browsing, [&window, services] {
    const std::optional<QString> path = ChooseExportFile(services, kVisionExportFile);
    // Export is tried just when a path was chosen, and the register goes back to its first row
    // only if it succeeds.
    if (path && ExportVisionFile(services, window.Browser().GetRegister(), *path))
      window.Browser().ReturnToFirstRow();
  });

  const auto printReport = [&window, services](Output output) {
    const auto makeReport = [&services](const TestKey& test) { return VisionReport(services, test); };
    // The window returns to its register after any attempt, a failed one too.
    if (OutputReport(window, services, output, "print (vision)", makeReport)) {
      window.ShowPage(RecordWindow::RegisterPage);
    }
  };
  // Each handler copies printReport, a local that is gone once this function returns.
  commands.On("mnuPrint", Browsing, [printReport] { printReport(Output::Printer); });
  commands.On("mnuPrintPreview", Browsing, [printReport] { printReport(Output::Preview); });
}

}  // namespace selvanix::mirelton
