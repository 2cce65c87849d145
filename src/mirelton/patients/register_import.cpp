#include "mirelton/patients/register_import.h"

#include <algorithm>

#include "mirelton/core/batch_job.h"
#include "mirelton/core/file_choices.h"
#include "mirelton/patients/details_columns.h"
#include "mirelton/patients/patient_store.h"
#include "platform/dates.h"
#include "platform/text_files.h"

namespace selvanix::mirelton {
namespace {

constexpr auto kLogPrefix = "File Import: ";

// What the two sides say and do differently.
struct Dialect {
  const char* errorContext;
  const char* lineContext;
  const char* wrongTagLog;
  const char* noPatNoLog;
  const char* badDateLogPrefix;
  Qt::CaseSensitivity surnameCase;
  // Whether a new test of a patient who has none on this side yet starts from the other side's employment.
  bool takesOtherSidesEmployment;
};

constexpr EnumArray<Side, Dialect, 2> kDialects{{{
    {" (importfile)", "", "File Import: Wrong file format - missing or incorrect header",
     "File Import: No pat no specified", kLogPrefix, Qt::CaseInsensitive, true},
    {" (Vimportfile)", "VImport ",
     "File Import: Wrong file format - not Vision data or missing/incorrect header",
     "VImport: No pat no specified", "VFile Import: ", Qt::CaseSensitive, false},
}}};

QString LogLine(const char* prefix, const Text& message, const QString& subject) {
  return prefix + QString(message) + subject + " :" + QString::number(message.number);
}

void Refuse(const Services& services, const QString& message, const QString& logLine) {
  services.errors.WriteErrorLog(logLine);
  services.prompts.Tell(message, strings::kErrorTitle);
}

// A register file knows a test by the row of results that its line gives first, the left ear's or the vision
// test's: where that row stands at a moment whose tests cannot be told apart, the line is of a test stored
// there all the same.
bool LinesTestStandsAt(Database& database, Side side, const Patient& patient, Moment moment) {
  const MomentRows rows = ReadMomentRows(database, side, patient.patNo, moment);
  return rows.AreToldApart() ? rows.Tests() > 0 : rows.FirstResultRows() > 0;
}

}  // namespace

// The first columns of a line, which say whose test it is and when it was taken.
struct RegisterImport::LineHead {
  explicit LineHead(const CsvReader& fields)
      : patNo(RecordImport::CutPatNo(fields.Peek(0))),
        surname(fields.Peek(1)),
        date(fields.Peek(3)),
        time(fields.Peek(4)),
        moment{ParseDate(date), ParseTime(time)} {}

  QString PatNoWith(QStringView text) const { return patNo + ' ' + text.toString(); }

