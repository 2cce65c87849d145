#pragma once

#include <array>

#include <QDialog>

#include "mirelton/core/services.h"

class QLineEdit;

namespace selvanix::mirelton {

// Sets, changes or removes the password of the open database.
class FormPassword final : public QDialog {
  Q_OBJECT

 public:
  FormPassword(const Services& services, User& user, QWidget* parent);

  void accept() override;

 private:
  const Services services_;
  User& user_;
  std::array<QLineEdit*, 3> boxes_{};
};

}  // namespace selvanix::mirelton
