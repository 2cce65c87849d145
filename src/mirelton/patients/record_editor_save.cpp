#include <algorithm>
#include <exception>

#include "mirelton/patients/address_history.h"
#include "mirelton/patients/carried_details.h"
#include "mirelton/patients/patient_store.h"
#include "mirelton/patients/record_editor.h"
#include "mirelton/patients/service_length.h"
#include "platform/dates.h"

// RecordEditor's way from the entry to the database: the checks, the reading of the boxes and the
// transaction.
namespace selvanix::mirelton {
namespace {

// A stored latest test without a time is not passed by another test of its own day.
bool IsNewerTest(const Moment& test, const Moment& latest) {
  if (!latest.date.isValid()) return true;
  if (test.date != latest.date) return test.date > latest.date;
  return latest.time.isValid() && test.time > latest.time;
}

// Where the message on a text too long for its field says that it comes from.
constexpr EnumArray<Side, const char*, 2> kTooLongContexts{
    {" (readtestdetails:1027)", " (vreadtestdetails:1027)"}};

}  // namespace

bool RecordEditor::Save() {
  if (!IsEditing() || !ConfirmDetails() || !ConfirmResults() || !CheckPatNo()) return false;
  const std::optional<Moment> moment = ReadTestDateTime();
  if (!moment) return false;

  const Patient patient = ReadPatDetails(*moment);
  TestDetails test = ReadTestDetails(key_.value_or(TestKey{patient.patNo, *moment}));
  // A write that the disk could not confirm is thrown once the editor is closed, as it was thrown, so that
  // the window tells of it as of any other.
  std::exception_ptr unconfirmed;
  const auto keepingUnconfirmed = [&unconfirmed](const std::function<void()>& write) {
    try {
      write();
    } catch (const Error& error) {
      if (error.Number() != ErrorNumber::WriteUnconfirmed) throw;
      unconfirmed = std::current_exception();
    }
  };
  keepingUnconfirmed([&] { SaveRecord(patient, test); });

  // The record is stored, or may be. Whatever happens now, it must not stay open to be saved a second time.
  if (!unconfirmed) {
    services_.errors.Attempt(" (recategorise)", [&] { keepingUnconfirmed([this] { AfterCommit(); }); });
  }
  Clear();
  SetMode(EditMode::Browse);
  emit Saved(test.key);
  if (unconfirmed) std::rethrow_exception(unconfirmed);
  return true;
}

void RecordEditor::CheckServiceDates() {
  if (!IsEditing()) return;
  const int months =
      ReadServiceMonths(ParseDate(details_[Field::DateJoined]), ParseDate(details_[Field::DateLeft]));
  details_[Field::ServiceLength] = ServiceLengthText(months);
  emit EntryChanged();
}

bool RecordEditor::ConfirmDetails() {
  const auto wantsToEnter = [this](const Text& question) {
    return services_.prompts.AskYesNo(question, strings::kDataNotEnteredTitle);
  };
  if (!IsDrivenByUser()) return true;
  if (!ParseDate(details_[Field::DateOfBirth]).isValid() && wantsToEnter(strings::kAskDateOfBirth)) {
    emit FieldWanted(Field::DateOfBirth);
    return false;
  }
  if (details_.sex == Sex::NotSpecified && wantsToEnter(strings::kAskSex)) {
    emit DetailsWanted();
    return false;
  }
  return true;
}

bool RecordEditor::CheckPatNo() {
  if (mode_ != EditMode::NewPatient) return true;
  if (details_[Field::PatNo].isEmpty()) {
    RefusePatNo(strings::kPatNoRequired, strings::kErrorTitle);
    return false;
  }
  if (FindPatient(services_.database, details_.Cut(Field::PatNo))) {
    RefusePatNo(strings::kPatNoInUse, strings::kInvalidNumberTitle);
    return false;
  }
  return true;
}

// A stored test keeps its date and time. For a new one an empty box means now.
std::optional<Moment> RecordEditor::ReadTestDateTime() {
  if (key_) return key_->moment;
  const QString& date = details_[Field::TestDate];
  const QString& time = details_[Field::TestTime];
  const QDateTime now = date.isEmpty() || time.isEmpty() ? services_.clock.Now() : QDateTime();
  const Moment moment{date.isEmpty() ? now.date() : ParseDate(date),
                      time.isEmpty() ? now.time() : ParseTime(time)};
  if (moment.IsValid()) return moment;

  const bool badTime = !moment.time.isValid();
  services_.prompts.Tell(badTime ? strings::kInvalidTimeOfTest : strings::kInvalidDateOfTest,
                         strings::kDateErrorTitle);
  emit FieldWanted(badTime ? Field::TestTime : Field::TestDate);
  return std::nullopt;
}

// A date that cannot be read does not stop Save: the field keeps what it had.
QDate RecordEditor::ReadDate(Field field, QDate stored, const QString& complaint) {
  const QDate date = ParseDate(details_[field]);
  if (date.isValid() || details_[field].isEmpty()) return date;
  services_.prompts.Tell(complaint, strings::kDateErrorTitle);
  return stored;
}

// These boxes take no more than their fields hold, so a longer text came from a file or an instrument. It is
// cut to its field, and each cut is logged and shown, while a job drives the editor too: the message is no
// question, which is all that a job's Save leaves out.
QString RecordEditor::ReadLimitedText(Field field) {
  if (details_[field].size() > FieldSize(field)) {
    const QString text = strings::kEntryTooLong + QString(kTooLongContexts[side_]);
    services_.errors.WriteErrorLog(text);
    services_.prompts.Tell(text, strings::kErrorTitle);
  }
  return details_.Stored(field);
}

int RecordEditor::ReadServiceMonths(QDate joined, QDate left) {
  if (details_.statedServiceMonths) return std::max(*details_.statedServiceMonths, 0);
  // A length that was stored without a date joined came from a file, and no date can replace it.
  const Employment& stored = storedTest_.employment;
  if (!joined.isValid()) return stored.dateJoined.isValid() ? 0 : stored.serviceMonths;

  const int months = ServiceMonths(joined, left, services_.clock.Today());
  if (months < 0) services_.prompts.Tell(strings::kLeftBeforeJoined, strings::kDateErrorTitle);
  return std::max(months, 0);
}

Patient RecordEditor::ReadPatDetails(Moment moment) {
  Patient patient = storedPatient_;
  if (mode_ == EditMode::NewPatient) patient.patNo = details_.Cut(Field::PatNo);
  patient.surname = details_.Stored(Field::Surname);
  patient.forenames = details_.Stored(Field::Forenames);
  patient.dateOfBirth = ReadDate(Field::DateOfBirth, patient.dateOfBirth, strings::kInvalidDateOfBirth);
  patient.sex = details_.sex;
  if (side_ == Side::Audiometry) {
    patient.baselineLeft = ParseBaseline(details_[Field::BaselineLeft]);
    patient.baselineRight = ParseBaseline(details_[Field::BaselineRight]);
  }
  if (Moment& latest = patient.*TablesOf(side_).latest; IsNewerTest(moment, latest)) latest = moment;
  return patient;
}

TestDetails RecordEditor::ReadTestDetails(const TestKey& key) {
  const TestDetails& stored = storedTest_;
  TestDetails test{
      .key = key,
      .testType = ReadLimitedText(Field::TestType),
      .serialNo = details_.Stored(Field::SerialNo),
      .examiner = details_.Stored(Field::Examiner),
      .categorisation =
          side_ == Side::Audiometry ? details_.Stored(Field::Categorisation) : stored.categorisation,
      .notes = details_.Stored(Field::Notes),
      .previousTest = ReadDate(Field::PreviousTest, stored.previousTest, strings::kInvalidPreviousTest),
      .calibrated = ReadDate(Field::Calibrated, stored.calibrated, strings::kInvalidCalibrated),
      .recallDate = ReadDate(Field::RecallDate, stored.recallDate, strings::kInvalidRecallDate),
      .userFields = {details_.Stored(Field::F1), details_.Stored(Field::F2), details_.Stored(Field::F3)},
      .employment = {
          .positionRank = details_.Stored(Field::PositionRank),
          .deptUnit = details_.Stored(Field::DeptUnit),
          .company = details_.Stored(Field::Company),
          .location = details_.Stored(Field::Location),
          .leavingReason = ReadLimitedText(Field::LeavingReason),
          .status = ReadLimitedText(Field::Status),
          .dateJoined =
              ReadDate(Field::DateJoined, stored.employment.dateJoined, strings::kInvalidDateJoined),
          .dateLeft = ReadDate(Field::DateLeft, stored.employment.dateLeft, strings::kInvalidDateLeft),
      }};
  Employment& employment = test.employment;
  employment.serviceMonths = ReadServiceMonths(employment.dateJoined, employment.dateLeft);
  employment.serviceLengthText = ServiceLengthText(employment.serviceMonths);
  return test;
}

void RecordEditor::SaveRecord(const Patient& patient, TestDetails& test) {
  Database& database = services_.database;
  const bool isNew = mode_ != EditMode::Edit;
  Transaction transaction(database);

  // Whichever test is saved, the recategorising reads all of the patient's.
  const QList<MomentRows> stored = ReadMoments(database, side_, patient.patNo);
  RefuseUntoldTests(patient.patNo, stored, isNew ? std::optional(test.key.moment) : std::nullopt);
  mode_ == EditMode::NewPatient ? InsertPatient(database, patient) : UpdatePatient(database, patient);
  if (isNew) {
    test.key.twin = PartsOf(side_).At(stored, test.key.moment).Tests();
    InsertTestDetails(database, side_, test);
  } else {
    UpdateTestDetails(database, side_, test);
  }
  WriteAddress(test.key);
  WriteResults(test.key, isNew);

  UpdateSameDayDetails(database, side_, test, details_);
  // Neither step changes which rows stand at which moment.
  const QList<MomentRows> written = ReadMoments(database, side_, patient.patNo);
  UpdatePreviousTestDates(database, side_, patient.patNo, written);
  UpdateDerivedData(patient, written);
  transaction.Commit();
}

// A changed address is a new row for a new test, and rewrites the row in effect for an edited one. Only the
// row of a test typed in anew keeps an empty line empty; every other row has "-" there, as the other boxes
// do.
void RecordEditor::WriteAddress(const TestKey& test) {
  Database& database = services_.database;
  const AddressHistory history = ReadAddressHistory(database, test.patNo);
  const Address typed = details_.AddressLines(&DetailsEntry::Cut);
  const Address dashed = details_.AddressLines(&DetailsEntry::Stored);

  if (mode_ == EditMode::NewTest && !details_.statesAddress) {
    if (history.isEmpty() || history.first().lines != typed) InsertAddress(database, test, typed);
  } else if (history.isEmpty() || mode_ == EditMode::NewPatient) {
    InsertAddress(database, test, dashed);
  } else if (details_.statesAddress) {
    InsertStatedAddress(database, history, test, dashed);
  } else if (const AddressRow* row = AddressInEffect(history, test.moment); row->lines != typed) {
    UpdateAddress(database, {row->id, test.moment, dashed});
  }
}

}  // namespace selvanix::mirelton
