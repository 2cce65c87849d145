#include "mirelton/audiometry/ui/form_recat.h"

#include <algorithm>

#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "mirelton/audiometry/recat_all.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

FormRecat::FormRecat(QWidget* parent)
    : JobDialog(parent),
      status_(MakeLabel("Label1", strings::kRecategorising)),
      progress_(MakeNamed<QProgressBar>("ProgressBar1")),
      button_(MakeButton("Command1", strings::kStop, this, &QDialog::reject)) {
  NameDialog(this, "FormRecat", strings::kRecatTitle);
  progress_->setMinimumWidth(320);

  auto* layout = MakeFixedLayout<QVBoxLayout>(this);
  layout->setSpacing(12);
  layout->addWidget(status_);
  layout->addWidget(progress_);
  layout->addWidget(button_, 0, Qt::AlignRight);
}

void FormRecat::Run(const Services& services, const Settings& settings) {
  status_->setText(strings::kRecategorising);
  button_->setText(strings::kRecatStop);
  bool finished = false;
  RunJob([&] {
    finished = RecatAll(services, settings, [this](int done, int patientCount) {
      // A bar without a range would show itself busy for ever.
      progress_->setMaximum(std::max(patientCount, 1));
      progress_->setValue(done);
      return !IsStopRequested();
    });
  });
  // Stop may come while the last patient is saved, when there is nothing left to stop: it still counts.
  status_->setText(finished && !IsStopRequested() ? strings::kRecatFinished : strings::kRecatStopped);
  button_->setText(strings::kClose);
  ShowInFront(this);
}

}  // namespace selvanix::mirelton
