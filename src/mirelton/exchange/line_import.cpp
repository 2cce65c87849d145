/*
 * Imports a file line by line: ReadHead accepts or refuses it, then a batch job hands each line
 * that is not blank to ImportRecord. The result tells whether the file was accepted, not whether
 * its lines were stored.
 */
#include "mirelton/exchange/line_import.h"

#include "mirelton/core/batch_job.h"

namespace selvanix::mirelton {

bool LineImport::ImportFile(const QString& path, const Progress& progress) {
  const QString context = ". Patient No";
  std::optional<LineReader> file;
  bool accepted = false;
  // The file is opened inside the attempt, so a failure to open it leaves it unaccepted.
  services_.errors.Attempt(context, [&] { accepted = ReadHead(file.emplace(path)); });
  if (!accepted) return false;

  // The user finds a line by its number in the file, and by its text, which the failure gives.
  const auto importLines = [&](BatchJob& job) {
    int linesRead = 0;
    while (const std::optional<QString> line = file->Next()) {
      if (QStringView(*line).trimmed().isEmpty()) continue;
      job.BeginRecord(file->LinesRead(), *line);
      import_.BeginLine(file->LinesRead());
      ImportRecord(*line);
      job.RecordDone();
      if (!progress(++linesRead)) return;
    }
  };
  std::optional<qsizetype> firstUnstored;
  BatchJob::Run(services_, context, importLines, {"line", " of the file"}, &firstUnstored);
  // Closes whatever record the last line left open in the editor.
  editor_.Cancel();
  import_.ReportDropped(firstUnstored);
  return true;
}

void LineImport::RequireField(qsizetype number, qsizetype fieldCount) {
  // Fields count from 1, so a number equal to the count is still present.
  if (number > fieldCount) throw Error(ErrorNumber::InputPastEnd, "The line has too few fields.");
}

}  // namespace selvanix::mirelton
