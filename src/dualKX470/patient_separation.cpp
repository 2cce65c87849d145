#include "dualKX470/patient_separation.h"

namespace selvanix::kx470 {

void PatientSeparation::TakeReference(const QString& reference) {
  if (ForgetLastPatientFor(reference)) state_.record.readings.Clear();
  state_.record.patient.reference = reference;
}

void PatientSeparation::GiveDetails(const Patient& patient) {
  ForgetLastPatientFor(patient.reference);
  state_.record.patient = patient;
  if (!TestEndedWhileAsking()) given_.details = given_.sex = true;
}

void PatientSeparation::GiveSex(const QString& sexText) {
  state_.record.patient.sexText = sexText;
  if (!TestEndedWhileAsking()) given_.sex = true;
}

void PatientSeparation::GivePreviousTest(const PreviousTest& previous) {
  state_.record.previous = previous;
  if (!TestEndedWhileAsking()) given_.previousTest = true;
}

// What it empties holds nothing of the last patient's any more. The dialog goes on showing the sex, which the
// record keeps unless the empty reference is another and the sex the last patient's.
void PatientSeparation::Clear(bool sparingReadings) {
  TestRecord& record = state_.record;
  ForgetLastPatientFor({});
  record.patient = {.sexText = record.patient.sexText};
  record.previous = {};
  if (!sparingReadings || TestEndedWhileAsking()) record.readings.Clear();
}

// In database mode Mirelton started the program for one patient.
void PatientSeparation::StartWithoutDetails(bool adds) {
  if (!state_.databaseMode && !adds) ForgetLastPatient();
}

// In database mode Mirelton started the program for one patient, whose readings they all are.
void PatientSeparation::CheckReadingsBeforeAdding() {
  TestRecord& record = state_.record;
  if (!HasAnyThreshold(record.readings.thresholds)) return;
  if (!state_.databaseMode && record.patient.reference != testedReference_) {
    const Message question{
        "The patient reference has changed.\nDo the readings shown belong to this patient?", "WARNING",
        Buttons::YesNo, Severity::Question, Answer::No};
    if (prompts_.Show(question) != Answer::Yes) return record.readings.Clear();
  }
  // The readings' patient, under their reference again or a corrected one, with the previous test that went
  // with them.
  anotherPatient_ = false;
  if (readingsPrevious_ && !given_.previousTest) record.previous = *readingsPrevious_;
  readingsPrevious_.reset();
}

bool PatientSeparation::ContinuesLastStoredTest() const {
  return !anotherPatient_ && storedGeneration_ == state_.record.readings.generation;
}

void PatientSeparation::TestEnded() {
  given_ = {};
  readingsPrevious_.reset();
  testedReference_ = state_.record.patient.reference;
  ++testsEnded_;
}

void PatientSeparation::TestStored() {
  storedGeneration_ = state_.record.readings.generation;
  anotherPatient_ = false;
}

bool PatientSeparation::ForgetLastPatientFor(const QString& reference) {
  if (reference == state_.record.patient.reference) return false;
  ForgetLastPatient();
  return true;
}

void PatientSeparation::ForgetLastPatient() {
  TestRecord& record = state_.record;
  Patient& patient = record.patient;
  if (!given_.details) {
    patient = {.sexText = patient.sexText,
               .companyText = patient.companyText,
               .departmentText = patient.departmentText};
  }
  if (!given_.sex) patient.sexText.clear();
  if (!given_.previousTest) {
    if (!readingsPrevious_) readingsPrevious_ = record.previous;
    record.previous = {};
  }
  anotherPatient_ = true;
}

}  // namespace selvanix::kx470
