#pragma once

#include <QDialog>

#include "mirelton/audiometry/audiogram_report.h"
#include "mirelton/patients/ui/report_output.h"

namespace selvanix::mirelton {

class OptionFrame;

// Offers the report of the shown audiogram or the summary of the register.
class FormPrint final : public QDialog {
  Q_OBJECT

 public:
  FormPrint(const Services& services, const ReportSources& sources, RecordWindow& window, QWidget* parent);

  void SetOutput(Output output);

  void accept() override;

 private:
  void PrintAudiogram();
  void PrintDatabase();

  const Services services_;
  const ReportSources sources_;
  RecordWindow& window_;
  OptionFrame* reports_;
  Output output_ = Output::Printer;
};

}  // namespace selvanix::mirelton
