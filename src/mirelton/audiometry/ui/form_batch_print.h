#pragma once

#include <QDialog>

#include "mirelton/audiometry/audiogram_report.h"

class QLabel;
class QProgressBar;

namespace selvanix::mirelton {

// Prints the audiogram report of every row that the register lists. Cancelling while it runs ends the
// batch after the report in hand.
class FormBatchPrint final : public QDialog {
  Q_OBJECT

 public:
  FormBatchPrint(const Services& services, const ReportSources& sources, const Register& listed,
                 QWidget* parent);

  void accept() override;
  void reject() override;

 private:
  enum class State { Waiting, Printing, Stopping };

  void ShowCount();
  bool Print(QPrinter& printer);

  const Services services_;
  const ReportSources sources_;
  const Register& listed_;
  QLabel* count_;
  QProgressBar* progress_;
  State state_ = State::Waiting;
};

}  // namespace selvanix::mirelton
