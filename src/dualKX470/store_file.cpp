/*
 * Turns a test record into one line of values and puts that line at the end of the store file.
 * StoreLine gathers the text fields, passes each through AsColumn, then adds the current and
 * previous levels as plain numbers. StoreWriter::Write reads the whole file, takes off its own
 * last line when the test continues, and writes everything back, remembering path and line for the
 * next call.
 */
#include "dualKX470/store_file.h"

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/text_files.h"

namespace selvanix::kx470 {
namespace {

// The order here is the column order of the file. A value that is not known stays in as an empty
// string, as the birth date does outside Full mode, so that later columns keep their places.
QStringList TextFields(const TestRecord& record, const Settings& settings) {
  const Patient& patient = record.patient;
  QStringList fields{patient.reference,
                     patient.surname,
                     patient.forenames,
                     settings.patientDataMode == PatientDataMode::Full ? patient.BirthDateText() : QString(),
                     patient.sexText,
                     patient.companyText,
                     patient.departmentText,
                     patient.rankText,
                     record.hearingCategoryText,
                     record.testDateText,
                     record.testTimeText,
                     record.previous.dateText,
                     TestTypeName(settings.selectedTestType),
                     record.calibrationDateText,
                     record.examinerReference,
                     QString::number(record.instrumentSerial)};
  for (const QString& line : patient.addressLines) fields << line;
  return fields << patient.postcode;
}

// The format has no escapes, so whatever would shift the columns or break the line becomes a blank.
QString AsColumn(QString text, bool quoted) {
  for (QChar& c : text) {
    if (c < ' ' || c == '"' || (c == ',' && !quoted)) c = ' ';
  }
  return quoted ? '"' + text + '"' : text;
}

// A channel without a threshold gives an empty column, not a missing one. The walk over kChannels
// fixes the order for both sets of levels.
QStringList LevelColumns(const Thresholds& thresholds) {
  QStringList columns;
  for (const Channel channel : kChannels) {
    columns << (thresholds[channel] ? QString::number(*thresholds[channel]) : QString());
  }
  return columns;
}

}  // namespace

QString StoreLine(const TestRecord& record, const Settings& settings) {
  QStringList columns;
  for (const QString& text : TextFields(record, settings))
    columns << AsColumn(text, !settings.mireltonCsvFormat);
  columns << LevelColumns(record.readings.thresholds) << LevelColumns(record.previous.thresholds);
  // The Mirelton format closes with two more, empty columns.
  return columns.join(',') + (settings.mireltonCsvFormat ? ",," : "");
}

void StoreWriter::Write(const TestRecord& record, const Settings& settings, bool continuesLastTest) {
  const QString& path = settings.storeFilePath;
  const QByteArray line = LineBytes(StoreLine(record, settings));

  QByteArray content = CheckFileExists(path) ? ReadFile(path) : QByteArray();
  // The bytes are compared as well as the path, so a line that something else has since added
  // after ours is kept, and the new line goes behind it.
  if (continuesLastTest && path == lastPath_ && content.endsWith(lastLine_)) content.chop(lastLine_.size());
  // A file whose last line was left open gets a line end first; otherwise the new test would run
  // on in that line.
  if (!content.isEmpty() && !content.endsWith('\n')) content += LineBytes({});
  WriteFile(path, content + line);

  // Reached only when the write has not thrown, so after a failure these still describe the last
  // line that was really written.
  lastPath_ = path;
  lastLine_ = line;
}

}  // namespace selvanix::kx470
