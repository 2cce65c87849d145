#pragma once

#include <QDialog>

#include "mirelton/patients/record_browser.h"

class QLineEdit;

namespace selvanix::mirelton {

// Moves a register to the first row that matches, and with each further press to the next. It stays open.
class FormFind final : public QDialog {
  Q_OBJECT

 public:
  FormFind(const Services& services, RecordBrowser& browser, QWidget* parent);

  void accept() override;

 private:
  void FindRecord();

  const Services services_;
  RecordBrowser& browser_;
  const bool isVision_;
  QLineEdit* text_;
  Column column_ = Column::PatNo;
  bool findFirstPending_ = true;
};

}  // namespace selvanix::mirelton
