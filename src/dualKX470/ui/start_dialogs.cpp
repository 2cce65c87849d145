/*
 * Builds the dialogs that ask for the examiner, for the patient's reference with the ears to test,
 * and for the readings to upload. Each one collects its answer in its own widgets or members, and
 * the caller reads it through a getter once the dialog has closed. The upload dialog also checks
 * its answer and stays open while the number is out of range.
 */
#include "dualKX470/ui/start_dialogs.h"

#include <QBoxLayout>
#include <QPushButton>

#include "dualKX470/manual_upload.h"
#include "dualKX470/test_record.h"
#include "dualKX470/ui/dialog_parts.h"
#include "platform/numbers.h"
#include "platform/ui/widgets.h"

namespace selvanix::kx470 {
namespace {

QFormLayout* MakeFixedForm(QDialog* dialog) {
  auto* form = MakeFixedLayout<QFormLayout>(dialog);
  form->setSpacing(12);
  return form;
}

}  // namespace

StartSessionDialog::StartSessionDialog(QStringList knownReferences, QWidget* parent) : QDialog(parent) {
  NameDialog(this, "StartSessionDialog", "Start session");
  knownReferences.sort(Qt::CaseInsensitive);
  list_ = MakeList("ExaminerReference", knownReferences, 0);
  list_->setEditable(true);
  list_->setCompleter(nullptr);  // it would turn a new examiner "JS" into a known "JSMITH"
  list_->setMinimumContentsLength(12);
  // The line edit exists only once the box is editable, so setEditable has to come first.
  list_->lineEdit()->setMaxLength(kExaminerReferenceLength);
  // The first known reference is shown selected, so typing replaces it.
  list_->lineEdit()->selectAll();

  QFormLayout* form = MakeFixedForm(this);
  AddRow(form, "Examiner Reference", list_);
  form->addRow(MakeDialogButtons(this, {"Ok", "OK"}));
}

QString StartSessionDialog::ExaminerReference() const {
  return list_->currentText().left(kExaminerReferenceLength);
}

PatientReferenceDialog::PatientReferenceDialog(const QString& reference, QWidget* parent)
    : QDialog(parent), field_(MakeField("Reference", kPatientReferenceLength, reference)) {
  NameDialog(this, "PatientReferenceDialog", "Patient Reference");
  field_->setMinimumWidth(180);
  field_->selectAll();  // typing replaces the last patient's reference, and does not add to it
  QFormLayout* form = MakeFixedForm(this);
  AddRow(form, "Patient reference code", field_);

  // The texts are matched to the values of Ears by position, so both must keep the same order.
  const EnumArray<Ears, ButtonText, 3> texts{
      {{{"FullTest", "Full Test"}, {"LeftOnly", "Left only"}, {"RightOnly", "Right only"}}}};
  auto* row = new QHBoxLayout;
  form->addRow(row);
  for (const Ears ears : EnumValues<Ears, 3>()) {
    auto* button = MakeNamed<QPushButton>(texts[ears].name, texts[ears].text, this);
    button->setDefault(ears == Ears::Both);
    row->addWidget(button);
    // The choice is stored before accept() closes the dialog, so that ChosenEars is right when the
    // caller resumes. `ears` is captured by value, as the loop variable is gone by the time of a
    // click.
    connect(button, &QPushButton::clicked, this, [this, ears] {
      ears_ = ears;
      accept();
    });
  }
}

UploadDialog::UploadDialog(Prompts& prompts, QWidget* parent)
    : QDialog(parent),
      prompts_(prompts),
      currentReadings_(MakeNamed<QCheckBox>("CurrentReadings", "Current readings")),
      numberField_(MakeField("StoreNumber", 7)) {
  NameDialog(this, "UploadDialog", "Upload Manual Readings");
  QFormLayout* form = MakeFixedForm(this);
  form->addRow(currentReadings_);
  AddRow(form, "Stored audiogram number", numberField_);
  form->addRow(MakeDialogButtons(this, {"Ok", "OK"}, {"Cancel", "Cancel"}));

  // The number counts only without the current readings. A disabled box looks like an empty one, so its label
  // is greyed with it.
  for (QWidget* part : {static_cast<QWidget*>(numberField_), form->labelForField(numberField_)}) {
    part->setEnabled(false);
    connect(currentReadings_, &QCheckBox::toggled, part, &QWidget::setDisabled);
  }
  // The box starts unchecked, so this emits toggled(true), and the connected parts stay disabled.
  currentReadings_->setChecked(true);
}

int UploadDialog::ManualStoreNumber() const {
  // With the box checked, text left in the number field is ignored.
  return currentReadings_->isChecked() ? 0 : LeadingWholeNumber(numberField_->text());
}

void UploadDialog::accept() {
  // Accepts 0 to kLastStoreNumber, both included; 0 must pass because it stands for the current
  // readings. After the message the dialog is still open, with the input kept.
  if (ManualStoreNumber() < 0 || ManualStoreNumber() > kLastStoreNumber) {
    prompts_.Tell("Invalid selection!");
  } else {
    QDialog::accept();
  }
}

}  // namespace selvanix::kx470
