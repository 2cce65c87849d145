#include "mirelton/patients/record_editor.h"

#include <QScopeGuard>

#include "mirelton/patients/address_history.h"
#include "mirelton/patients/carried_details.h"
#include "mirelton/patients/patient_store.h"
#include "mirelton/patients/record_removal.h"
#include "mirelton/patients/service_length.h"
#include "platform/dates.h"

namespace selvanix::mirelton {
namespace {

// What the two sides say differently.
struct Wording {
  Text confirmDeleteTest;
  const char* otherTestsStay;
  const char* patNoOfOtherSide;
  const char* patNoAdvice;
  Answer deletePatientDefault;
};

constexpr EnumArray<Side, Wording, 2> kWordings{{{
    {strings::kConfirmDeleteAudiogram, "Vision Tests exist for this Patient. These will not be deleted",
     "That patient number already has a vision test. Cancel then go to 'Type - Vision' - 'Insert Audiogram'"
     " if this is the same patient. Patient name: ",
     ". Otherwise use a different number.", Answer::Yes},
    {strings::kConfirmDeleteVisionTest, "Audiograms exist for this Patient. These will not be deleted",
     "That patient number already has a audiogram test. Cancel then go to 'Type - Audiology' - "
     "'Insert Vision' if this is the same patient. Patient name: ",
     "", Answer::No},
}}};

}  // namespace

void RecordEditor::Show(const std::optional<TestKey>& test) {
  if (IsEditing()) return;
  // Also when the test cannot be read: the pages must then go blank, not keep another patient.
  const auto notify = qScopeGuard([this] { emit EntryChanged(); });
  test ? Load(*test) : Clear();
}

void RecordEditor::BeginNewPatient() {
  if (IsEditing()) return;
  Clear();
  details_[Field::Examiner] = services_.user.examinerName;
  SetMode(EditMode::NewPatient);
}

void RecordEditor::BeginNewTest(const TestKey& shownTest, Side shownSide) {
  if (!IsEditing())
    BeginNewTest(ReadPatient(services_.database, shownTest.patNo), ShownTest{shownSide, shownTest});
}

void RecordEditor::BeginNewTest(const QString& patNo) {
  if (!IsEditing()) BeginNewTest(ReadPatient(services_.database, patNo), std::nullopt);
}

void RecordEditor::BeginNewTest(const Patient& patient, const std::optional<ShownTest>& shown) {
  const std::optional<TestKey> latestTest = FindLatestTest(services_.database, side_, patient.patNo);
  DetailsEntry details = DetailsForNewTest(services_.database, side_, patient, shown);
  details[Field::Examiner] = services_.user.examinerName;

  Clear();
  if (latestTest) PrepareResultsAfter(*latestTest);
  details_ = std::move(details);
  storedPatient_ = patient;
  SetMode(EditMode::NewTest);
}

void RecordEditor::BeginEdit(const TestKey& test) {
  if (IsEditing()) return;
  Load(test);
  SetMode(EditMode::Edit);
}

void RecordEditor::Cancel() {
  if (!IsEditing()) return;
  Clear();
  SetMode(EditMode::Browse);
  emit Cancelled();
}

bool RecordEditor::Save() {
  if (!IsEditing() || !ConfirmDetails() || !ConfirmResults() || !CheckPatNo()) return false;
  const std::optional<Moment> moment = ReadTestDateTime();
  if (!moment) return false;

  const Patient patient = ReadPatDetails(*moment);
  TestDetails test = ReadTestDetails(key_.value_or(TestKey{patient.patNo, *moment}));
  SaveRecord(patient, test);

  // The record is stored. Whatever happens now, it must not stay open to be saved a second time.
  services_.errors.Attempt(" (recategorise)", [this] { AfterCommit(); });
  Clear();
  SetMode(EditMode::Browse);
  emit Saved(test.key);
  return true;
}

bool RecordEditor::CheckPatNoInUse() {
  if (mode_ != EditMode::NewPatient) return true;
  const std::optional<Patient> holder = FindPatient(services_.database, details_.Cut(Field::PatNo));
  if (!holder) return true;

  if ((*holder.*TablesOf(side_).latest).date.isValid()) {
    RefusePatNo(strings::kPatNoInUse, strings::kInvalidNumberTitle);
  } else {
    RefusePatNo(kWordings[side_].patNoOfOtherSide + holder->forenames + ' ' + holder->surname +
                    " DOB: " + FormatDate(holder->dateOfBirth) + kWordings[side_].patNoAdvice,
                "Patient No");
  }
  return false;
}

void RecordEditor::CheckServiceDates() {
  if (!IsEditing()) return;
  const int months =
      ReadServiceMonths(ParseDate(details_[Field::DateJoined]), ParseDate(details_[Field::DateLeft]));
  details_[Field::ServiceLength] = ServiceLengthText(months);
  emit EntryChanged();
}

bool RecordEditor::DeleteTest(const TestKey& test) {
  if (IsEditing()) return false;
  const QString question = kWordings[side_].confirmDeleteTest + test.patNo + ' ' + strings::kOn + ' ' +
                           FormatDateTime(test.moment.date, test.moment.time) + " ?";
  const Message message{question, strings::kDeleteTitle, Buttons::YesNo, Severity::Plain, Answer::No};
  if (services_.prompts.Show(message) != Answer::Yes) return false;

  Remove(test.patNo, [&] { RemoveTest(services_.database, side_, test); });
  return true;
}

bool RecordEditor::DeletePatient(const QString& patNo) {
  if (IsEditing()) return false;
  const Message message{strings::kConfirmDeletePatient + patNo + strings::kDeletePatientWarning,
                        "Delete Whole Patient", Buttons::YesNo, Severity::Plain,
                        kWordings[side_].deletePatientDefault};
  const bool confirmed = services_.prompts.Show(message) == Answer::Yes;

  // Whatever the answer, the tests that remain are brought up to date.
  Remove(patNo, [&] {
    if (confirmed) RemoveAllTests(services_.database, side_, patNo);
  });
  if (confirmed && FindPatient(services_.database, patNo))
    services_.prompts.Tell(kWordings[side_].otherTestsStay, "Delete Patient");
  return confirmed;
}

void RecordEditor::Clear() {
  key_.reset();
  storedPatient_ = {};
  storedTest_ = {};
  details_ = {};
  ClearResults();
}

void RecordEditor::Load(const TestKey& test) {
  Database& database = services_.database;
  const TestKey key = test;  // which may be our own
  Clear();
  auto clearOnFailure = qScopeGuard([this] { Clear(); });
  storedPatient_ = ReadPatient(database, key.patNo);
  storedTest_ = mirelton::ReadTestDetails(database, side_, key);
  details_.SetPatient(storedPatient_);
  details_.SetTest(storedTest_);
  details_.SetAddress(ReadAddress(database, key));
  LoadResults(key);
  key_ = key;
  clearOnFailure.dismiss();
}

void RecordEditor::SetMode(EditMode mode) {
  mode_ = mode;
  editing_.reset();
  if (IsEditing() && IsDrivenByUser()) editing_.emplace(services_.activity, Activity::Kind::Editing);
  emit ModeChanged();
  emit EntryChanged();
}

bool RecordEditor::ConfirmDetails() {
  const auto wantsToEnter = [this](const Text& question) {
    return services_.prompts.AskYesNo(question, strings::kDataNotEnteredTitle);
  };
  if (!IsDrivenByUser()) return true;
  if ((!ParseDate(details_[Field::DateOfBirth]).isValid() && wantsToEnter(strings::kAskDateOfBirth)) ||
      (details_.sex == Sex::NotSpecified && wantsToEnter(strings::kAskSex))) {
    emit FieldWanted(Field::DateOfBirth);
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

void RecordEditor::RefusePatNo(const QString& text, const QString& title) {
  details_[Field::PatNo].clear();
  services_.prompts.Tell(text, title);
  emit EntryChanged();
  emit FieldWanted(Field::PatNo);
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
  Moment& latest = patient.*TablesOf(side_).latest;
  latest = std::max(latest, moment);
  return patient;
}

TestDetails RecordEditor::ReadTestDetails(const TestKey& key) {
  const TestDetails& stored = storedTest_;
  TestDetails test{
      .key = key,
      .testType = details_.Stored(Field::TestType),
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
          .leavingReason = details_.Stored(Field::LeavingReason),
          .status = details_.Stored(Field::Status),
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

  mode_ == EditMode::NewPatient ? InsertPatient(database, patient) : UpdatePatient(database, patient);
  if (isNew) {
    test.key.twin = CountTestsAt(database, side_, patient.patNo, test.key.moment);
    InsertTestDetails(database, side_, test);
  } else {
    UpdateTestDetails(database, side_, test);
  }
  WriteAddress(test.key);
  WriteResults(test.key, isNew);

  UpdateSameDayDetails(database, side_, test);
  UpdatePreviousTestDates(database, side_, patient.patNo);
  UpdateDerivedData(patient);
  transaction.Commit();
}

// A changed address is a new row for a new test, and rewrites the row in effect for an edited one.
void RecordEditor::WriteAddress(const TestKey& test) {
  Database& database = services_.database;
  const AddressHistory history = ReadAddressHistory(database, test.patNo);
  const Address typed = details_.AddressLines(&DetailsEntry::Cut);
  const Address dashed = details_.AddressLines(&DetailsEntry::Stored);

  if (history.isEmpty() || mode_ == EditMode::NewPatient) {
    InsertAddress(database, test, dashed);
  } else if (details_.statesAddress) {
    InsertStatedAddress(database, history, test, dashed);
  } else if (mode_ == EditMode::NewTest) {
    if (history.first().lines != typed) InsertAddress(database, test, typed);
  } else if (const AddressRow* row = AddressInEffect(history, test.moment); row->lines != typed) {
    UpdateAddress(database, {row->id, test.moment, dashed});
  }
}

void RecordEditor::Remove(const QString& patNo, const std::function<void()>& removeRows) {
  Database& database = services_.database;
  const Patient patient = ReadPatient(database, patNo);
  Transaction transaction(database);
  removeRows();
  UpdatePreviousTestDates(database, side_, patNo);
  UpdateDerivedData(patient);
  transaction.Commit();
  services_.errors.Attempt(" (recategorise)", [this] { AfterCommit(); });
}

}  // namespace selvanix::mirelton
