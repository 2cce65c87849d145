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

bool ErrorLog::Attempt(const QString& context, const std::function<void()>& operation) {
  return Catch(operation, [&context](const Error& error) { return StandardErrorText(error, context); });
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
