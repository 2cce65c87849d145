/*
 * Finds controls by object name and works them through Qt's own events and properties. An unknown
 * name throws from Find. WhenDialogOpens returns at once, so it must be called before the step
 * that opens the dialog and blocks.
 */
#include "support/widget_driver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace selvanix {

void Press(const QObject& window, const QString& name) {
  auto* control = Find<QObject>(window, name);
  if (auto* action = qobject_cast<QAction*>(control)) {
    if (action->isEnabled()) action->trigger();
  } else {
    Find<QAbstractButton>(window, name)->click();
  }
}

void Type(const QObject& window, const QString& name, const QString& text) {
  QWidget* box = Find(window, name);
  box->setFocus();
  auto* list = qobject_cast<QComboBox*>(box);
  // The editor classes share no base with selectAll, so it is invoked by name. For a drop-down
  // list the text sits in its inner line edit.
  QMetaObject::invokeMethod(list ? list->lineEdit() : box, "selectAll");
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClick(box, Qt::Key_Home);
  for (const QChar c : text) {
    // The character travels as the event's text, so only a line break needs a real key code.
    const Qt::Key key = c == '\n' ? Qt::Key_Return : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, box, key, QString(c), Qt::NoModifier);
  }
}

QString TextOf(const QObject& window, const QString& name) {
  const auto* control = Find<QObject>(window, name);
  // The order matters: a password box has both displayText and text, and the first gives what is
  // seen. A property that a control lacks reads as invalid.
  for (const char* property : {"displayText", "currentText", "plainText", "title", "text"}) {
    if (const QVariant text = control->property(property); text.isValid()) return text.toString();
  }
  throw std::logic_error(name.toStdString() + " shows no text");
}

void WhenDialogOpens(const QString& name, std::function<void(QWidget& dialog)> steps) {
  // The timer fires in the dialog's own event loop. Until a modal widget with this name is active,
  // each firing sets up the next.
  QTimer::singleShot(0, qApp, [name, steps = std::move(steps)] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog && dialog->objectName() == name) {
      steps(*dialog);
    } else {
      WhenDialogOpens(name, steps);
    }
  });
}

}  // namespace selvanix
