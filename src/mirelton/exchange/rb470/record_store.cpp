/*
 * Stores received lines as tests of patients. The lines are first parsed into records, then stray
 * ones are dropped, and the rest go one by one through RecordStore inside a batch job. For each
 * record the patient is looked up, and unless the record is left out, a test is begun in the
 * shared editor, filled in and saved. The line numbers are carried along, so that a failure can be
 * reported, and resumed from, by line.
 */
#include "mirelton/exchange/rb470/record_store.h"

#include "mirelton/audiometry/audiogram_editor.h"
#include "mirelton/core/batch_job.h"
#include "mirelton/core/dash.h"
#include "mirelton/patients/record_import.h"
#include "platform/dates.h"

namespace selvanix::mirelton {
namespace {

constexpr auto kErrorContext = " (storeimportdataindatabase:954)";

struct Target {
  Rb470Field from;
  Field to;
};

// What is taken from every series but S1.
constexpr auto kDetailTargets = std::to_array<Target>({
    {Rb470Field::Surname, Field::Surname},
    {Rb470Field::Company, Field::Company},
    {Rb470Field::Position, Field::PositionRank},
    {Rb470Field::Department, Field::DeptUnit},
    {Rb470Field::Category, Field::Categorisation},
    {Rb470Field::PreviousTest, Field::PreviousTest},
    {Rb470Field::Examiner, Field::Examiner},
    {Rb470Field::SerialNo, Field::SerialNo},
    {Rb470Field::Address1, Field::Address1},
    {Rb470Field::Address2, Field::Address2},
    {Rb470Field::Address3, Field::Address3},
    {Rb470Field::Address4, Field::Address4},
    {Rb470Field::Address5, Field::Address5},
    {Rb470Field::Address6, Field::Address6},
});

// Such as the echo of a command.
bool IsStrayLine(const RB470Record& record) {
  // A short line leaves the fields that it does not reach empty. A text field that was reached but
  // blank holds a dash, and so counts as filled here.
  return record[Rb470Field::PatNo].isEmpty() && record[Rb470Field::Surname].isEmpty() &&
         record[Rb470Field::TestDate].isEmpty();
}

// One editor serves all the records. It is declared before import_, which is built on it, and
// askPatient must outlive the store because only a reference is kept.
class RecordStore {
 public:
  RecordStore(const Services& services, const Settings& settings, bool isSeries1,
              const AskPatient& askPatient)
      : prompts_(services.prompts),
        isSeries1_(isSeries1),
        askPatient_(askPatient),
        editor_(services, settings, Driver::Job),
        import_(services, editor_) {}

  // False for a record that is left out.
  bool Store(RB470Record record) {
    const QString number = record[Rb470Field::PatNo];
    const QString patNo = IsEmptyOrDash(number) ? import_.FreePatNo("MLT") : RecordImport::CutPatNo(number);
    const std::optional<Patient> patient = import_.FindPatient(patNo);
    if (isSeries1_) {
      // The answers go into this copy of the record, so the question has to come before EnterTest
      // reads the sex and date of birth from it.
      const Patient known = patient.value_or(Patient());
      askPatient_({patNo, known.sex, FormatDate(known.dateOfBirth)}, record);
    } else if (patient && !HasSurname(*patient, record[Rb470Field::Surname])) {
      prompts_.Tell(
          "Patient No " + patNo + " already in use. Please use: 'change to another patient number'.",
          strings::kErrorTitle);
      return false;
    }

    const Moment moment{ParseDate(record[Rb470Field::TestDate]), ParseTime(record[Rb470Field::TestTime])};
    // A test already stored for the patient at this moment is a duplicate. Both checks come before
    // anything is begun in the editor.
    if (!moment.IsValid() || (patient && import_.IsStored(*patient, moment))) return false;
    patient ? import_.BeginNewTest(*patient, moment) : import_.BeginNewPatient(patNo, moment);
    EnterTest(record);
    if (!isSeries1_) EnterDetails(record);
    return import_.Store();
  }

 private:
  void EnterTest(const RB470Record& record) {
    DetailsEntry& details = editor_.Details();
    EnterText(details, Field::DateOfBirth, record[Rb470Field::DateOfBirth]);
    EnterSex(details, record[Rb470Field::Sex]);
    EnterText(details, Field::TestType, record[Rb470Field::TestType].toLower());
    EnterText(details, Field::Calibrated, record[Rb470Field::Calibrated]);
    editor_.Results().thresholds = ThresholdsOf(record, Rb470Test::Current);
  }

  void EnterDetails(const RB470Record& record) {
    DetailsEntry& details = editor_.Details();
    for (const auto& [from, to] : kDetailTargets) {
      // An empty field leaves what the editor holds, while a dash is passed on.
      if (!record[from].isEmpty()) EnterText(details, to, record[from]);
    }
    // Names have no history, so stored forenames would be gone for good.
    if (!IsEmptyOrDash(record[Rb470Field::Forename]))
      details[Field::Forenames] = record[Rb470Field::Forename];
  }

  Prompts& prompts_;
  const bool isSeries1_;
  const AskPatient& askPatient_;
  AudiogramEditor editor_;
  RecordImport import_;
};

// Stray lines are not counted in received, so they do not bring up the second sentence.
QString Summary(qsizetype stored, qsizetype received) {
  const QString added = QString(" %1  record(s) added to database.").arg(stored);
  return stored == received
             ? added
             : added + " Some of the records already existed in the database, or were duplicates.";
}

}  // namespace

bool StoreImportDataInDatabase(const Services& services, const Settings& settings,
                               const ReceivedLines& received, const AskPatient& askPatient,
                               qsizetype* linesDone, bool leftByFailure) {
  if (linesDone) *linesDone = 0;
  QList<RB470Record> records;
  if (!services.errors.Attempt(" (transferimporttobuffer:954)",
                               [&] { records = TransferImportToBuffer(received, services.programFolder); })) {
    return false;
  }
  // The user counts the records as the lines received, stray ones too.
  QList<qsizetype> numbers;
  // Taken before the stray records go, since that shifts the indexes: if the second of four lines
  // is stray, the numbers are 1, 3 and 4.
  for (qsizetype index = 0; index < records.size(); ++index) {
    if (!IsStrayLine(records[index])) numbers << index + 1;
  }
  records.removeIf(IsStrayLine);

  const bool isSeries1 = received.series == Rb470Series::S1;
  // With no records at all, value(0) gives an empty one, so the user is told this then too. All
  // lines count as done although none is stored, and the caller can drop them.
  if (isSeries1 && !leftByFailure && IsEmptyOrDash(records.value(0)[Rb470Field::PatNo])) {
    services.prompts.Tell("There must be a Patient Number");
    if (linesDone) *linesDone = received.lines.size();
    return true;
  }

  RecordStore store(services, settings, isSeries1, askPatient);
  qsizetype stored = 0;
  const auto storeRecords = [&](BatchJob& job) {
    for (qsizetype index = 0; index < records.size(); ++index) {
      job.BeginRecord(numbers[index]);
      if (store.Store(records[index])) ++stored;
      job.RecordDone();
    }
  };
  std::optional<qsizetype> firstUnstored;
  const bool finished = BatchJob::Run(services, kErrorContext, storeRecords, {"record"}, &firstUnstored);
  if (finished) services.prompts.Tell(Summary(stored, records.size()), "Stored");
  // If record 3 was the first not stored, 2 lines are done. Without a number, 1 - 1 leaves 0.
  if (linesDone) *linesDone = finished ? received.lines.size() : firstUnstored.value_or(1) - 1;
  return finished;
}

}  // namespace selvanix::mirelton
