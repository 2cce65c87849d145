#pragma once

#include "mirelton/core/services.h"
#include "mirelton/core/settings.h"
#include "mirelton/patients/ui/job_dialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace selvanix::mirelton {

// Shows how far the recategorising of the whole database has come, and lets the user stop it.
class FormRecat final : public JobDialog {
  Q_OBJECT

 public:
  explicit FormRecat(QWidget* parent);

  // Returns when the walk has ended. The window then stays open to say how.
  void Run(const Services& services, const Settings& settings);

 private:
  QLabel* status_;
  QProgressBar* progress_;
  QPushButton* button_;
};

}  // namespace selvanix::mirelton
