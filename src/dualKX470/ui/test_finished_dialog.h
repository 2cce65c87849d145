#pragma once

#include <QDialog>
#include <QTimer>

#include "dualKX470/dialogs.h"

namespace selvanix::kx470 {

// Green or red, and audible, for an operator who is across the room. Closing it counts as ACCEPT.
class TestFinishedDialog final : public QDialog {
 public:
  // The beeps take up their rhythm at `ticks`, and count it on.
  TestFinishedDialog(const FinishedNotice& notice, int& ticks, QWidget* parent);

  FinishedAnswer Answer() const { return answer_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Beep();

  bool success_;
  int& ticks_;
  FinishedAnswer answer_ = FinishedAnswer::Accept;
  QTimer timer_;
};

}  // namespace selvanix::kx470
