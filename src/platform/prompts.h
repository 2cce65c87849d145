#pragma once

#include <optional>

#include <QString>

namespace selvanix {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Abort, Retry, Ignore };
enum class Severity { Plain, Information, Question, Warning, Critical };

struct Message {
  QString text;
  QString title;  // empty for the program's name
  Buttons buttons = Buttons::Ok;
  Severity severity = Severity::Plain;
  std::optional<Answer> defaultAnswer;  // the first button when none is named
};

struct FileRequest {
  QString title;
  QString filter;  // as "Register files (*.csv);;All files (*)"
  QString folder;
  QString fileName;
  QString defaultSuffix;
  bool mustExist = true;         // when opening
  bool confirmOverwrite = true;  // when saving
};

// Everything that a program asks or tells its user outside its own windows.
class Prompts {
 public:
  virtual ~Prompts() = default;

  virtual Answer Show(const Message& message) = 0;

  // Nothing when the user cancels.
  virtual std::optional<QString> ChooseFileToOpen(const FileRequest& request) = 0;
  virtual std::optional<QString> ChooseFileToSave(const FileRequest& request) = 0;

  void Tell(const QString& text, const QString& title = {}) { Show({text, title}); }

  void Warn(const QString& text, const QString& title = {}) {
    Show({text, title, Buttons::Ok, Severity::Warning});
  }

  [[nodiscard]] bool AskYesNo(const QString& text, const QString& title = {}) {
    return Show({text, title, Buttons::YesNo, Severity::Question}) == Answer::Yes;
  }

  [[nodiscard]] bool AskOkCancel(const QString& text, const QString& title = {}) {
    return Show({text, title, Buttons::OkCancel, Severity::Question}) == Answer::Ok;
  }
};

}  // namespace selvanix
