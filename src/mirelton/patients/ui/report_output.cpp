#include "mirelton/patients/ui/report_output.h"

#include <optional>

#include <QAction>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProgressDialog>

#include "mirelton/patients/print_job.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {
namespace {

// A report of many pages becomes a job, which shows its progress and can be stopped. False when it was.
bool PrintWithProgress(QPrinter& printer, const Report& report, const Services& services, QWidget* parent) {
  constexpr int kPagesWithoutProgress = 20;
  std::optional<Activity::Scope> running;
  std::optional<QProgressDialog> progress;
  return PrintReport(printer, report, [&](int page, int pageCount) {
    if (!progress) {
      if (page <= kPagesWithoutProgress) return true;
      running.emplace(services.activity, Activity::Kind::Job);
      progress.emplace(QString(), strings::kStop, 0, 0, parent);
      NameDialog(&*progress, "PrintProgress", report.name);
      progress->setMinimumWidth(TwipsToPixels(4500));
      progress->setModal(true);
      progress->show();
    }
    progress->setLabelText(pageCount > 0 ? PageCaption(page, pageCount) : "Counting the pages...");
    progress->setMaximum(pageCount);
    if (pageCount > 0) progress->setValue(page - 1);
    services.clock.Wait(Milliseconds::zero());
    return !progress->wasCanceled();
  });
}

// Each report has one orientation, so these two buttons would change nothing.
void HideOrientationButtons(QPrintPreviewDialog& preview) {
  const QStringList texts{QPrintPreviewDialog::tr("Portrait"), QPrintPreviewDialog::tr("Landscape")};
  for (QAction* action : preview.findChildren<QAction*>()) {
    if (texts.contains(action->text())) action->setVisible(false);
  }
}

void ShowPreview(RecordWindow& window, QPrinter& printer, const QString& title,
                 const std::function<bool()>& print) {
  QPrintPreviewDialog preview(&printer, &window);
  NameDialog(&preview, "PrintPreview", title);
  HideOrientationButtons(preview);
  preview.resize(FitToScreen({1000, 900}));
  if (window.Browser().GetRegister().GetSide() == Side::Vision) PinToCorner(&preview);
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&] {
    // Qt frees the pages on show before it asks for new ones, so they must not be drawn meanwhile.
    preview.setUpdatesEnabled(false);
    if (!print()) QMetaObject::invokeMethod(&preview, &QDialog::reject, Qt::QueuedConnection);
    preview.setUpdatesEnabled(true);
  });
  preview.exec();
}

// The report goes to the preview or, through the print dialog, to a printer or a file.
void SendReport(RecordWindow& window, const Services& services, Output output, const QString& procedure,
                const Report& report) {
  QPrinter printer(QPrinter::HighResolution);
  SetUpPrinter(printer, report.name, report.orientation);
  const auto print = [&] {
    bool whole = false;
    AttemptPrinting(services.errors, procedure,
                    [&] { whole = PrintWithProgress(printer, report, services, &window); });
    return whole;
  };
  if (output == Output::Preview) {
    ShowPreview(window, printer, report.name, print);
  } else if (ChoosePrinter(printer, &window)) {
    print();
  }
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
  // A test that cannot be read is reported as a failed print, and nothing is printed.
  Report report;
  if (AttemptPrinting(services.errors, procedure, [&] { report = makeReport(*test); })) {
    SendReport(window, services, output, procedure, report);
  }
  return true;
}

}  // namespace selvanix::mirelton
