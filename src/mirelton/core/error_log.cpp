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

// A job tells the user itself which of its records may not be stored, so only a single write reaches an
// operation's edge without knowing whether the disk has stored it.
bool ErrorLog::Attempt(const QString& context, const std::function<void()>& operation) {
  return Attempt(context, operation,
                 "The change may or may not have been stored: look at the records before making it again.");
}

bool ErrorLog::Attempt(const QString& context, const std::function<void()>& operation,
                       const QString& inDoubt) {
  return Catch(operation, [&](const Error& error) {
    const QString text = StandardErrorText(error, context);
    return error.Number() == ErrorNumber::WriteUnconfirmed ? text + '\n' + inDoubt : text;
  });
}

bool ErrorLog::AttemptWithMessage(const QString& message, const std::function<void()>& operation) {
  return Catch(operation, [&message](const Error& /*error*/) { return message; });
}

bool ErrorLog::Catch(const std::function<void()>& operation,
                     const std::function<QString(const Error&)>& text) {
  const std::optional<Error> failure = FailureOf(operation);
  if (failure) Report(text(*failure));
  return !failure;
}

}  // namespace selvanix::mirelton
