/*
 * Imports a file from another program as a job, with a running count and a button to stop it.
 * SetSource() readies the window, and Start() then asks for the file and imports it within the
 * same job. A progress callback links the import to the window: it carries the count out and the
 * wish to stop back in.
 */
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
    : JobDialog(parent),
      services_(services),
      settings_(settings),
      counter_(MakeNamed<QLineEdit>("Text1")),
      start_(MakeButton("Command2", strings::kStart, this, &FormImport::Start)),
      cancel_(MakeButton("Command1", strings::kCancel, this, &QDialog::reject)) {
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

  auto* layout = MakeFixedLayout<QVBoxLayout>(this);
  layout->setSpacing(12);
  layout->addLayout(count);
  layout->addWidget(buttons);

  // Work elsewhere in the program changes whether Start may be pressed, so the buttons follow each
  // change of activity.
  connect(&services_.activity, &Activity::Changed, this, &FormImport::ShowButtons);
}

void FormImport::SetSource(Source source) {
  source_ = source;
  setWindowTitle(source == Source::Harnock ? QString("Import Harnock Data")
                                           : strings::kImportOldVersionTitle);
  started_ = false;
  ShowButtons();
}

void FormImport::ShowButtons() {
  // Start needs both a fresh source and an idle program. The other button keeps its action and
  // changes only its caption.
  start_->setEnabled(!started_ && services_.activity.IsIdle());
  cancel_->setText(started_ ? strings::kStop : strings::kCancel);
}

void FormImport::Start() {
  started_ = true;
  ShowButtons();
  // Set inside the job and read after it, so RunJob() must have finished the work when it returns.
  // If no file is chosen or the import gives false, the window stays open.
  bool hasRun = false;
  RunJob([&] {
    const std::optional<QString> path = ChooseFile();
    hasRun = path && ImportFile(*path);
  });
  if (hasRun) accept();
}

std::optional<QString> FormImport::ChooseFile() const {
  const bool isHarnock = source_ == Source::Harnock;
  // The old version's file is looked for from the root folder, the Harnock file from the program's
  // own folder.
  return ChooseFileToRead(
      services_,
      {.title = windowTitle(),
       .filter = isHarnock ? "Mirelton3.1 CSV file (*.dat *.DAT)" : "Mirelton3.1 CSV file (*.csv *.CSV)",
       .folder = isHarnock ? services_.programFolder.Path() : QDir::rootPath()});
}

bool FormImport::ImportFile(const QString& path) {
  // Called with the number of lines read so far; false asks the import to stop. The box is
  // refreshed on even numbers only, so after 7 lines it still shows 6.
  const auto progress = [this](int linesRead) {
    if (linesRead % 2 == 0) counter_->setText(QString::number(linesRead));
    return !IsStopRequested();
  };
  if (source_ == Source::Harnock) return HarnockImport(services_, settings_).ImportFile(path, progress);
  // The last argument is true only for the source that also creates a baseline.
  return OldVersionImport(services_, settings_, source_ == Source::OldVersionWithBaseline)
      .ImportFile(path, progress);
}

}  // namespace selvanix::mirelton
