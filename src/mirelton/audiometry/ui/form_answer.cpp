#include "mirelton/audiometry/ui/form_answer.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "mirelton/core/string_table.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {

FormAnswer::FormAnswer(const QString& question, const QString& text, QWidget* parent)
    : QDialog(parent), text_(MakeNamed<QLineEdit>("Text1", text)) {
  NameDialog(this, "FormAnswer", strings::kAnswerTitle);
  text_->setMinimumWidth(480);
  // This window covers the one that put the question. An "&" in it is no access key.
  QLabel* reminder = MakeLabel("Question", QString(question).replace('&', "&&"), text_);
  reminder->setWordWrap(true);

  auto* layout = MakeFixedLayout<QVBoxLayout>(this);
  layout->setSpacing(12);
  layout->addWidget(reminder);
  layout->addWidget(text_);
  layout->addWidget(MakeDialogButtons(this, {"Command1", strings::kOk}, {"Command2", strings::kCancel}));
  text_->setFocus();
  // A dialog that opens selects the text, and the first key would then wipe out the answer so far.
  QMetaObject::invokeMethod(text_, &QLineEdit::deselect, Qt::QueuedConnection);
}

std::optional<QString> FormAnswer::Ask() {
  return exec() == Accepted ? std::optional(text_->text()) : std::nullopt;
}

}  // namespace selvanix::mirelton
