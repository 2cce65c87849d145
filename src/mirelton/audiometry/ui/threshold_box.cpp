/*
 * Passes each change of the text through AcceptThresholdEntry and announces the result with
 * Entered. SetValue blocks signals, so that a value set by the program is neither checked nor
 * announced.
 */
#include "mirelton/audiometry/ui/threshold_box.h"

#include <algorithm>

#include "mirelton/audiometry/audiogram.h"

namespace selvanix::mirelton {
namespace {

constexpr int kEntryLength = 3;

}  // namespace

ThresholdBox::ThresholdBox(QWidget* parent) : QLineEdit(parent) {
  setAlignment(Qt::AlignCenter);
  setMaxLength(kEntryLength);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  connect(this, &QLineEdit::textChanged, this, &ThresholdBox::CheckEntry);
}

// Setting the text also ends the undo history, which could otherwise bring back another test's value.
void ThresholdBox::SetValue(const QString& text) {
  const QSignalBlocker blocker(this);
  // Raised before the text is set, which would otherwise be cut to three characters.
  setMaxLength(std::max(kEntryLength, static_cast<int>(text.size())));
  setText(text);
}

QSize ThresholdBox::minimumSizeHint() const {
  constexpr int kFrame = 8;
  return {fontMetrics().horizontalAdvance("120") + kFrame, QLineEdit::sizeHint().height()};
}

void ThresholdBox::CheckEntry(const QString& typed) {
  const QString accepted = AcceptThresholdEntry(typed);
  // A longer stored value has raised the limit, so the first edit sets the text again even if it
  // was accepted unchanged, bringing the limit back to three once the text fits. The blocked
  // signals keep this from calling CheckEntry again.
  if (accepted != typed || maxLength() != kEntryLength) SetValue(accepted);
  emit Entered(ThresholdOfEntry(accepted));
}

}  // namespace selvanix::mirelton
