#pragma once

#include "mirelton/audiometry/audiogram_report.h"
#include "mirelton/patients/record_browser.h"
#include "mirelton/patients/ui/job_dialog.h"

class QLabel;
class QProgressBar;

namespace selvanix::mirelton {

// Prints the audiogram report of every row that the register lists. Cancelling while it runs ends the
// batch after the report in hand.
class FormBatchPrint final : public JobDialog {
  Q_OBJECT

 public:
  FormBatchPrint(const Services& services, const ReportSources& sources, RecordBrowser& browser,
                 QWidget* parent);

  void accept() override;

 private:
  void ShowCount();
  bool Print(QPrinter& printer);

  const Services services_;
  const ReportSources sources_;
  RecordBrowser& browser_;
  const Register& listed_;
  QLabel* count_;
  QProgressBar* progress_;
};

}  // namespace selvanix::mirelton
