#pragma once

#include <QDialog>
#include <QLineEdit>

#include "dualKX470/test_record.h"

namespace selvanix::kx470 {

// Where the operator types in an earlier audiogram, to see it beside the new one.
class PreviousTestDialog final : public QDialog {
 public:
  PreviousTestDialog(PreviousTest& previous, QWidget* parent);

  void accept() override;

 private:
  QLayout* MakeLevelGrid();

  PreviousTest& previous_;
  PerChannel<QLineEdit*> levelFields_;
  QLineEdit* dateField_;
};

}  // namespace selvanix::kx470
