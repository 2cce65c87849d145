/*
 * Asks for the current password once and the new one twice, and changes the database's password to
 * match. accept checks the boxes first, then attempts the change, then looks at whether the
 * database is still open. Only a change that succeeded updates the password held in user_ and
 * closes the dialog.
 */
#include "mirelton/app/ui/form_password.h"

#include <QFormLayout>
#include <QLineEdit>

#include "mirelton/app/ui/form_login.h"
#include "mirelton/core/database_file.h"
#include "mirelton/patients/record_browser.h"
#include "mirelton/patients/ui/idle_only.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

FormPassword::FormPassword(const Services& services, User& user, RecordBrowser& browser, QWidget* parent)
    : QDialog(parent), services_(services), user_(user), browser_(browser) {
  NameDialog(this, "FormPassword", strings::kChangePasswordTitle);

  auto* form = MakeFixedLayout<QFormLayout>(this);
  form->setSpacing(10);
  for (const Text& label : {strings::kCurrentPassword, strings::kNewPassword, strings::kNewPasswordAgain}) {
    // The row count grows with each addRow, so it runs 0, 1, 2 and also picks the box and
    // completes both names.
    const int index = form->rowCount();
    QLineEdit* box = boxes_.at(index) = MakePasswordBox(IndexedName("Text1", index));
    form->addRow(MakeLabel(IndexedName("Label1", index), label, box), box);
  }
  // The file is written anew, which cannot be done under a record that is open or a running job.
  form->addRow(MakeIdleOnlyButtons(this, {"Command1", strings::kOk}, {"Command2", strings::kCancel},
                                   services_.activity));
}

void FormPassword::accept() {
  const auto& [current, wanted, repeated] = boxes_;
  const QString password = wanted->text();
  if (current->text() != user_.password) {
    return services_.prompts.Tell(strings::kRetypePassword, strings::kPasswordErrorTitle);
  }
  if (password != repeated->text()) {
    return services_.prompts.Tell(strings::kNewPasswordsDiffer, strings::kPasswordErrorTitle);
  }
  const bool changed = services_.errors.Attempt(
      " (formpassword command1_click:954)", [&] { ChangeDatabasePassword(services_.database, password); });
  // Asked whether or not the change succeeded, since a failure can also leave the file closed.
  if (!services_.database.IsOpen()) {
    emit DatabaseLost();
    return;
  }
  browser_.Refresh();
  // After a failure the old password stays in user_, so the next try is still checked against it.
  if (!changed) return;
  user_.password = password;
  QDialog::accept();
}

}  // namespace selvanix::mirelton
