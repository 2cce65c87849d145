#pragma once

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

// What the program's dialogs are put together from.
namespace selvanix::kx470 {

void NameDialog(QDialog* dialog, const QString& name, const QString& title);

QLineEdit* MakeField(const QString& name, int maxLength, const QString& text = {});
QComboBox* MakeList(const QString& name, const QStringList& items, int currentIndex);

// The numbers from 1 to `last`.
QStringList CountTo(int last);

// A row whose label is the field's buddy.
void AddRow(QFormLayout* form, const QString& label, QWidget* field);

// A button row that holds only "OK", which accepts the dialog.
QDialogButtonBox* MakeOkButton(QDialog* dialog);

// The whole number that a field starts with, and 0 when it starts with none.
int WholeNumberIn(const QLineEdit* field);

}  // namespace selvanix::kx470
