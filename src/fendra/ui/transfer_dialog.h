#pragma once

#include <QDialog>
#include <QLabel>
#include <QTimer>

#include "fendra/transfer.h"

namespace selvanix::fendra {

// Ticks a started transfer and shows how it is going. The dialog closes when the transfer ends, and closing
// it in any way cancels the transfer.
class TransferDialog final : public QDialog {
 public:
  explicit TransferDialog(Transfer& transfer);

  void reject() override;

 private:
  void Tick();
  void ShowProgress();

  Transfer& transfer_;
  QLabel* progressMarks_;
  QLabel* recordCounter_;
  QTimer timer_;
};

}  // namespace selvanix::fendra
