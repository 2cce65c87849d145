#include "mirelton/core/error_log.h"

#include "platform/dates.h"
#include "platform/text_files.h"

namespace selvanix::mirelton {

QString StandardErrorText(const Error& error, const QString& context) {
  return strings::kErrorOccurred + error.Description() + strings::kErrorNo +
         QString::number(static_cast<int>(error.Number())) + context;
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
