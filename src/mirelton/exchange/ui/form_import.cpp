#include "mirelton/exchange/ui/form_import.h"

#include <QBoxLayout>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include "mirelton/core/file_choices.h"
#include "mirelton/exchange/harnock_import.h"
#include "mirelton/exchange/old_version_import.h"
#include "mirelton/patients/ui/entry_boxes.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

FormImport::FormImport(const Services& services, const Settings& settings, QWidget* parent)
    : QDialog(parent),
      services_(services),
      settings_(settings),
      counter_(MakeNamed<QLineEdit>("Text1")),
      start_(MakeNamed<QPushButton>("Command2", strings::kStart)),
      cancel_(MakeNamed<QPushButton>("Command1")) {
  setObjectName("FormImport");
  SetLocked(counter_, true);
  counter_->setAlignment(Qt::AlignRight);
  counter_->setFocusPolicy(Qt::NoFocus);
  auto* count = new QHBoxLayout;
  count->addWidget(MakeLabel("No", strings::kRecordsImportedSoFar, counter_));
  count->addWidget(counter_);

  auto* buttons = new QDialogButtonBox;
  buttons->addButton(start_, QDialogButtonBox::AcceptRole);
  buttons->addButton(cancel_, QDialogButtonBox::RejectRole);

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->setSpacing(12);
  layout->addLayout(count);
  layout->addWidget(buttons);

  connect(start_, &QPushButton::clicked, this, &FormImport::Start);
  connect(cancel_, &QPushButton::clicked, this, &FormImport::reject);
  connect(&services_.activity, &Activity::Changed, this, [this] { SetState(state_); });
}

void FormImport::SetSource(Source source) {
  source_ = source;
  setWindowTitle(source == Source::Harnock ? QString("Import Harnock Data")
                                           : strings::kImportOldVersionTitle);
  SetState(State::Ready);
}

void FormImport::reject() {
  const bool running = state_ == State::Running || state_ == State::StopRequested;
  running ? SetState(State::StopRequested) : QDialog::reject();
}

void FormImport::SetState(State state) {
  state_ = state;
  start_->setEnabled(state == State::Ready && services_.activity.IsIdle());
  cancel_->setText(state == State::Ready ? strings::kCancel : strings::kStop);
}

void FormImport::Start() {
  SetState(State::Running);
  const std::optional<QString> path = ChooseFile();
  const bool hasRun = path && ImportFile(*path);
  SetState(State::Spent);
  if (hasRun) accept();
}

std::optional<QString> FormImport::ChooseFile() const {
  const bool isHarnock = source_ == Source::Harnock;
  return ChooseFileToRead(
      services_,
      {.title = windowTitle(),
       .filter = isHarnock ? "Mirelton3.1 CSV file (*.dat *.DAT)" : "Mirelton3.1 CSV file (*.csv *.CSV)",
       .folder = isHarnock ? services_.programFolder.Path() : QDir::rootPath()});
}

bool FormImport::ImportFile(const QString& path) {
  const auto progress = [this](int linesRead) {
    if (linesRead % 2 == 0) counter_->setText(QString::number(linesRead));
    return state_ == State::Running;
  };
  if (source_ == Source::Harnock) return HarnockImport(services_, settings_).ImportFile(path, progress);
  return OldVersionImport(services_, settings_, source_ == Source::OldVersionWithBaseline)
      .ImportFile(path, progress);
}

}  // namespace selvanix::mirelton
