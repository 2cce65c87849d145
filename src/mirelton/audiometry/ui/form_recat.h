#pragma once

#include <QDialog>

#include "mirelton/core/services.h"
#include "mirelton/core/settings.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace selvanix::mirelton {

// Shows how far the recategorising of the whole database has come, and lets the user stop it.
class FormRecat final : public QDialog {
  Q_OBJECT

 public:
  explicit FormRecat(QWidget* parent);

  // Returns when the walk has ended. The window then stays open to say how.
  void Run(const Services& services, const Settings& settings);

  // During the walk every way of closing the window means Stop.
  void reject() override;

 private:
  QLabel* status_;
  QProgressBar* progress_;
  QPushButton* button_;
  bool running_ = false;
  bool stopRequested_ = false;
};

}  // namespace selvanix::mirelton
