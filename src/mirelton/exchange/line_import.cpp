#include "mirelton/exchange/line_import.h"

#include "mirelton/core/batch_job.h"

namespace selvanix::mirelton {

bool LineImport::ImportFile(const QString& path, const Progress& progress) {
  const QString context = ". Patient No";
  std::optional<LineReader> file;
  bool accepted = false;
  services_.errors.Attempt(context, [&] { accepted = ReadHead(file.emplace(path)); });
  if (!accepted) return false;

  BatchJob::Run(services_, context, [&](BatchJob& job) {
    int linesRead = 0;
    while (const std::optional<QString> line = file->Next()) {
      if (QStringView(*line).trimmed().isEmpty()) continue;
      if (!services_.errors.Attempt(context + *line, [&] { ImportRecord(*line); })) return;
      job.RecordDone();
      if (!progress(++linesRead)) return;
    }
  });
  editor_.Cancel();
  import_.ReportDropped();
  return true;
}

void LineImport::RequireField(qsizetype number, qsizetype fieldCount) {
  if (number > fieldCount) throw Error(ErrorNumber::InputPastEnd, "The line has too few fields.");
}

}  // namespace selvanix::mirelton
