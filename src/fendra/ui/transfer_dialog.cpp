/*
 * Drives a transfer from a repeating timer: each timeout ticks it, copies its view into the labels
 * and accepts the dialog once it has ended. The heading and button text are read only in the
 * constructor, so the transfer must have set them by then.
 */
#include "fendra/ui/transfer_dialog.h"

#include <QBoxLayout>
#include <QPushButton>

#include "platform/ui/widgets.h"

namespace selvanix::fendra {

TransferDialog::TransferDialog(Transfer& transfer)
    : transfer_(transfer),
      progressMarks_(MakeLabel("ProgressMarks")),
      recordCounter_(MakeLabel("RecordCounter")) {
  constexpr int kContentWidth = 300;
  NameDialog(this, "TransferDialog", "Audiological Instrument");

  QLabel* heading = MakeLabel("Heading", transfer.View().heading);
  heading->setAlignment(Qt::AlignCenter);
  SetBold(heading);

  // The marks keep the room that all of them need, so that nothing shifts as they come and go.
  SetBold(progressMarks_);
  SetTextColour(progressMarks_, palette().color(QPalette::Highlight));
  progressMarks_->setMinimumWidth(progressMarks_->fontMetrics().horizontalAdvance(">>>>>>>>"));

  // reject is virtual, so the button reaches the override below and cancels the transfer.
  QPushButton* cancel = MakeButton("Cancel", transfer.View().button, this, &QDialog::reject);

  auto* layout = MakeFixedLayout<QVBoxLayout>(this);
  layout->addStrut(kContentWidth);
  layout->addWidget(heading);
  layout->addWidget(progressMarks_, 0, Qt::AlignHCenter);
  layout->addWidget(recordCounter_, 0, Qt::AlignHCenter);
  layout->addWidget(cancel, 0, Qt::AlignHCenter);
  // Fills the labels at once, as the first tick is 100 ms away.
  ShowProgress();

  timer_.setTimerType(Qt::PreciseTimer);
  timer_.callOnTimeout(this, &TransferDialog::Tick);
  timer_.start(kTransferTick);
}

void TransferDialog::reject() {
  // Stopped first, so that no further timeout ticks a cancelled transfer.
  timer_.stop();
  transfer_.Cancel();
  QDialog::reject();
}

void TransferDialog::Tick() {
  transfer_.Tick();
  ShowProgress();
  // accept() does not pass through reject(), so a transfer that has ended is not cancelled as
  // well.
  if (transfer_.HasEnded()) accept();
}

void TransferDialog::ShowProgress() {
  progressMarks_->setText(transfer_.View().progressMarks);
  recordCounter_->setText(transfer_.View().recordCounter);
}

}  // namespace selvanix::fendra
