#pragma once

#include <functional>
#include <stdexcept>

#include <QWidget>

// Works a window as its user would, finding the controls by name.
namespace selvanix {

template <typename T = QWidget>
T* Find(const QObject& window, const QString& name) {
  auto* child = window.findChild<T*>(name);
  if (!child) throw std::logic_error("No control named " + name.toStdString());
  return child;
}

// Presses a button, or triggers a menu item or toolbar action. A disabled one does nothing.
void Press(const QObject& window, const QString& name);

// Puts the focus into a box and types the text over what it holds.
void Type(const QObject& window, const QString& name, const QString& text);

// The text that a label, box, drop-down list, editor, frame or button shows.
QString TextOf(const QObject& window, const QString& name);

// Runs `steps` on the next modal dialog as soon as it is open. The steps must close it.
void WhenDialogOpens(const QString& name, std::function<void(QWidget& dialog)> steps);

}  // namespace selvanix
