#pragma once

#include <utility>
#include <vector>

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

#include "dualKX470/patient_separation.h"

namespace selvanix::kx470 {

// What is typed here counts from OK, which gives every field; Male, Female, Clear and the previous test's
// OK count the moment they are pressed, and Cancel does not take them back.
class PatientDetailsDialog final : public QDialog {
 public:
  // Clear spares the readings of a running test, which would otherwise end as a success with gaps in it.
  PatientDetailsDialog(PatientSeparation& patients, bool testRunning, QWidget* parent);

  void accept() override;

 private:
  // A field that shows `text`, and is stored there.
  QLineEdit* MakeBoundField(const QString& name, int maxLength, QString& text);

  QFormLayout* MakePersonForm();
  QFormLayout* MakeAddressForm();
  QGroupBox* MakeBirthGroup();
  QLayout* MakeSexRow();
  QLayout* MakeButtonRow();
  void EditPreviousTest();
  void Clear();

  PatientSeparation& patients_;
  Patient patient_;  // what the fields show
  bool testRunning_;
  std::vector<std::pair<QLineEdit*, QString*>> fields_;
  QComboBox* dayList_ = nullptr;
  QComboBox* monthList_ = nullptr;
};

}  // namespace selvanix::kx470
