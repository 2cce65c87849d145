/*
 * Holds the prompts and file helpers with which a single input is tried.
 */
#include "fuzz/scratch_pc.h"

#include "platform/files.h"

namespace selvanix::fuzz {

Answer AgreeablePrompts::Show(const Message& message) {
  shown << message.text;
  // The message is already counted, so an odd count gives Retry and an even one Ignore. A step
  // that keeps failing is thus not retried for ever.
  if (message.buttons == Buttons::AbortRetryIgnore) return shown.size() % 2 ? Answer::Retry : Answer::Ignore;
  const bool asksYesNo = message.buttons == Buttons::YesNo || message.buttons == Buttons::YesNoCancel;
  return asksYesNo ? Answer::Yes : Answer::Ok;
}

QString ScratchPc::Put(const QString& name, const QByteArray& bytes) const {
  const QString path = directory_.filePath(name);
  WriteFile(path, bytes);
  return path;
}

QByteArray SourceFile(const QString& path) { return ReadFile(SOURCE_FOLDER "/" + path); }

std::pair<QByteArray, QByteArray> SplitParts(const QByteArray& bytes) {
  const qsizetype end = bytes.indexOf('\0');
  // Only the first zero byte divides, so the second part may hold more. Without one, the whole
  // input is the first part.
  return end < 0 ? std::pair(bytes, QByteArray()) : std::pair(bytes.first(end), bytes.sliced(end + 1));
}

QByteArray JoinParts(const QByteArray& text, const QByteArray& rest) { return text + '\0' + rest; }

}  // namespace selvanix::fuzz
