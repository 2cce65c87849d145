/*
 * Asks for a recall period beside the category text and turns it into a date counted from today.
 * Ask runs the dialog and returns what accept has stored. A period that can't be read brings a
 * message and keeps the dialog open, and cancelling gives no date.
 */
#include "mirelton/audiometry/ui/form_recall.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "mirelton/audiometry/recall_period.h"
#include "mirelton/patients/ui/entry_boxes.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {
namespace {

PickBox* MakePeriodBox() {
  constexpr int kLongestPeriod = 40;
  const QStringList periods{strings::kOneMonth, strings::kThreeMonths, strings::kSixMonths,
                            strings::kOneYear,  strings::kTwoYears,    strings::kThreeYears};
  auto* box = MakeNamed<PickBox>("Combo1", periods, kLongestPeriod);
  // Two years is the period offered until the user picks or types another.
  box->SetValue(strings::kTwoYears);
  return box;
}

}  // namespace

FormRecall::FormRecall(const Services& services, const QString& categoryText, QWidget* parent)
    : QDialog(parent), services_(services), period_(MakePeriodBox()) {
  NameDialog(this, "FormRecall", strings::kRecallTitle);
  auto* category = MakeNamed<QPlainTextEdit>("Text1", categoryText);
  category->setFixedSize(380, fontMetrics().lineSpacing() * 5);
  SetLocked(category, true);

  auto* layout = MakeFixedLayout<QVBoxLayout>(this);
  layout->addWidget(MakeLabel("Label2", strings::kCategorisation, category));
  layout->addWidget(category);
  layout->addSpacing(6);
  layout->addWidget(MakeLabel("Label1", strings::kEnterRecallPeriod, period_));
  layout->addWidget(period_);
  layout->addSpacing(6);
  layout->addWidget(MakeDialogButtons(this, {"Command3", strings::kOk}, {"Command1", strings::kCancel}));
  period_->setFocus();
  // Selecting the text lets the first key replace the suggested period.
  period_->lineEdit()->selectAll();
}

std::optional<QDate> FormRecall::Ask() {
  // The result of exec can be ignored, because recallDate_ is set only where accept succeeds.
  exec();
  return recallDate_;
}

void FormRecall::accept() {
  const std::optional<int> months = ParseRecallPeriod(period_->currentText(), services_.user);
  if (!months) return services_.prompts.Tell("Invalid recall period. Please try again.", "Incorrect Recall");
  // Counts calendar months, and a day that the month lacks becomes its last: one month after 31
  // January is 28 or 29 February.
  recallDate_ = services_.clock.Today().addMonths(*months);
  QDialog::accept();
}

}  // namespace selvanix::mirelton
