/*
 * Provides the inputs that record pages are built from, and one way to lock them all. SetLocked
 * treats a widget by its type: an option row goes to LockButtons, while other boxes get the
 * read-only property, a focus policy and a shade. The read-only state is then what the boxes go by
 * themselves: PickBox refuses its list, and DateBox::Check lets a locked value pass. A DateBox
 * that is left queues its check and emits Left after it.
 */
#include "mirelton/patients/ui/entry_boxes.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QRadioButton>

#include "mirelton/core/string_table.h"
#include "platform/dates.h"
#include "platform/ui/widgets.h"

namespace selvanix::mirelton {
namespace {

// Both colours come from the application's palette, not from the box, so unlocking brings back the
// normal background however often the box was shaded.
void ShadeIfLocked(QWidget* box, bool locked) {
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base,
                   QApplication::palette().color(locked ? QPalette::AlternateBase : QPalette::Base));
  box->setPalette(palette);
}

}  // namespace

// Disabled buttons would be too pale to read.
void LockButtons(QWidget* frame, bool locked) {
  // The attribute on the frame keeps the mouse from its children as well. The keyboard is shut out
  // button by button below.
  frame->setAttribute(Qt::WA_TransparentForMouseEvents, locked);
  for (auto* button : frame->findChildren<QAbstractButton*>()) {
    button->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
    // A new focus policy does not take away a focus already held, and the space bar would still
    // work the button.
    if (locked) button->clearFocus();
  }
}

void SetChoice(QButtonGroup& options, std::optional<int> id) {
  // An exclusive group does not let go of its last choice.
  options.setExclusive(false);
  // A button's id never equals an empty optional, so nullopt unchecks them all. setChecked does
  // not emit idClicked, so this does not count as a choice by the user.
  for (QAbstractButton* button : options.buttons()) button->setChecked(options.id(button) == id);
  options.setExclusive(true);
}

void SetLocked(QWidget* box, bool locked) {
  if (qobject_cast<OptionRow*>(box)) return LockButtons(box, locked);
  auto* list = qobject_cast<QComboBox*>(box);
  // An editable list keeps its text in an inner line edit, and that is what turns read-only. A
  // list that is not editable has none, so it must not be passed in.
  QWidget* editor = list ? list->lineEdit() : box;
  // Set by name, because QLineEdit and QPlainTextEdit both have this property but share no base
  // class that declares it.
  editor->setProperty("readOnly", locked);
  // A locked box can still be clicked, to select and copy its text, but a DateBox takes no focus
  // at all.
  const Qt::FocusPolicy whenLocked = qobject_cast<DateBox*>(box) ? Qt::NoFocus : Qt::ClickFocus;
  box->setFocusPolicy(locked ? whenLocked : Qt::StrongFocus);
  ShadeIfLocked(box, locked);
  ShadeIfLocked(editor, locked);
}

bool IsLeaving(const QEvent* event) {
  if (event->type() != QEvent::FocusOut) return false;
  // The cast is valid for focus events only, so the type has to be tested first.
  const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
         reason != Qt::MenuBarFocusReason;
}

DateBox::DateBox(Prompts& prompts, Kind kind, QWidget* parent)
    : QLineEdit(parent), prompts_(prompts), kind_(kind) {
  setInputMask(kind == Kind::Date ? "99/99/9999;_" : "99:99:99;_");
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString DateBox::Value() const {
  // An untouched mask leaves just its separators in text(), as in "//", which has size 2. With a 1
  // typed it is "1//", size 3, and the value is "1_/__/____".
  constexpr qsizetype kSeparators = 2;
  return text().size() > kSeparators ? displayText() : QString();
}

void DateBox::SetValue(const QString& text) {
  setText(text);
  setCursorPosition(0);
}

bool DateBox::Check() {
  constexpr int kLastYear = 2100;
  const QString value = Value();
  const QDate date = ParseDate(value);
  const bool valid =
      kind_ == Kind::Date ? date.isValid() && date.year() <= kLastYear : ParseTime(value).isValid();
  // An empty box passes, and so does a locked one, whatever it shows.
  if (valid || value.isEmpty() || isReadOnly()) return true;

  // Emptied before the message opens, so whatever listens to textChanged already has the empty
  // value while the user reads.
  SetValue({});
  prompts_.Tell(kind_ == Kind::Date ? strings::kInvalidDate : strings::kInvalidTime,
                strings::kDateErrorTitle);
  setFocus();
  return false;
}

QSize DateBox::sizeHint() const {
  // The size policy is fixed, so this hint is the real width: a full date and three characters
  // more.
  return {fontMetrics().horizontalAdvance("00/00/0000 00"), QLineEdit::sizeHint().height()};
}

void DateBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (!IsLeaving(event)) return;
  // A message box may not open while Qt is still moving the focus.
  QMetaObject::invokeMethod(
      this,
      [this] {
        Check();
        emit Left();
      },
      Qt::QueuedConnection);
}

// Typing into an empty box starts at its first digit, wherever it was clicked.
void DateBox::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  if (Value().isEmpty()) setCursorPosition(0);
}

PickBox::PickBox(const QStringList& items, int maxLength, QWidget* parent) : QComboBox(parent) {
  constexpr int kNarrowestInCharacters = 10;
  setEditable(true);
  setInsertPolicy(NoInsert);
  // An editable list completes typed text from its items by default, which would alter free text.
  // The line edit exists only after setEditable, so this must follow it.
  setCompleter(nullptr);
  setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(kNarrowestInCharacters);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  lineEdit()->setMaxLength(maxLength);
  addItems(items);
  // Adding items to an empty list selects the first one, which would look like a value. This
  // clears it.
  SetValue({});
}

void PickBox::SetValue(const QString& text) {
  // A text not on the list gives index -1, which empties the box. The text must therefore be set
  // after the index.
  setCurrentIndex(findText(text));
  setEditText(text);
  lineEdit()->setCursorPosition(0);
}

void PickBox::showPopup() {
  // The arrow button still works when the line edit is read-only, so the list has to be refused
  // here.
  if (!lineEdit()->isReadOnly()) QComboBox::showPopup();
}

void PickBox::keyPressEvent(QKeyEvent* event) {
  if (lineEdit()->isReadOnly()) {
    // The line edit gets the key directly, so text can be selected and copied, while the arrow
    // keys cannot step through the items.
    lineEdit()->event(event);
  } else {
    QComboBox::keyPressEvent(event);
  }
}

// Scrolling the page must not change whichever value passes under the pointer.
void PickBox::wheelEvent(QWheelEvent* event) { event->ignore(); }

OptionRow::OptionRow(const QList<Option>& options, QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins({});
  for (const Option& option : options) {
    auto* button = MakeNamed<QRadioButton>(option.name, option.text);
    // The count before the button is added serves as its id, so ids run from 0 in the order of the
    // options.
    buttons_.addButton(button, layout->count());
    layout->addWidget(button);
  }
  layout->addStretch();
  connect(&buttons_, &QButtonGroup::idClicked, this, &OptionRow::Chosen);
}

// The cast relies on the box layout that the constructor installs.
void OptionRow::Stack() { static_cast<QBoxLayout*>(layout())->setDirection(QBoxLayout::TopToBottom); }

std::optional<int> OptionRow::Choice() const {
  // The group reports -1 when no button is checked.
  return buttons_.checkedId() < 0 ? std::nullopt : std::optional(buttons_.checkedId());
}

// The namespace is needed, since the member of the same name hides the free function.
void OptionRow::SetChoice(std::optional<int> index) { mirelton::SetChoice(buttons_, index); }

}  // namespace selvanix::mirelton
