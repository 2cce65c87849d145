#pragma once

#include <QDialog>

#include "mirelton/core/services.h"

class QLineEdit;

namespace selvanix::mirelton {

// Renumbers a patient. It is accepted only when the number has changed, or may have: the disk could not tell.
class FormChangePatNo final : public QDialog {
  Q_OBJECT

 public:
  FormChangePatNo(const Services& services, QString oldPatNo, QWidget* parent);

  QString NewPatNo() const;

  void accept() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  const Services services_;
  const QString oldPatNo_;
  QLineEdit* newNumber_;
};

}  // namespace selvanix::mirelton
