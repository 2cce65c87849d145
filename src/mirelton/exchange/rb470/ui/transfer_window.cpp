/*
 * Builds the frame that the transfer windows share, with a locked line count on top and a row of
 * buttons below. Derived windows fill it through the protected methods and run their transfers
 * through WhileBusy(). The button row must stay the last item of the layout, because
 * AddAboveButtons() finds its place from the end.
 */
#include "mirelton/exchange/rb470/ui/transfer_window.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "mirelton/patients/ui/entry_boxes.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

TransferWindow::TransferWindow(const QString& countCaption, QWidget* parent)
    : JobDialog(parent),
      rows_(MakeFixedLayout<QVBoxLayout>(this)),
      buttons_(new QHBoxLayout),
      count_(MakeNamed<QLineEdit>("TextLines")) {
  count_->setAlignment(Qt::AlignCenter);
  count_->setAccessibleName(countCaption);
  SetBold(count_);
  SetLocked(count_, true);

  rows_->setSpacing(10);
  rows_->addWidget(MakeGroup("Frame1", countCaption, {count_}));
  rows_->addLayout(buttons_);
  // The window may open while somebody is typing elsewhere, whose next keys must press no button.
  setFocus();
}

QPushButton* TransferWindow::AddButton(const QString& name, const QString& text,
                                       std::function<void()> onClick) {
  QPushButton* button = MakeButton(name, text, this, std::move(onClick));
  // In a dialog, Enter would otherwise press an auto-default button.
  button->setAutoDefault(false);
  buttons_->addWidget(button);
  return button;
}

// With two items the widget goes in at index 1, the next one at index 2, so widgets appear in the
// order of the calls.
void TransferWindow::AddAboveButtons(QWidget* widget) { rows_->insertWidget(rows_->count() - 1, widget); }

void TransferWindow::ShowCount(qsizetype count) { count_->setText(QString::number(count)); }

void TransferWindow::WhileBusy(const std::function<void()>& work) {
  setCursor(Qt::BusyCursor);
  RunJob(work);
  unsetCursor();
}

}  // namespace selvanix::mirelton
