#pragma once

#include <deque>
#include <functional>

#include <QWidget>

#include "platform/prompts.h"

namespace selvanix {

// Answers the prompts that a test expects, in order. Any other prompt fails the test, and so does an
// expected one that never comes.
class ScriptedPrompts final : public Prompts {
 public:
  ~ScriptedPrompts() override;

  // The next prompt is a message that contains this text.
  void Expect(const QString& text, Answer answer = Answer::Ok);

  // The next prompt is a file dialog; without a path the user cancels it.
  void ExpectFile(const std::optional<QString>& path);

  // From now on each message that is expected also opens as the program opens it, as a modal box over the
  // window, and `inBox` acts in the box before the user closes it.
  void ShowInBoxes(std::function<void(QWidget& box)> inBox) { inBox_ = std::move(inBox); }

  const Message& LastMessage() const { return lastMessage_; }
  const FileRequest& LastFileRequest() const { return lastFileRequest_; }

  Answer Show(const Message& message) override;
  std::optional<QString> ChooseFileToOpen(const FileRequest& request) override;
  std::optional<QString> ChooseFileToSave(const FileRequest& request) override;

 private:
  struct Step {
    bool isFileDialog = false;
    QString text;
    Answer answer = Answer::Ok;
    std::optional<QString> path;
  };

  std::deque<Step> steps_;
  std::function<void(QWidget& box)> inBox_;
  Message lastMessage_;
  FileRequest lastFileRequest_;
};

}  // namespace selvanix
