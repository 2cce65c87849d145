#pragma once

#include <QDialog>

#include "mirelton/patients/record_browser.h"

namespace selvanix::mirelton {

class OptionFrame;

// Orders a register by one key, keeping its filter. Nothing changes before OK.
class FormSort final : public QDialog {
  Q_OBJECT

 public:
  FormSort(const Services& services, RecordBrowser& browser, QWidget* parent);

  void accept() override;

 private:
  RecordBrowser& browser_;
  OptionFrame* keys_;
};

}  // namespace selvanix::mirelton
