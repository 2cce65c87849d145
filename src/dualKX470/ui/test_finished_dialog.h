#pragma once

#include <QDialog>
#include <QTimer>

#include "dualKX470/dialogs.h"

namespace selvanix::kx470 {

// Green or red, and audible, for an operator who is across the room. Closing it counts as ACCEPT.
class TestFinishedDialog : public QDialog {
 public:
  TestFinishedDialog(const FinishedNotice& notice, QWidget* parent);

  FinishedAnswer Answer() const { return answer_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Beep();

  bool success_;
  FinishedAnswer answer_ = FinishedAnswer::Accept;
  QTimer timer_;
  int ticks_ = 0;
};

}  // namespace selvanix::kx470
