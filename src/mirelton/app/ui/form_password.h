#pragma once

#include <array>

#include <QDialog>

#include "mirelton/core/services.h"

class QLineEdit;

namespace selvanix::mirelton {

class RecordBrowser;

// Sets, changes or removes the password of the open database.
class FormPassword final : public QDialog {
  Q_OBJECT

 public:
  FormPassword(const Services& services, User& user, RecordBrowser& browser, QWidget* parent);

  void accept() override;

 signals:
  // The file could not be opened again after the change, or after a change that failed.
  void DatabaseLost();

 private:
  const Services services_;
  User& user_;
  RecordBrowser& browser_;
  std::array<QLineEdit*, 3> boxes_{};
};

}  // namespace selvanix::mirelton
