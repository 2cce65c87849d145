/*
 * Announces the outcome of a test by colour and sound and takes the operator's answer. Showing it
 * beeps once and alerts the desktop; if the notice asks for it, a timer keeps beeping through a
 * tick count that belongs to the caller and must outlive the dialog.
 */
#include "dualKX470/ui/test_finished_dialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPainter>
#include <QPushButton>

#include "dualKX470/audiometer.h"
#include "platform/ui/widgets.h"

namespace selvanix::kx470 {
namespace {

QLabel* MakeOutcomeLabel(const QString& text) {
  QLabel* label = MakeLabel("Outcome", text);
  SetBold(label);
  label->setAlignment(Qt::AlignCenter);
  label->setMargin(18);
  label->setMinimumWidth(340);
  label->setBackgroundRole(QPalette::Base);
  // Without its own background the label would let the green or red of the dialog show through
  // behind the text.
  label->setAutoFillBackground(true);
  return label;
}

}  // namespace

TestFinishedDialog::TestFinishedDialog(const FinishedNotice& notice, int& ticks, QWidget* parent)
    : QDialog(parent), success_(notice.success), ticks_(ticks) {
  NameDialog(this, "TestFinishedDialog", "Test Finished");
  auto* acceptButton = MakeNamed<QPushButton>("Accept", "ACCEPT", this);
  auto* continueButton = MakeNamed<QPushButton>("Continue", "CONTINUE", this);
  acceptButton->setDefault(true);
  connect(acceptButton, &QPushButton::clicked, this, &QDialog::accept);
  // Both buttons close with accept(), so the result code does not tell them apart and the caller
  // needs Answer(). The answer is therefore set first.
  connect(continueButton, &QPushButton::clicked, this, [this] {
    answer_ = FinishedAnswer::Continue;
    accept();
  });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(acceptButton);
  buttons->addWidget(continueButton);
  auto* layout = MakeFixedLayout<QVBoxLayout>(this);
  layout->setContentsMargins(32, 32, 32, 28);
  layout->setSpacing(22);
  layout->addWidget(MakeOutcomeLabel(notice.text));
  layout->addLayout(buttons);

  connect(&timer_, &QTimer::timeout, this, &TestFinishedDialog::Beep);
  if (notice.keepBeeping) timer_.start(kTick);
}

void TestFinishedDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  QApplication::alert(this);
  QApplication::beep();
}

void TestFinishedDialog::paintEvent(QPaintEvent* /*event*/) {
  QPainter(this).fillRect(rect(), success_ ? Qt::green : Qt::red);
}

// Three seconds of silence, then three of beeps in groups of four.
void TestFinishedDialog::Beep() {
  ++ticks_;
  // Bit 32 switches between 32 silent ticks and 32 sounding ones, and each multiple of 5 is a gap:
  // 31 is silent, 32 to 34 beep, 35 is silent, 36 to 39 beep, and from 64 on it is silent again.
  if ((ticks_ & 32) && ticks_ % 5 != 0) QApplication::beep();
}

}  // namespace selvanix::kx470
