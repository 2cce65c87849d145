#include "mirelton/patients/ui/report_output.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>

#include "mirelton/patients/print_job.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {
namespace {

void ShowPreview(RecordWindow& window, QPrinter& printer, const std::function<void()>& print) {
  QPrintPreviewDialog preview(&printer, &window);
  preview.setObjectName("PrintPreview");
  preview.setWindowTitle(printer.docName());
  preview.resize(FitToScreen({1000, 900}));
  if (window.Browser().GetRegister().GetSide() == Side::Vision) PinToCorner(&preview);
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, print);
  preview.exec();
}

}  // namespace

bool ChoosePrinter(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setObjectName("CommonDialog2");
  return dialog.exec() == QDialog::Accepted;
}

bool OutputReport(RecordWindow& window, const Services& services, Output output, const QString& procedure,
                  const std::function<Report(const TestKey& shownTest)>& makeReport) {
  const std::optional<TestKey> test = window.Browser().ShownTest();
  if (!test) {
    services.prompts.Tell(strings::kNoRecordsAvailable, strings::kNoDataTitle);
    return false;
  }
  Report report;
  if (!AttemptPrinting(services.errors, procedure, [&] { report = makeReport(*test); })) return false;

  QPrinter printer(QPrinter::HighResolution);
  SetUpPrinter(printer, report.name, report.orientation);
  const auto print = [&] {
    AttemptPrinting(services.errors, procedure, [&] { PrintReport(printer, report); });
  };
  if (output == Output::Preview) {
    ShowPreview(window, printer, print);
  } else if (ChoosePrinter(printer, &window)) {
    print();
  }
  return true;
}

}  // namespace selvanix::mirelton
