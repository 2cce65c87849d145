#include "mirelton/core/error_log.h"

#include "platform/dates.h"
#include "platform/text_files.h"

namespace selvanix::mirelton {

QString StandardErrorText(const Error& error, const QString& context) {
  return strings::kErrorOccurred + NumberedDescription(error) + context;
}

QString NumberedDescription(const Error& error) {
  return error.Description() + strings::kErrorNo + QString::number(static_cast<int>(error.Number()));
}

std::optional<Error> FailureOf(const std::function<void()>& operation) {
  try {
    operation();
    return std::nullopt;
  } catch (const Error& error) {
    return error;
  } catch (const std::exception& exception) {
    return Error(ErrorNumber::Internal, exception.what());
  }
}

void ErrorLog::WriteErrorLog(const QString& text) {
  try {
    AppendToFile(path_, LineBytes(SplitLines(text).join(' ') + ' ' + FormatDateTime(clock_.Now())));
  } catch (const Error& error) {
    qWarning("%s", error.what());
  }
}

void ErrorLog::Report(const QString& text, const QString& title) {
  WriteErrorLog(text);
  prompts_.Tell(text, title);
}

// Only a single write reaches an operation's edge without knowing whether the disk has stored it: a job tells
// the user itself which of its records may not be stored, and a backup, repair or new password's copy that
// fails is thrown away, whatever the disk wrote of it.
bool ErrorLog::Attempt(const QString& context, const std::function<void()>& operation) {
  return Catch(operation, [&](const Error& error) {
    const QString text = StandardErrorText(error, context);
    if (error.Number() != ErrorNumber::WriteUnconfirmed) return text;
    const auto* inDoubt = dynamic_cast<const WriteInDoubt*>(&error);
    return text + '\n' +
           (inDoubt
                ? inDoubt->InDoubt()
                : "The change may or may not have been stored: look at the records before making it again.");
  });
}

bool ErrorLog::AttemptWithMessage(const QString& message, const std::function<void()>& operation) {
  return Catch(operation, [&message](const Error& /*error*/) { return message; });
}

// The error is read as it was thrown, not as a copy, which would lose what a WriteInDoubt knows.
bool ErrorLog::Catch(const std::function<void()>& operation,
                     const std::function<QString(const Error&)>& text) {
  try {
    operation();
    return true;
  } catch (const Error& error) {
    Report(text(error));
  } catch (const std::exception& exception) {
    Report(text(Error(ErrorNumber::Internal, exception.what())));
  }
  return false;
}

}  // namespace selvanix::mirelton
