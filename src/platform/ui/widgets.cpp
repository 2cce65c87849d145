/*
 * Builds and places the widgets that windows share: named labels, scroll bars, groups and dialog
 * buttons, and the size and position of windows. The makers return objects whose owner is the
 * parent passed in or the layout they are added to later. PlaceOnScreen() sizes a window with
 * FitToScreen() and then centres it, both allowing for the same estimated window frame.
 */
#include "platform/ui/widgets.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace selvanix {
namespace {

// What the desktop puts around a window: its title bar and borders.
constexpr QSize kWindowFrame(16, 48);

class ScrollBar final : public QScrollBar {
 public:
  using QScrollBar::QScrollBar;

 protected:
  // Qt sends WindowBlocked when a modal window starts to block this one. The release is handed
  // straight to the handler, which stops the bar's repeat, and the event itself then takes its
  // usual course.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::WindowBlocked) {
      // As if the button were let go here; a bar that holds no press ignores it.
      const QPointF cursor = QCursor::pos();
      QMouseEvent release(QEvent::MouseButtonRelease, mapFromGlobal(cursor), cursor, Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
      mouseReleaseEvent(&release);
    }
    return QScrollBar::event(event);
  }
};

}  // namespace

QString IndexedName(const QString& name, int index) { return name + '(' + QString::number(index) + ')'; }

QLabel* MakeLabel(const QString& name, const QString& text, QWidget* buddy) {
  auto* label = MakeNamed<QLabel>(name, text);
  label->setTextFormat(Qt::PlainText);
  label->setBuddy(buddy);
  return label;
}

QScrollBar* MakeScrollBar(const QString& name, Qt::Orientation orientation) {
  return MakeNamed<ScrollBar>(name, orientation);
}

QGroupBox* MakeGroup(const QString& name, const QString& title, const QWidgetList& controls,
                     QBoxLayout::Direction direction) {
  auto* group = MakeNamed<QGroupBox>(name, title);
  auto* layout = new QBoxLayout(direction, group);
  // The layout is already installed on the group, so adding a control also makes the group its
  // parent and owner.
  for (QWidget* control : controls) layout->addWidget(control);
  return group;
}

void SetBold(QWidget* widget, bool bold) {
  QFont font = widget->font();
  font.setBold(bold);
  widget->setFont(font);
}

void SetTextColour(QWidget* widget, const QColor& colour) {
  // An empty palette sets no colour of its own, so the inherited ones show again.
  if (!colour.isValid()) return widget->setPalette({});
  QPalette palette = widget->palette();
  // The role differs between kinds of widget, so the widget is asked which one it draws its text
  // with.
  palette.setColor(widget->foregroundRole(), colour);
  widget->setPalette(palette);
}

void NameDialog(QDialog* dialog, const QString& name, const QString& title) {
  dialog->setObjectName(name);
  dialog->setWindowTitle(title);
}

QDialogButtonBox* MakeDialogButtons(QDialog* dialog, const ButtonText& accept) {
  auto* buttons = new QDialogButtonBox(dialog);
  QPushButton* acceptButton = buttons->addButton(accept.text, QDialogButtonBox::AcceptRole);
  acceptButton->setObjectName(accept.name);
  acceptButton->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  return buttons;
}

QDialogButtonBox* MakeDialogButtons(QDialog* dialog, const ButtonText& accept, const ButtonText& reject) {
  QDialogButtonBox* buttons = MakeDialogButtons(dialog, accept);
  buttons->addButton(reject.text, QDialogButtonBox::RejectRole)->setObjectName(reject.name);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

void ShowInFront(QWidget* window) {
  // Clears only the minimized state; a maximized window stays maximized.
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  window->activateWindow();
}

void PinToCorner(QWidget* window) {
  // Changing a window flag hides a window that is already visible, so it has to be shown
  // afterwards.
  window->setWindowFlag(Qt::WindowStaysOnTopHint);
  window->move(window->screen()->availableGeometry().topLeft());
}

QSize FitToScreen(QSize size) {
  // Width and height are limited separately. With 1024 x 728 available the frame leaves 1008 x
  // 680, so 1200 x 600 becomes 1008 x 600.
  return size.boundedTo(QGuiApplication::primaryScreen()->availableSize() - kWindowFrame);
}

void PlaceOnScreen(QWidget* window, QSize size) {
  window->resize(FitToScreen(size));
  // Uses the size the window really took, since its minimum may exceed the one asked for. The
  // frame is included because move() places the outer corner.
  QRect frame({}, window->size() + kWindowFrame);
  frame.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
  window->move(frame.topLeft());
}

}  // namespace selvanix
