#pragma once

#include <functional>

#include <QDialog>

#include "mirelton/core/services.h"

class QLineEdit;

namespace selvanix::mirelton {

// Asks for a patient's new number and has the patient renumbered. It is accepted when the number has changed.
class FormChangePatNo final : public QDialog {
  Q_OBJECT

 public:
  // Renumbers the patient, and shows them; false when the number is taken. Whatever it throws is reported
  // here.
  using Renumber = std::function<bool(const QString& newPatNo)>;

  FormChangePatNo(const Services& services, const QString& oldPatNo, Renumber renumber, QWidget* parent);

  void accept() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString NewPatNo() const;

  const Services services_;
  const Renumber renumber_;
  QLineEdit* newNumber_;
};

}  // namespace selvanix::mirelton
