/*
 * While RunJob() is running, reject() only records a stop request and calls Stop().
 */
#include "mirelton/patients/ui/job_dialog.h"

#include <QScopedValueRollback>

namespace selvanix::mirelton {

void JobDialog::reject() {
  if (!busy_) return QDialog::reject();
  stopRequested_ = true;
  Stop();
}

void JobDialog::RunJob(const std::function<void()>& job) {
  // The rollback also happens when `job` throws; otherwise the dialog would keep refusing to
  // close.
  const QScopedValueRollback busy(busy_, true);
  stopRequested_ = false;
  job();
}

}  // namespace selvanix::mirelton
