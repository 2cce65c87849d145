#pragma once

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

// What the program's dialogs are put together from.
namespace selvanix::kx470 {

QLineEdit* MakeField(const QString& name, int maxLength, const QString& text = {});
QComboBox* MakeList(const QString& name, const QStringList& items, int currentIndex);

// The numbers from 1 to `last`.
QStringList CountTo(int last);

// A row whose label is the field's buddy.
void AddRow(QFormLayout* form, const QString& label, QWidget* field);

}  // namespace selvanix::kx470
