#pragma once

#include <utility>

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QString>

// Small things that every window of the suite does the same way.
namespace selvanix {

constexpr int TwipsToPixels(int twips) { return twips / 15; }

// The objectName of an array member: "Text1(18)".
QString IndexedName(const QString& name, int index);

// A new object with its objectName. It belongs to the parent among the arguments, or to the layout that
// it is added to.
template <typename T, typename... Arguments>
T* MakeNamed(const QString& name, Arguments&&... arguments) {
  auto* object = new T(std::forward<Arguments>(arguments)...);
  object->setObjectName(name);
  return object;
}

// A label that shows any text as it is, never as markup.
QLabel* MakeLabel(const QString& name, const QString& text = {}, QWidget* buddy = nullptr);

void SetBold(QWidget* widget);
void SetTextColour(QWidget* widget, const QColor& colour);

struct ButtonText {
  QString name;
  QString text;
};

// A dialog's row of two buttons, the first the default, connected to its accept() and reject().
QDialogButtonBox* MakeDialogButtons(QDialog* dialog, const ButtonText& accept, const ButtonText& reject);

// Shows a modeless window, or brings it to the front when it is already open.
void ShowInFront(QWidget* window);

// Keeps a window above all others, in the top left corner of the screen.
void PinToCorner(QWidget* window);

// Shows the parent's one dialog of this kind. When it is not open it is made anew, from the arguments and
// the parent, and closing it deletes it.
template <typename Dialog, typename... Arguments>
Dialog* ShowModeless(QWidget& parent, Arguments&&... arguments) {
  for (auto* dialog : parent.findChildren<Dialog*>(Qt::FindDirectChildrenOnly)) {
    if (!dialog->isVisible()) continue;
    ShowInFront(dialog);
    return dialog;
  }
  auto* dialog = new Dialog(std::forward<Arguments>(arguments)..., &parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  ShowInFront(dialog);
  return dialog;
}

// The size, cut down to what the screen has room for.
QSize FitToScreen(QSize size);

}  // namespace selvanix
