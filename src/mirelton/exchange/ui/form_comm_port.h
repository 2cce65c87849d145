#pragma once

#include <QDialog>

#include "mirelton/exchange/kx470_port.h"

class QComboBox;

namespace selvanix::mirelton {

// Chooses between USB and a COM port for the KX470.
class FormCommPort final : public QDialog {
  Q_OBJECT

 public:
  FormCommPort(const Services& services, Kx470Port& port, QWidget* parent);

  void accept() override;

 private:
  const Services services_;
  Kx470Port& port_;
  QComboBox* choices_;
};

}  // namespace selvanix::mirelton
