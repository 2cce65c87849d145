#pragma once

#include <utility>
#include <vector>

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

#include "dualKX470/test_record.h"

namespace selvanix::kx470 {

// Everything that is typed, chosen or cleared here counts from OK; Cancel leaves the record as it was.
class PatientDetailsDialog final : public QDialog {
 public:
  // Clear spares the readings of a running test, which would otherwise end as a success with gaps in it.
  // The readings are not copied: a running test goes on adding to them behind the dialog.
  PatientDetailsDialog(TestRecord& record, bool testRunning, QWidget* parent);

  void accept() override;

 private:
  // A field that shows `text`, and is stored there.
  QLineEdit* MakeBoundField(const QString& name, int maxLength, QString& text);

  QFormLayout* MakePersonForm();
  QFormLayout* MakeAddressForm();
  QGroupBox* MakeBirthGroup();
  QLayout* MakeSexRow();
  QLayout* MakeButtonRow();
  void Clear();

  TestRecord& record_;
  Patient patient_;
  PreviousTest previous_;
  bool testRunning_;
  bool clearsReadings_ = false;
  std::vector<std::pair<QLineEdit*, QString*>> fields_;
  QComboBox* dayList_ = nullptr;
  QComboBox* monthList_ = nullptr;
};

}  // namespace selvanix::kx470
