#pragma once

#include <QDialog>

#include "mirelton/patients/record_browser.h"
#include "mirelton/patients/register_criteria.h"

class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace selvanix::mirelton {

// Restricts a register to the tests that meet every criterion typed. Apply and Clear leave it open.
class FormFilter final : public QDialog {
  Q_OBJECT

 public:
  FormFilter(const Services& services, RecordBrowser& browser, QWidget* parent);

 private:
  QGroupBox* MakeTextsFrame();
  QGroupBox* MakeDatesFrame();
  QGroupBox* MakeUserFieldsFrame();
  QLayout* MakeServiceRow();
  QLayout* MakeButtons();
  QLineEdit* MakeBox(Criterion criterion);
  // A "Current" button and, to the right of it, the box that it fills.
  QLineEdit* AddBox(QGridLayout* grid, int row, int column, Criterion criterion, const QString& buttonName);

  // A button that acts only while the program is idle. Its failures are reported as that procedure's.
  QPushButton* MakeCommand(const QString& name, const QString& text, const QString& procedure,
                           const std::function<void()>& operation);

  void CopyCurrent(Criterion criterion);
  void CopyCurrentRecord();
  void Clear();
  void Apply();

  const Services services_;
  RecordBrowser& browser_;
  EnumArray<Criterion, QLineEdit*, kCriterionCount> boxes_{};
};

}  // namespace selvanix::mirelton
