/*
 * Edits the patient of a test. The constructor copies the patient out of the shared record and
 * builds the fields over that copy, and OK hands the copy back whole. Each text field is
 * registered together with the string it fills, so storing and clearing are loops over one list,
 * while the date lists and the sex buttons are handled apart. The sex buttons, Clear and the
 * previous test act on the PatientSeparation directly, without waiting for OK.
 */
#include "dualKX470/ui/patient_details_dialog.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QRadioButton>

#include "dualKX470/ui/dialog_parts.h"
#include "dualKX470/ui/previous_test_dialog.h"
#include "platform/ui/widgets.h"

namespace selvanix::kx470 {
namespace {

constexpr int kNameLength = 63;
constexpr int kEmploymentLength = 31;
constexpr int kShortLength = 11;

// Changes only a to z: "sw1a 1aa" becomes "SW1A 1AA", while accented letters, digits and spaces
// stay as typed.
void CapitaliseAscii(QString& text) {
  for (QChar& c : text) {
    if (c >= 'a' && c <= 'z') c = c.toUpper();
  }
}

}  // namespace

PatientDetailsDialog::PatientDetailsDialog(PatientSeparation& patients, bool testRunning, QWidget* parent)
    : QDialog(parent), patients_(patients), patient_(patients.Record().patient), testRunning_(testRunning) {
  NameDialog(this, "PatientDetailsDialog", "Patient details");
  auto* layout = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  layout->addLayout(columns);
  columns->addLayout(MakePersonForm(), 1);
  columns->addSpacing(18);
  columns->addLayout(MakeAddressForm(), 1);

  auto* birthAndSex = new QHBoxLayout;
  layout->addLayout(birthAndSex);
  birthAndSex->addWidget(MakeBirthGroup());
  birthAndSex->addSpacing(18);
  birthAndSex->addLayout(MakeSexRow(), 1);
  layout->addSpacing(6);
  layout->addLayout(MakeButtonRow());
  // The first registered field is Reference, because MakePersonForm runs before the other
  // builders. Building in another order would preselect another field.
  fields_.front().first->selectAll();
  resize(FitToScreen({680, sizeHint().height()}));
}

void PatientDetailsDialog::accept() {
  // The texts must be in patient_ before the postcode is capitalised there and the whole is handed
  // over.
  for (const auto& [field, text] : fields_) *text = field->text();
  CapitaliseAscii(patient_.postcode);
  patient_.birthDayIndex = dayList_->currentIndex();
  patient_.birthMonthIndex = monthList_->currentIndex();
  // Everything but "F", an empty text included, becomes "M". MakeSexRow checks Male in the same
  // cases, so what is stored agrees with what is shown.
  if (patient_.sexText != "F") patient_.sexText = "M";
  patients_.GiveDetails(patient_);
  QDialog::accept();
}

// Keeps the address of `text`, which must therefore stay valid as long as the dialog can be
// accepted. The callers pass strings inside patient_, a member of the dialog.
QLineEdit* PatientDetailsDialog::MakeBoundField(const QString& name, int maxLength, QString& text) {
  return fields_.emplace_back(MakeField(name, maxLength, text), &text).first;
}

QFormLayout* PatientDetailsDialog::MakePersonForm() {
  auto* form = new QFormLayout;
  AddRow(form, "Reference", MakeBoundField("Reference", kPatientReferenceLength, patient_.reference));
  AddRow(form, "Forenames", MakeBoundField("Forenames", kNameLength, patient_.forenames));
  AddRow(form, "Surname", MakeBoundField("Surname", kNameLength, patient_.surname));
  AddRow(form, "Department", MakeBoundField("Department", kEmploymentLength, patient_.departmentText));
  AddRow(form, "Rank/Position", MakeBoundField("Rank", kEmploymentLength, patient_.rankText));
  AddRow(form, "Company", MakeBoundField("Company", kEmploymentLength, patient_.companyText));
  return form;
}

QFormLayout* PatientDetailsDialog::MakeAddressForm() {
  auto* form = new QFormLayout;
  int number = 0;
  for (QString& line : patient_.addressLines) {
    ++number;
    AddRow(form, "Address " + QString::number(number),
           MakeBoundField(IndexedName("Address", number), kNameLength, line));
  }
  AddRow(form, "Postcode", MakeBoundField("Postcode", kShortLength, patient_.postcode));
  return form;
}

QGroupBox* PatientDetailsDialog::MakeBirthGroup() {
  dayList_ = MakeList("Day", CountTo(31), patient_.birthDayIndex);
  monthList_ = MakeList("Month", CountTo(12), patient_.birthMonthIndex);
  QLineEdit* year = MakeBoundField("Year", kShortLength, patient_.birthYearText);
  year->setMaximumWidth(70);

  auto* group = MakeNamed<QGroupBox>("DateOfBirth", "Date of Birth");
  auto* row = new QHBoxLayout(group);
  // The object names double as the visible captions, so renaming one of these fields also changes
  // what the user reads.
  for (QWidget* field : QList<QWidget*>{dayList_, monthList_, year}) {
    row->addWidget(MakeLabel(field->objectName() + "Label", field->objectName(), field));
    row->addWidget(field);
  }
  return group;
}

QLayout* PatientDetailsDialog::MakeSexRow() {
  auto* male = MakeNamed<QRadioButton>("Male", "Male");
  auto* female = MakeNamed<QRadioButton>("Female", "Female");
  (patient_.sexText == "F" ? female : male)->setChecked(true);
  // The signal is clicked, which setChecked does not emit, so showing the stored sex above does
  // not give it to the record again.
  for (const auto& [button, sexText] : {std::pair(male, "M"), {female, "F"}}) {
    connect(button, &QRadioButton::clicked, this, [this, sexText] {
      patient_.sexText = sexText;
      patients_.GiveSex(sexText);
    });
  }

  auto* row = new QHBoxLayout;
  // One text line of margin lowers the buttons, since the group box beside them has its title at
  // the top.
  row->setContentsMargins(0, fontMetrics().height(), 0, 0);
  row->addWidget(male);
  row->addWidget(female);
  row->addStretch();
  return row;
}

QLayout* PatientDetailsDialog::MakeButtonRow() {
  QPushButton* clear = MakeButton("Clear", "Clear", this, &PatientDetailsDialog::Clear);
  QPushButton* previous = MakeButton("Previous", "Previous", this, &PatientDetailsDialog::EditPreviousTest);

  auto* row = new QHBoxLayout;
  for (QPushButton* button : {clear, previous}) {
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // Clear, which takes effect at once.
    button->setAutoDefault(false);
    button->setParent(this);
    row->addWidget(button);
  }
  row->addWidget(MakeDialogButtons(this, {"Ok", "OK"}, {"Cancel", "Cancel"}), 1);
  return row;
}

void PatientDetailsDialog::EditPreviousTest() {
  // The dialog edits this copy, so the record changes only when the dialog is accepted.
  PreviousTest previous = patients_.Record().previous;
  if (PreviousTestDialog(previous, this).exec() == QDialog::Accepted) patients_.GivePreviousTest(previous);
}

void PatientDetailsDialog::Clear() {
  patients_.Clear(testRunning_);
  // The sex survives, because the radio buttons are not touched here and must still match
  // patient_. All other members return to their defaults, in step with the fields emptied below.
  patient_ = {.sexText = patient_.sexText};
  for (const auto& [field, text] : fields_) field->clear();
  dayList_->setCurrentIndex(0);
  monthList_->setCurrentIndex(0);
}

}  // namespace selvanix::kx470
