/*
 * Keeps the expected prompts in a queue and checks each real prompt against its front. A match
 * removes the step and returns its scripted answer. A mismatch fails the test and leaves the step
 * queued, so the destructor reports it too.
 */
#include "support/scripted_prompts.h"

#include "platform/ui/dialog_prompts.h"
#include "support/testing.h"
#include "support/widget_driver.h"

namespace selvanix {

ScriptedPrompts::~ScriptedPrompts() {
  for (const Step& step : steps_) ADD_FAILURE() << "Never prompted: " << step.text.toStdString();
}

void ScriptedPrompts::Expect(const QString& text, Answer answer) {
  steps_.push_back({.text = text, .answer = answer});
}

void ScriptedPrompts::ExpectFile(const std::optional<QString>& path) {
  steps_.push_back({.isFileDialog = true, .text = "a file dialog", .path = path});
}

Answer ScriptedPrompts::Show(const Message& message) {
  lastMessage_ = message;
  if (steps_.empty() || steps_.front().isFileDialog || !message.text.contains(steps_.front().text)) {
    ADD_FAILURE() << "Unexpected message: " << message.text.toStdString();
    return Answer::Cancel;
  }
  const Answer answer = steps_.front().answer;
  // The step goes before the box opens, so a prompt raised while the box is up meets the next
  // step.
  steps_.pop_front();
  if (inBox_) {
    // A message box has no name of its own.
    WhenDialogOpens({}, [inBox = inBox_](QWidget& box) {
      inBox(box);
      box.close();
    });
    DialogPrompts().Show(message);
  }
  return answer;
}

std::optional<QString> ScriptedPrompts::ChooseFileToOpen(const FileRequest& request) {
  lastFileRequest_ = request;
  if (steps_.empty() || !steps_.front().isFileDialog) {
    ADD_FAILURE() << "Unexpected file dialog: " << request.filter.toStdString();
    return std::nullopt;
  }
  const Step step = steps_.front();
  steps_.pop_front();
  return step.path;
}

// Both kinds of file dialog use the same steps, so ExpectFile does not tell opening from saving.
std::optional<QString> ScriptedPrompts::ChooseFileToSave(const FileRequest& request) {
  return ChooseFileToOpen(request);
}

}  // namespace selvanix
