#pragma once

#include <optional>

#include <QDate>
#include <QDialog>

#include "mirelton/core/services.h"

namespace selvanix::mirelton {

class PickBox;

// Shows a test's category and asks how soon the patient is to be tested again.
class FormRecall final : public QDialog {
  Q_OBJECT

 public:
  FormRecall(const Services& services, const QString& categoryText, QWidget* parent);

  // Today plus the period, or nothing when the user cancels.
  std::optional<QDate> Ask();

  void accept() override;

 private:
  const Services services_;
  PickBox* period_;
  std::optional<QDate> recallDate_;
};

}  // namespace selvanix::mirelton
