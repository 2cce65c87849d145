/*
 * Carries a run's outcome outside: as a record in the exchange file, and as dialogs or prompts for
 * the user.
 */
#include "fendra/reports.h"

#include "instrument/records/file_names.h"
#include "platform/files.h"

namespace selvanix::fendra {

using namespace instrument;

void WriteDownloadRecord(const Run& run, const SeldataRecord& record) {
  run.WithFile(kSeldataFile, [&](const QString& path) { WriteFile(path, EncodeSeldata(record)); });
}

void ReportError(const Run& run, const Failure& failure) {
  constexpr int kUsbMark = 0x10;
  if (!failure.fileName.isEmpty()) ShowFileError(run.prompts, failure.fileName);

  // NoReply on USB becomes 1 + 0x10 = 17, in the dialog and the record alike. Record modes keep
  // the bare code.
  const int code = static_cast<int>(failure.code) + (run.link.IsUsb() && !run.IsRecordMode() ? kUsbMark : 0);
  const bool showDialog =
      !run.commandLine.SuppressesErrorDialog() && failure.code != ErrorCode::MessageFailure;
  if (showDialog)
    run.dialogs.ShowError(DescribeError(code, failure.detail, run.commandLine.Mode(), run.Language()));
  if (run.IsRecordMode()) return;

  try {
    WriteDownloadRecord(
        run, SeldataError{static_cast<quint8>(code), static_cast<quint8>(failure.detail), showDialog});
  } catch (const Failure& unwritten) {
    // Only shown: another ReportError would try the same file again, and a Failure let out here
    // would also escape Transfer::Tick, which calls this from its own handler.
    ShowFileError(run.prompts, unwritten.fileName);
  }
}

void ShowFileError(Prompts& prompts, const QString& fileName) {
  prompts.Show({.text = "Error  opening " + fileName + '.', .severity = Severity::Critical});
}

}  // namespace selvanix::fendra
