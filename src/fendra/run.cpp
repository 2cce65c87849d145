/*
 * Gives the steps of a run their shared helpers for the mode, the language texts and sending.
 */
#include "fendra/run.h"

namespace selvanix::fendra {

bool Run::IsRecordMode() const {
  using enum instrument::RunMode;
  const instrument::RunMode mode = commandLine.Mode();
  return mode == RecordDownload || mode == RecordDownloadAfterAsking || mode == AlternativeRecordDownload;
}

instrument::LanguageFile Run::Language() const {
  constexpr qint64 kBytesUsed = 5000;
  return instrument::ReadLanguageFile(folder.File("FendLang.txt"), kBytesUsed);
}

void Run::Send(QByteArrayView bytes) const {
  // Thrown, so that a transfer's steps need not check each write; Start and Tick catch it.
  if (!link.WriteLink(bytes)) throw Failure{ErrorCode::SystemError};
}

}  // namespace selvanix::fendra
