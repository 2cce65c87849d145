/*
 * Prints a report for the rows of the register from a dialog with a record count and a progress
 * bar. Accepting makes sure there are rows, lets the user choose a printer and runs the batch as a
 * job. The batch calls back with the number done; the callback moves the bar and answers whether
 * to go on.
 */
#include "mirelton/audiometry/ui/form_batch_print.h"

#include <algorithm>
#include <utility>

#include <QProgressBar>
#include <QVBoxLayout>

#include "mirelton/patients/print_job.h"
#include "mirelton/patients/ui/idle_only.h"
#include "mirelton/patients/ui/report_output.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

FormBatchPrint::FormBatchPrint(const Services& services, const ReportSources& sources, RecordBrowser& browser,
                               QWidget* parent)
    : JobDialog(parent),
      services_(services),
      sources_(sources),
      browser_(browser),
      listed_(browser.GetRegister()),
      count_(MakeLabel("Label2")),
      progress_(MakeNamed<QProgressBar>("ProgressBar1")) {
  NameDialog(this, "FormBatchPrint", "Batch Print");
  // Shows the number of reports done in place of the usual percentage.
  progress_->setFormat("%v");

  auto* layout = MakeFixedLayout<QVBoxLayout>(this);
  layout->setSpacing(12);
  layout->addWidget(
      MakeLabel("Label1", "Print the audiogram report of every record listed in the register."));
  layout->addWidget(count_);
  layout->addWidget(progress_);
  layout->addWidget(MakeIdleOnlyButtons(this, {"CommandOK", strings::kMenuPrint},
                                        {"CommandCancel", strings::kCancel}, services_.activity));

  // The count has to follow the register while the dialog is open, since accept may cause it to be
  // read again.
  connect(&listed_, &Register::QueryChanged, this, &FormBatchPrint::ShowCount);
  ShowCount();
}

// A register that could not be read lists nothing, and is read again first: the count follows it.
void FormBatchPrint::accept() {
  if (browser_.ListIfUnlisted()) return;
  if (listed_.RecordCount() == 0)
    return services_.prompts.Tell(strings::kNoRecordsAvailable, strings::kNoDataTitle);
  QPrinter printer(QPrinter::HighResolution);
  SetUpPrinter(printer, "Audiograms", QPageLayout::Portrait);
  // A cancelled printer choice, a failure or a stopped batch leaves the dialog open for another
  // try.
  if (ChoosePrinter(printer, this) && Print(printer)) QDialog::accept();
}

void FormBatchPrint::ShowCount() {
  count_->setText(strings::kRecords + QString::number(listed_.RecordCount()));
  // A bar whose minimum and maximum are both 0 shows a busy animation, so an empty register gets a
  // maximum of 1.
  progress_->setMaximum(std::max(1, listed_.RecordCount()));
  progress_->setValue(0);
}

// True when the batch went through every row. Otherwise the bar still shows how far it came.
bool FormBatchPrint::Print(QPrinter& printer) {
  const Activity::Scope running(services_.activity, Activity::Kind::Job);
  const auto goOn = [this](int done) {
    progress_->setValue(done);
    // The stop request is read after the wait, so one that arrives during it ends the batch before
    // the next report.
    services_.clock.Wait(Milliseconds::zero());
    return !IsStopRequested();
  };
  bool printed = false;
  RunJob([&] {
    printed = AttemptPrinting(services_.errors, "printaudiogram",
                              [&] { BatchPrint(services_, sources_, listed_, printer, goOn); });
  });
  // Printing can end without an error because it was stopped, so the stop request is checked as
  // well.
  return printed && !IsStopRequested();
}

}  // namespace selvanix::mirelton
