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
  setObjectName("FormPassword");
  setWindowTitle(strings::kChangePasswordTitle);

  auto* form = new QFormLayout(this);
  form->setSizeConstraint(QLayout::SetFixedSize);
  form->setSpacing(10);
  for (const Text& label : {strings::kCurrentPassword, strings::kNewPassword, strings::kNewPasswordAgain}) {
    const int index = form->rowCount();
    QLineEdit* box = boxes_.at(index) = MakePasswordBox(IndexedName("Text1", index));
    form->addRow(MakeLabel(IndexedName("Label1", index), label, box), box);
  }
  QDialogButtonBox* buttons =
      MakeDialogButtons(this, {"Command1", strings::kOk}, {"Command2", strings::kCancel});
  form->addRow(buttons);

  // The file is written anew, which cannot be done under a record that is open or a running job.
  EnableWhileIdle(buttons->findChild<QWidget*>("Command1"), services_.activity);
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
  browser_.Refresh();
  if (!changed) return;
  user_.password = password;
  QDialog::accept();
}

}  // namespace selvanix::mirelton
