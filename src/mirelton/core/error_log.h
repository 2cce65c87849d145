#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "mirelton/core/string_table.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/folders.h"
#include "platform/prompts.h"

namespace selvanix::mirelton {

// "An error has occurred: ", the description, " Error No: ", the number and the context.
QString StandardErrorText(const Error& error, const QString& context);

// The description, " Error No: " and the number.
QString NumberedDescription(const Error& error);

// What the operation throws, as an Error; nothing when it runs to its end.
std::optional<Error> FailureOf(const std::function<void()>& operation);

// A write that the disk could not confirm, thrown by an operation that knows what of it is in doubt: the user
// is told that in place of the whole change.
class WriteInDoubt : public Error {
 public:
  WriteInDoubt(const Error& unconfirmed, QString inDoubt)
      : Error(unconfirmed), inDoubt_(std::move(inDoubt)) {}

  const QString& InDoubt() const { return inDoubt_; }

 private:
  QString inDoubt_;
};

// err.log, and the one way in which a failure reaches the user.
class ErrorLog {
 public:
  ErrorLog(const Folder& programFolder, const Clock& clock, Prompts& prompts)
      : path_(programFolder.File("err.log")), clock_(clock), prompts_(prompts) {}

  // Appends the text with the date and time. A log that cannot be written is no failure.
  void WriteErrorLog(const QString& text);

  // Logs the text and shows it.
  void Report(const QString& text, const QString& title = strings::kErrorTitle);

  // The edge of an operation: whatever it throws ends it and is reported with the standard message, which
  // ends in the context, such as " (recatall:954)"; after a write that the disk could not confirm, the user
  // is told what may or may not have been stored, and to look. False when that happened.
  bool Attempt(const QString& context, const std::function<void()>& operation);

  // The same for an operation that has a message of its own, which names no error.
  bool AttemptWithMessage(const QString& message, const std::function<void()>& operation);

 private:
  bool Catch(const std::function<void()>& operation, const std::function<QString(const Error&)>& text);

  QString path_;
  const Clock& clock_;
  Prompts& prompts_;
};

}  // namespace selvanix::mirelton
