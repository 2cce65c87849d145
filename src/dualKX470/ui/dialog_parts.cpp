/*
 * Small helpers that build named input widgets, number lists and labelled form rows for the
 * dialogs.
 */
#include "dualKX470/ui/dialog_parts.h"

#include "platform/ui/widgets.h"

namespace selvanix::kx470 {

QLineEdit* MakeField(const QString& name, int maxLength, const QString& text) {
  auto* field = MakeNamed<QLineEdit>(name, text);
  // Qt cuts a text that is already longer than the limit.
  field->setMaxLength(maxLength);
  return field;
}

QComboBox* MakeList(const QString& name, const QStringList& items, int currentIndex) {
  auto* list = MakeNamed<QComboBox>(name);
  list->addItems(items);
  list->setCurrentIndex(currentIndex);
  return list;
}

QStringList CountTo(int last) {
  QStringList numbers;
  for (int number = 1; number <= last; ++number) numbers << QString::number(number);
  return numbers;
}

void AddRow(QFormLayout* form, const QString& label, QWidget* field) {
  // The label takes its name from the field, as in "PortLabel" for "Port", so the field must be
  // named first.
  form->addRow(MakeLabel(field->objectName() + "Label", label, field), field);
}

}  // namespace selvanix::kx470
