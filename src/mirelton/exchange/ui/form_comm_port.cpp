/*
 * Offers the ports in an editable list and saves the chosen one through the port object. The box
 * shows a text such as "COM  3", while only its last two characters, trimmed, are saved. The
 * validator, the list entries and accept() all depend on that layout and must change together.
 */
#include "mirelton/exchange/ui/form_comm_port.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

FormCommPort::FormCommPort(const Services& services, Kx470Port& port, QWidget* parent)
    : QDialog(parent), services_(services), port_(port), choices_(MakeNamed<QComboBox>("ComboKX470Port")) {
  NameDialog(this, "FormCommPort", strings::kChangeComPort);

  // The ports beyond the list can be typed.
  choices_->setEditable(true);
  choices_->setInsertPolicy(QComboBox::NoInsert);
  // One or two spaces, then a dash or one or two digits: "COM  3" and "COM 12" pass, "COM 123"
  // does not.
  choices_->setValidator(new QRegularExpressionValidator(QRegularExpression(R"(COM  ?(-|\d\d?))"), this));
  choices_->setAccessibleName(strings::kComPorts);
  choices_->setToolTip("\"COM -\" stands for USB");
  choices_->addItem("COM -");
  for (int number = 1; number <= 9; ++number) choices_->addItem("COM  " + QString::number(number));

  QGroupBox* frame = MakeGroup("Frame1", strings::kComPorts, {choices_});
  frame->setMinimumWidth(280);
  auto* buttons = MakeDialogButtons(this, {"cmdOK", strings::kOk}, {"Command2", strings::kCancel});
  auto* layout = MakeFixedLayout<QVBoxLayout>(this);
  layout->addWidget(frame);
  layout->addWidget(buttons);

  // Connected before the box gets its first text, so OK follows that text too.
  connect(choices_, &QComboBox::editTextChanged, this, [this, ok = findChild<QPushButton*>("cmdOK")] {
    ok->setEnabled(choices_->lineEdit()->hasAcceptableInput());
  });
  port_.Refresh();
  // A port outside the list, say 12, finds no entry and falls back to index 0. The edit text must
  // therefore be set afterwards, to show "COM 12" instead of the first entry.
  choices_->setCurrentIndex(std::max(choices_->findText("COM  " + port_.Text()), 0));
  choices_->setEditText("COM " + port_.Text());
}

void FormCommPort::accept() {
  // "COM  3" gives "3", "COM 12" gives "12" and "COM -" gives "-".
  const QString portText = choices_->currentText().right(2).trimmed();
  const bool saved =
      services_.errors.Attempt(" (saveportsetting:954)", [&] { port_.SavePortSetting(portText); });
  // A failed save closes the dialog too, but as rejected.
  done(saved ? Accepted : Rejected);
}

}  // namespace selvanix::mirelton
