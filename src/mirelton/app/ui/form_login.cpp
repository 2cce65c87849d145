/*
 * Collects the examiner's name and the password into the User it was given. Only accept copies the
 * fields, so OK stores them, while the close box reports Accepted with the User unchanged and
 * Cancel rejects.
 */
#include "mirelton/app/ui/form_login.h"

#include <QFormLayout>
#include <QLineEdit>

#include "mirelton/app/ui/logo.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

FormLogin::FormLogin(User& user)
    : user_(user), examinerName_(MakeNamed<QLineEdit>("Text2")), password_(MakePasswordBox("Text1")) {
  NameDialog(this, "FormLogin", strings::kLogin);

  auto* form = MakeFixedLayout<QFormLayout>(this);
  form->setContentsMargins(20, 20, 20, 14);
  form->setSpacing(12);
  form->addRow(MakeLogo());
  form->addRow(MakeLabel("XXXX", strings::kExaminerName, examinerName_), examinerName_);
  form->addRow(MakeLabel("Label1", strings::kPassword, password_), password_);
  form->addRow(MakeDialogButtons(this, {"Command1", strings::kOk}, {"Command2", strings::kCancel}));
}

void FormLogin::accept() {
  user_.examinerName = examinerName_->text();
  user_.password = password_->text();
  QDialog::accept();
}

void FormLogin::closeEvent(QCloseEvent* /*event*/) {
  // Calls done rather than accept, which would copy the fields. A hidden dialog already has its
  // result, and a second done would overwrite it, turning a Cancel into Accepted.
  if (isVisible()) done(Accepted);
}

QLineEdit* MakePasswordBox(const QString& name) {
  auto* box = MakeNamed<QLineEdit>(name);
  box->setEchoMode(QLineEdit::Password);
  box->setMinimumWidth(200);
  return box;
}

}  // namespace selvanix::mirelton
