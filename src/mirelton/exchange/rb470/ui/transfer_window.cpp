#include "mirelton/exchange/rb470/ui/transfer_window.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include "mirelton/patients/ui/entry_boxes.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

TransferWindow::TransferWindow(const QString& countCaption, QWidget* parent)
    : QDialog(parent),
      rows_(new QVBoxLayout(this)),
      buttons_(new QHBoxLayout),
      count_(MakeNamed<QLineEdit>("TextLines")) {
  auto* frame = MakeNamed<QGroupBox>("Frame1", countCaption);
  (new QVBoxLayout(frame))->addWidget(count_);
  count_->setAlignment(Qt::AlignCenter);
  count_->setAccessibleName(countCaption);
  SetBold(count_);
  SetLocked(count_, true);

  rows_->setSizeConstraint(QLayout::SetFixedSize);
  rows_->setSpacing(10);
  rows_->addWidget(frame);
  rows_->addLayout(buttons_);
  // The window may open while somebody is typing elsewhere, whose next keys must press no button.
  setFocus();
}

void TransferWindow::reject() { busy_ ? Stop() : QDialog::reject(); }

QPushButton* TransferWindow::AddButton(const QString& name, const QString& text,
                                       std::function<void()> onClick) {
  auto* button = MakeNamed<QPushButton>(name, text);
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this, std::move(onClick));
  buttons_->addWidget(button);
  return button;
}

void TransferWindow::AddAboveButtons(QWidget* widget) { rows_->insertWidget(rows_->count() - 1, widget); }

void TransferWindow::ShowCount(qsizetype count) { count_->setText(QString::number(count)); }

void TransferWindow::WhileBusy(const std::function<void()>& work) {
  const QScopedValueRollback busy(busy_, true);
  setCursor(Qt::BusyCursor);
  work();
  unsetCursor();
}

}  // namespace selvanix::mirelton
