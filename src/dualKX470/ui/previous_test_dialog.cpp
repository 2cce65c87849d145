/*
 * Shows the thresholds and date of an earlier test for editing, with one field for each channel in
 * a grid of ears by frequencies. The constructor fills the fields from the caller's PreviousTest,
 * and accept is the one place that writes them back, so closing the dialog in another way leaves
 * that object unchanged. The caller's object is held by reference and must outlive the dialog.
 */
#include "dualKX470/ui/previous_test_dialog.h"

#include <QBoxLayout>
#include <QGridLayout>

#include "dualKX470/ui/dialog_parts.h"
#include "instrument/records/record_thresholds.h"
#include "platform/numbers.h"
#include "platform/ui/widgets.h"

namespace selvanix::kx470 {
namespace {

constexpr int kLevelLength = 7;
constexpr int kDateLength = 11;

std::optional<int> LevelIn(const QLineEdit* field) {
  // A field with nothing but spaces takes the marker for no threshold, and a typed number equal to
  // that marker ends the same way, as an empty optional.
  const int level =
      field->text().trimmed().isEmpty() ? instrument::kNoThreshold : LeadingWholeNumber(field->text());
  return level == instrument::kNoThreshold ? std::nullopt : std::optional(level);
}

}  // namespace

PreviousTestDialog::PreviousTestDialog(PreviousTest& previous, QWidget* parent)
    : QDialog(parent),
      previous_(previous),
      dateField_(MakeField("PreviousDate", kDateLength, previous.dateText)) {
  NameDialog(this, "PreviousTestDialog", "Previous test");
  auto* layout = MakeFixedLayout<QVBoxLayout>(this);
  layout->addLayout(MakeLevelGrid());
  layout->addSpacing(6);

  auto* form = new QFormLayout;
  layout->addLayout(form);
  dateField_->setMaximumWidth(120);
  AddRow(form, "Previous date", dateField_);
  layout->addWidget(MakeDialogButtons(this, {"Ok", "OK"}));
}

void PreviousTestDialog::accept() {
  // MakeLevelGrid has set a field for each of the same kChannels, so each lookup finds one.
  for (const Channel channel : kChannels) previous_.thresholds[channel] = LevelIn(levelFields_[channel]);
  previous_.dateText = dateField_->text();
  QDialog::accept();
}

QLayout* PreviousTestDialog::MakeLevelGrid() {
  auto* grid = new QGridLayout;
  int index = 0;
  for (const Channel channel : kChannels) {
    const std::optional<int> level = previous_.thresholds[channel];
    QLineEdit* field =
        MakeField(IndexedName("Level", index++), kLevelLength, level ? QString::number(*level) : "");
    field->setAlignment(Qt::AlignCenter);
    field->setMaximumWidth(52);
    field->setAccessibleName(ChannelName(channel));
    levelFields_[channel] = field;

    // Row 0 and column 0 are kept for the labels, so the enum values move up by one: an ear with
    // value 0 is in row 1.
    const int row = static_cast<int>(channel.ear) + 1;
    const int column = static_cast<int>(channel.frequency) + 1;
    // The first row supplies the frequency labels and the first column the ear labels, so each
    // label is made once, beside the field it belongs to.
    if (row == 1) {
      grid->addWidget(
          MakeLabel(IndexedName("FrequencyLabel", column), FrequencyLabel(channel.frequency), field), 0,
          column, Qt::AlignHCenter);
    }
    if (column == 1)
      grid->addWidget(MakeLabel(IndexedName("EarLabel", row), EarLabel(channel.ear), field), row, 0);
    grid->addWidget(field, row, column);
  }
  return grid;
}

}  // namespace selvanix::kx470
