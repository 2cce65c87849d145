/*
 * Shows a patient's present number, locked, next to a box for the new one, and passes what is
 * typed to the renumber_ function given by the caller. The OK button ends in accept(), which does
 * the work and turns its outcome into the dialog's result.
 */
#include "mirelton/patients/ui/form_change_pat_no.h"

#include <QBoxLayout>
#include <QKeyEvent>

#include "mirelton/core/schema.h"
#include "mirelton/patients/ui/entry_boxes.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

FormChangePatNo::FormChangePatNo(const Services& services, const QString& oldPatNo, Renumber renumber,
                                 QWidget* parent)
    : QDialog(parent),
      services_(services),
      renumber_(std::move(renumber)),
      newNumber_(MakeNamed<QLineEdit>("TextNewPatNo")) {
  NameDialog(this, "FormChangePatNo", strings::kChangePatientTitle);
  auto* oldNumber = MakeNamed<QLineEdit>("TextOldPatNo", oldPatNo);
  SetLocked(oldNumber, true);
  newNumber_->setMaxLength(kPatNoSize);

  auto* numbers = new QHBoxLayout;
  numbers->addWidget(MakeLabel("Label3", strings::kFrom, oldNumber));
  numbers->addWidget(oldNumber);
  numbers->addWidget(MakeLabel("Label1", strings::kTo, newNumber_));
  numbers->addWidget(newNumber_);

  auto* layout = MakeFixedLayout<QVBoxLayout>(this);
  layout->setSpacing(12);
  layout->addWidget(MakeLabel("Label2", strings::kChangeThePatNo));
  layout->addLayout(numbers);
  layout->addWidget(MakeDialogButtons(this, {"CommandOK", strings::kOk}, {"CommandCanel", strings::kCancel}));
  newNumber_->setFocus();
}

QString FormChangePatNo::NewPatNo() const { return newNumber_->text(); }

void FormChangePatNo::accept() {
  // An empty number leaves the dialog open for another try.
  if (NewPatNo().isEmpty()) return services_.prompts.Tell(strings::kEnterNewPatNo, strings::kNoPatNoTitle);

  // Stays false both when the number is taken and when renumber_ throws. Only the first case gets
  // the message below, as a throw skips it.
  bool changed = false;
  services_.errors.Attempt(" (changepatientno:954)", [&] {
    changed = renumber_(NewPatNo());
    if (!changed) services_.prompts.Tell(strings::kPatNoInUse, strings::kInvalidNumberTitle);
  });
  // The dialog closes on failure too, and Rejected tells the caller that the number is unchanged.
  done(changed ? Accepted : Rejected);
}

// No button of this dialog answers to Escape.
void FormChangePatNo::keyPressEvent(QKeyEvent* event) {
  // QDialog would reject on this key, so it is dropped here and the other keys are passed on.
  if (!event->matches(QKeySequence::Cancel)) QDialog::keyPressEvent(event);
}

}  // namespace selvanix::mirelton
