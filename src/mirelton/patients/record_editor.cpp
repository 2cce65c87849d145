#include "mirelton/patients/record_editor.h"

#include <QScopeGuard>

#include "mirelton/patients/address_history.h"
#include "mirelton/patients/carried_details.h"
#include "mirelton/patients/patient_store.h"
#include "mirelton/patients/record_removal.h"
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
  const char* derivedDataWaits;  // for tests of another moment that cannot be told apart; none on a side
                                 // that derives nothing from all of a patient's tests
};

constexpr EnumArray<Side, Wording, 2> kWordings{{{
    {strings::kConfirmDeleteAudiogram, "Vision Tests exist for this Patient. These will not be deleted",
     "That patient number already has a vision test. Cancel then go to 'Type - Vision' - 'Insert Audiogram'"
     " if this is the same patient. Patient name: ",
     ". Otherwise use a different number.", Answer::Yes,
     "The categories of the other tests have not been changed."},
    {strings::kConfirmDeleteVisionTest, "Audiograms exist for this Patient. These will not be deleted",
     "That patient number already has a audiogram test. Cancel then go to 'Type - Audiology' - "
     "'Insert Vision' if this is the same patient. Patient name: ",
     "", Answer::No, nullptr},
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

void RecordEditor::BeginNewTest(const TestKey& shownTest, Side shownSide, bool followsLatest) {
  if (IsEditing()) return;
  // Save would refuse it, so the user is told before typing it; a job is told at Save, record by record.
  RefuseUntoldTests(services_.database, side_, shownTest.patNo);
  BeginNewTest(ReadPatient(services_.database, shownTest.patNo), ShownTest{shownSide, shownTest},
               followsLatest);
}

void RecordEditor::BeginNewTest(const QString& patNo) {
  if (!IsEditing()) BeginNewTest(ReadPatient(services_.database, patNo), std::nullopt);
}

void RecordEditor::BeginNewTest(const Patient& patient, const std::optional<ShownTest>& shown,
                                bool followsLatest) {
  const std::optional<TestKey> latestTest =
      followsLatest ? FindLatestListedTest(services_.database, side_, patient.patNo) : std::nullopt;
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

// A test that cannot be told apart from the others of its moment goes with them all, every row stored at that
// moment, for the rows left would be taken for theirs.
bool RecordEditor::DeleteTest(const TestKey& test) {
  if (IsEditing()) return false;
  Database& database = services_.database;
  const bool toldApart = CanTellApart(database, side_, test);
  // Not asked of a test that could not be deleted after all.
  if (toldApart) RefuseUntoldTests(database, side_, test.patNo);
  const int count = toldApart ? 1 : CountTestsAt(database, side_, test.patNo, test.moment);
  const QString question =
      count > 1 ? QString(
                      "The %1 tests of patient %2 on %3 cannot be told apart, so they can only be "
                      "deleted together. Are you sure you want to delete all %1 of them?")
                      .arg(QString::number(count), test.patNo, MomentText(test.moment))
                : kWordings[side_].confirmDeleteTest + test.patNo + ' ' + strings::kOn + ' ' +
                      FormatDateTime(test.moment.date, test.moment.time) + " ?";
  const Message message{question, strings::kDeleteTitle, Buttons::YesNo, Severity::Plain, Answer::No};
  if (services_.prompts.Show(message) != Answer::Yes) return false;

  Remove(test.patNo, [&] {
    if (!toldApart) return RemoveTestsAt(database, side_, test);
    RefuseUntoldTests(database, side_, test.patNo);
    RemoveTest(database, side_, test);
  });
  return true;
}

bool RecordEditor::DeletePatient(const QString& patNo) {
  if (IsEditing()) return false;
  const Message message{strings::kConfirmDeletePatient + patNo + strings::kDeletePatientWarning,
                        "Delete Whole Patient", Buttons::YesNo, Severity::Plain,
                        kWordings[side_].deletePatientDefault};
  const bool confirmed = services_.prompts.Show(message) == Answer::Yes;

  // Whatever the answer, the tests that remain are brought up to date; tests that all go need no telling
  // apart.
  Remove(patNo, [&] {
    confirmed ? RemoveAllTests(services_.database, side_, patNo)
              : RefuseUntoldTests(services_.database, side_, patNo);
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
  RefuseUntoldTest(database, side_, key);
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

void RecordEditor::RefusePatNo(const QString& text, const QString& title) {
  details_[Field::PatNo].clear();
  services_.prompts.Tell(text, title);
  emit EntryChanged();
  emit FieldWanted(Field::PatNo);
}

void RecordEditor::Remove(const QString& patNo, const std::function<void()>& removeRows) {
  Database& database = services_.database;
  const Patient patient = ReadPatient(database, patNo);
  Transaction transaction(database);
  removeRows();
  const QList<MomentRows> left = ReadMoments(database, side_, patNo);
  UpdatePreviousTestDates(database, side_, patNo, left);
  // What follows from the patient's tests reads them all. While those of another moment cannot be told apart
  // either, it waits until they are deleted too, and the operator is told so.
  const std::optional<MomentRows> untold = FindUntoldMoment(left);
  if (!untold) UpdateDerivedData(patient, left);
  transaction.Commit();
  services_.errors.Attempt(" (recategorise)", [&] {
    if (const char* waits = kWordings[side_].derivedDataWaits; untold && waits) {
      throw UntoldTests(patNo, untold->moment, waits);
    }
    AfterCommit();
  });
}

}  // namespace selvanix::mirelton
