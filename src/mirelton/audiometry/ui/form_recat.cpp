#include "mirelton/audiometry/ui/form_recat.h"

#include <algorithm>

#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "mirelton/audiometry/recat_all.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

FormRecat::FormRecat(QWidget* parent)
    : QDialog(parent),
      status_(MakeLabel("Label1", strings::kRecategorising)),
      progress_(MakeNamed<QProgressBar>("ProgressBar1")),
      button_(MakeNamed<QPushButton>("Command1", strings::kStop)) {
  setObjectName("FormRecat");
  setWindowTitle(strings::kRecatTitle);
  progress_->setMinimumWidth(320);

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->setSpacing(12);
  layout->addWidget(status_);
  layout->addWidget(progress_);
  layout->addWidget(button_, 0, Qt::AlignRight);
  connect(button_, &QPushButton::clicked, this, &FormRecat::reject);
}

void FormRecat::Run(const Services& services, const Settings& settings) {
  status_->setText(strings::kRecategorising);
  button_->setText(strings::kRecatStop);
  running_ = true;
  stopRequested_ = false;

  const bool finished = RecatAll(services, settings, [this](int done, int patientCount) {
    // A bar without a range would show itself busy for ever.
    progress_->setMaximum(std::max(patientCount, 1));
    progress_->setValue(done);
    return !stopRequested_;
  });

  running_ = false;
  status_->setText(finished ? strings::kRecatFinished : strings::kRecatStopped);
  button_->setText(strings::kClose);
  ShowInFront(this);
}

void FormRecat::reject() {
  stopRequested_ = true;
  if (!running_) QDialog::reject();
}

}  // namespace selvanix::mirelton
