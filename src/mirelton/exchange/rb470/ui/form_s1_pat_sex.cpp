/*
 * Asks for a patient's sex and date of birth and puts the answers into the caller's record. The
 * constructor fills the boxes from the question, and accept() checks them and writes through the
 * stored reference, so the record must outlive the dialog. A date is required before the dialog
 * accepts; a sex is not.
 */
#include "mirelton/exchange/rb470/ui/form_s1_pat_sex.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

#include "mirelton/patients/ui/entry_boxes.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {
namespace {

enum SexOption { MaleOption, FemaleOption };

QGroupBox* Framed(const QString& name, const QString& caption, QWidget* content) {
  content->setAccessibleName(caption);
  return MakeGroup(name, caption, {content});
}

}  // namespace

FormS1PatSex::FormS1PatSex(Prompts& prompts, const PatientQuestion& question, RB470Record& record,
                           QWidget* parent)
    : QDialog(parent),
      prompts_(prompts),
      record_(record),
      sex_(new OptionRow({{"Option1(0)", strings::kMale}, {"Option1(1)", strings::kFemale}})),
      dateOfBirth_(MakeNamed<DateBox>("MaskDOB", prompts)) {
  NameDialog(this, "FormS1PatSex", strings::kEnterDetailsTitle);
  // An unspecified sex leaves both options unchosen.
  if (question.sex != Sex::NotSpecified)
    sex_->SetChoice(question.sex == Sex::Male ? MaleOption : FemaleOption);
  dateOfBirth_->SetValue(question.dateOfBirth);

  QLabel* patNo = MakeLabel("Label2", question.patNo);
  SetBold(patNo);
  QPushButton* ok = MakeButton("Command1", strings::kOk, this, &QDialog::accept);
  ok->setDefault(true);
  // A click checks the date itself; leaving the box for the button would complain a second time.
  ok->setFocusPolicy(Qt::TabFocus);

  auto* layout = MakeFixedLayout<QGridLayout>(this);
  layout->setSpacing(10);
  layout->addWidget(MakeLabel("Label1", strings::kEnterSexAndDob), 0, 0);
  layout->addWidget(patNo, 0, 1);
  layout->addWidget(Framed("Frame1", strings::kSex, sex_), 1, 0);
  layout->addWidget(Framed("FrameDOB", strings::kColumnDateOfBirth, dateOfBirth_), 1, 1);
  layout->addWidget(ok, 2, 1, Qt::AlignRight);
}

void FormS1PatSex::accept() {
  // Without a choice, the record keeps whatever sex it already had.
  if (const std::optional<int> choice = sex_->Choice()) {
    record_[Rb470Field::Sex] = choice == MaleOption ? "M" : "F";
  }
  // An empty date is refused separately, after Check() has passed. Both returns leave the dialog
  // open, since only the base accept() at the end closes it, and the date is not written until
  // both tests are behind it.
  if (!dateOfBirth_->Check()) return;
  if (dateOfBirth_->Value().isEmpty()) {
    prompts_.Tell(strings::kInvalidDate, strings::kDateErrorTitle);
    return dateOfBirth_->setFocus();
  }
  record_[Rb470Field::DateOfBirth] = dateOfBirth_->Value();
  QDialog::accept();
}

}  // namespace selvanix::mirelton
