/*
 * A dialog whose constructor is all that it adds to QDialog.
 */
#pragma once

#include <QDialog>

namespace selvanix::kx470 {

class AboutDialog final : public QDialog {
 public:
  explicit AboutDialog(QWidget* parent);
};

}  // namespace selvanix::kx470
