#pragma once

#include <QDialog>

#include "mirelton/core/services.h"

class QLineEdit;

namespace selvanix::mirelton {

// Asks for the examiner's name and the database's password. It checks neither: opening the file does.
// Only Cancel rejects it; closing its frame leaves the user as they were.
class FormLogin final : public QDialog {
  Q_OBJECT

 public:
  explicit FormLogin(User& user);

  void accept() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  User& user_;
  QLineEdit* examinerName_;
  QLineEdit* password_;
};

QLineEdit* MakePasswordBox(const QString& name);

}  // namespace selvanix::mirelton
