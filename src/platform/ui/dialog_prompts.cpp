/*
 * Shows the program's questions and file choices as modal Qt dialogs. Show() turns a message into
 * a QMessageBox with the help of two tables and a list of answers, then turns the pressed button
 * back into an Answer. Both file prompts share ChooseFile() and differ in the accept mode.
 */
#include "platform/ui/dialog_prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "platform/enum_array.h"

namespace selvanix {
namespace {

// Indexed by Answer, so the entries must stand in the order of its values.
constexpr EnumArray<Answer, QMessageBox::StandardButton, 7> kButtons{
    {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::No, QMessageBox::Abort,
     QMessageBox::Retry, QMessageBox::Ignore}};

constexpr EnumArray<Severity, QMessageBox::Icon, 5> kIcons{{QMessageBox::NoIcon, QMessageBox::Information,
                                                            QMessageBox::Question, QMessageBox::Warning,
                                                            QMessageBox::Critical}};

// The order matters to Show(): the first answer is the default when the message names none, and
// the last stands for a box closed without an answer. That suits Cancel and No, but the last of
// the third kind is Ignore, so Show() returns Abort there.
QList<Answer> AnswersOf(Buttons buttons) {
  using enum Answer;
  const EnumArray<Buttons, QList<Answer>, 5> answers{
      {{{Ok}, {Ok, Cancel}, {Yes, No}, {Yes, No, Cancel}, {Abort, Retry, Ignore}}}};
  return answers[buttons];
}

std::optional<QString> ChooseFile(const FileRequest& request, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(QApplication::activeWindow(), request.title, request.folder, request.filter);
  dialog.setAcceptMode(mode);
  // When saving, the name may be new even if the request has mustExist set.
  const bool existingOnly = mode == QFileDialog::AcceptOpen && request.mustExist;
  dialog.setFileMode(existingOnly ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
  dialog.setDefaultSuffix(request.defaultSuffix);
  dialog.selectFile(request.fileName);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // value(0) gives an empty string instead of failing if the list is empty.
  return dialog.selectedFiles().value(0);
}

}  // namespace

Answer DialogPrompts::Show(const Message& message) {
  const QString title = message.title.isEmpty() ? QApplication::applicationName() : message.title;
  QMessageBox box(kIcons[message.severity], title, message.text, {}, QApplication::activeWindow());
  // Without this Qt could take a text with angle brackets for markup.
  box.setTextFormat(Qt::PlainText);
  const QList<Answer> answers = AnswersOf(message.buttons);
  for (const Answer answer : answers) box.addButton(kButtons[answer]);
  box.setDefaultButton(kButtons[message.defaultAnswer.value_or(answers.first())]);

  const int pressed = box.exec();
  for (const Answer answer : answers) {
    // exec() returns the pressed standard button as a number, which is looked up among the answers
    // offered.
    if (kButtons[answer] == pressed) return answer;
  }
  // A box that was closed without an answer has not been agreed to.
  return message.buttons == Buttons::AbortRetryIgnore ? Answer::Abort : answers.last();
}

std::optional<QString> DialogPrompts::ChooseFileToOpen(const FileRequest& request) {
  return ChooseFile(request, QFileDialog::AcceptOpen);
}

std::optional<QString> DialogPrompts::ChooseFileToSave(const FileRequest& request) {
  return ChooseFile(request, QFileDialog::AcceptSave);
}

}  // namespace selvanix
