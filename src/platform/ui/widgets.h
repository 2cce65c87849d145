#pragma once

#include <utility>

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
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

// A push button that calls a function, or a member of `receiver`, for as long as the receiver lives.
template <typename Receiver, typename Slot>
QPushButton* MakeButton(const QString& name, const QString& text, Receiver* receiver, Slot slot) {
  auto* button = MakeNamed<QPushButton>(name, text);
  QObject::connect(button, &QPushButton::clicked, receiver, std::move(slot));
  return button;
}

// A scroll bar whose press ends when a modal window opens over it, as a box may from the bar's own change of
// value: the button is then let go in that window, and the bar would otherwise step on by itself behind it.
QScrollBar* MakeScrollBar(const QString& name, Qt::Orientation orientation = Qt::Vertical);

// A titled frame around some controls.
QGroupBox* MakeGroup(const QString& name, const QString& title, const QWidgetList& controls,
                     QBoxLayout::Direction direction = QBoxLayout::TopToBottom);

void SetBold(QWidget* widget, bool bold = true);
// An invalid colour gives the widget back the colours of its parent.
void SetTextColour(QWidget* widget, const QColor& colour);

void NameDialog(QDialog* dialog, const QString& name, const QString& title);

// The layout of a dialog that is always as large as its contents, and cannot be resized.
template <typename Layout>
Layout* MakeFixedLayout(QDialog* dialog) {
  auto* layout = new Layout(dialog);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  return layout;
}

struct ButtonText {
  QString name;
  QString text;
};

// A dialog's row of buttons: the default, connected to its accept(), and with `reject` a second, connected to
// its reject().
QDialogButtonBox* MakeDialogButtons(QDialog* dialog, const ButtonText& accept);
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

// Gives a main window that size, in the middle of the screen.
void PlaceOnScreen(QWidget* window, QSize size);

}  // namespace selvanix