  QString patNo;
  QStringView surname;
  QStringView date;
  QStringView time;
  Moment moment;
};

std::optional<QString> ChooseImportFile(const Services& services) {
  return ChooseFileToRead(
      services,
      {.title = "Import", .filter = "Exported file (*.csv *.CSV)", .folder = services.programFolder.Path()});
}

void ReportFormatError(const Services& services, const QString& importLineContext) {
  Refuse(services, strings::kFileFormatError + importLineContext,
         LogLine(kLogPrefix, strings::kFileFormatError, importLineContext));
}

bool RegisterImport::ImportFile(const QString& path) {
  const Dialect& dialect = kDialects[editor_.GetSide()];
  std::optional<LineReader> file;
  std::optional<QString> tag;
  if (!services_.errors.Attempt(dialect.errorContext, [&] { tag = file.emplace(path).Next(); })) return false;
  if (!tag) return true;
  if (!AcceptTag(*tag)) {
    Refuse(services_, strings::kWrongFileType, dialect.wrongTagLog);
    return false;
  }

  const auto importLines = [&](BatchJob& job) {
    const bool hasColumnLine = file->Next().has_value();
    if (!hasColumnLine) throw Error(ErrorNumber::InputPastEnd, "Input past end of file");
    // The tag and the column names are lines 1 and 2.
    for (qsizetype number = 3; const std::optional<QString> line = file->Next(); ++number) {
      job.BeginRecord(number);
      import_.BeginLine(number);
      if (!QStringView(*line).trimmed().isEmpty()) ImportFileRecord(*line);
      job.RecordDone();
    }
  };
  std::optional<qsizetype> firstUnstored;
  const bool finished =
      BatchJob::Run(services_, dialect.errorContext, importLines, {"line", " of the file"}, &firstUnstored);
  editor_.Cancel();
  import_.ReportDropped(firstUnstored);
  return finished;
}

void RegisterImport::ImportFileRecord(const QString& line) {
  const Dialect& dialect = kDialects[editor_.GetSide()];
  CsvReader fields(line);
  const LineHead head(fields);
  if (head.patNo.isEmpty()) return Refuse(services_, strings::kNoPatNoInFile, dialect.noPatNoLog);

  const std::optional<Patient> patient = import_.FindPatient(head.patNo);
  if (patient && !IsNewTestOf(*patient, head)) return;
  if (!IsComplete(fields)) return ReportFormatError(services_, dialect.lineContext + head.patNo);
  if (!HasValidMoment(head) || (patient && !HasTestsToldApart(*patient, head))) return;
  if (fields.HasUnclosedQuote()) {
    services_.prompts.Tell("Categorisation data has wrong format.", strings::kErrorTitle);
  }

  patient ? BeginNewTest(*patient, head.moment) : import_.BeginNewPatient(head.patNo, head.moment);
  EnterDetails(fields);
  EnterResults(fields);
  import_.Store();
}

bool RegisterImport::IsComplete(const CsvReader& fields) const {
  CsvReader results = fields;
  results.Skip(DetailsColumns(editor_.GetSide()).size());
  return results.Remaining() > 0 && AreWellFormed(results);
}

bool RegisterImport::IsNewTestOf(const Patient& patient, const LineHead& head) {
  const Side side = editor_.GetSide();
  if (!HasSurname(patient, head.surname, kDialects[side].surnameCase)) {
    Refuse(services_, strings::kWrongSurname + head.PatNoWith(head.surname),
           LogLine(kLogPrefix, strings::kWrongSurname, head.PatNoWith(head.surname)));
    return false;
  }
  if (!head.moment.IsValid() || !LinesTestStandsAt(services_.database, side, patient, head.moment))
    return true;

  Refuse(services_,
         strings::kRecordAlreadyExists + head.patNo + strings::kDuplicateDate + FormatDate(head.moment.date) +
             strings::kDuplicateTime + head.time.toString(),
         LogLine(kLogPrefix, strings::kRecordAlreadyExists, head.PatNoWith(head.surname)));
  return false;
}

bool RegisterImport::HasValidMoment(const LineHead& head) {
  if (head.moment.IsValid()) return true;
  const bool badDate = !head.moment.date.isValid();
  services_.errors.WriteErrorLog(LogLine(badDate ? kDialects[editor_.GetSide()].badDateLogPrefix : kLogPrefix,
                                         strings::kDateErrorTitle,
                                         head.PatNoWith(badDate ? head.date : head.time)));
  import_.CountDropped();
  return false;
}

// Else Save would refuse the line's test, and end the import.
bool RegisterImport::HasTestsToldApart(const Patient& patient, const LineHead& head) {
  const std::optional<MomentRows> untold =
      FindUntoldMoment(services_.database, editor_.GetSide(), patient.patNo, head.moment);
  if (!untold) return true;
  const Error error = RefusalAt(patient.patNo, *untold);
  services_.errors.WriteErrorLog(kLogPrefix + head.PatNoWith(head.date) + ' ' + head.time.toString() + ": " +
                                 error.Description() + " :" +
                                 QString::number(static_cast<int>(error.Number())));
  import_.CountDropped();
  return false;
}

// A line without dates of service keeps the patient's, which on the vision side are only those of the vision
// tests: a vision line takes nothing of the audiograms. A line that is older than the stored tests must not
// get them from its future, or the order of the lines would matter.
void RegisterImport::BeginNewTest(const Patient& patient, Moment moment) {
  import_.BeginNewTest(patient, moment);
  const Side side = editor_.GetSide();
  const Moment latest = patient.*TablesOf(side).latest;
  if (moment >= latest && (latest.date.isValid() || kDialects[side].takesOtherSidesEmployment)) return;

  const QList<TestKey> tests = ReadTestKeys(services_.database, side, patient.patNo);
  const auto before = std::ranges::find_if(tests, [&](const TestKey& test) { return test.moment < moment; });
  editor_.Details().SetEmployment(
      before == tests.end() ? Employment() : ReadTestDetails(services_.database, side, *before).employment);
}

void RegisterImport::EnterDetails(CsvReader& fields) {
  DetailsEntry& details = editor_.Details();
  for (const DetailsColumn& column : DetailsColumns(editor_.GetSide())) {
    const QStringView text = fields.ExtractFileData();
    column.field ? EnterText(details, *column.field, text) : EnterSex(details, text.left(1));
  }
}

}  // namespace selvanix::mirelton
