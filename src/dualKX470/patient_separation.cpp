#include "dualKX470/patient_separation.h"

namespace selvanix::kx470 {

void PatientSeparation::TakeReference(const QString& reference) {
  if (reference != state_.record.patient.reference) ForgetLastPatient();
  state_.record.patient.reference = reference;
}

// In database mode Mirelton started the program for one patient.
void PatientSeparation::StartWithoutDetails() {
  if (!state_.databaseMode && state_.settings.selectedTestType != TestType::Mixed) ForgetLastPatient();
}

void PatientSeparation::CheckReadingsBeforeAdding() {
  TestRecord& record = state_.record;
  if (record.patient.reference == testedReference_ || !HasAnyThreshold(record.readings.thresholds)) return;
  const Message question{"The patient reference has changed.\nDo the readings shown belong to this patient?",
                         "WARNING", Buttons::YesNo, Severity::Question, Answer::No};
  if (prompts_.Show(question) != Answer::Yes) record.readings.Clear();
}

bool PatientSeparation::ContinuesLastStoredTest() const {
  const TestRecord& record = state_.record;
  return lastStored_ && lastStored_->patient.reference == record.patient.reference &&
         lastStored_->readings.generation == record.readings.generation;
}

void PatientSeparation::TestStored() {
  const TestRecord& record = state_.record;
  lastStored_ = {record.patient, record.previous, record.readings};
}

namespace {

template <typename Value>
void ForgetIfSame(Value& value, const Value& stored) {
  if (value == stored) value = Value();
}

}  // namespace

void PatientSeparation::ForgetLastPatient() {
  if (!lastStored_) return;
  TestRecord& record = state_.record;
  const auto& [patient, previous, readings] = *lastStored_;
  Patient& shown = record.patient;
  for (QString Patient::*text : {&Patient::reference, &Patient::surname, &Patient::forenames,
                                 &Patient::sexText, &Patient::rankText, &Patient::postcode}) {
    ForgetIfSame(shown.*text, patient.*text);
  }
  if (shown.BirthDateText() == patient.BirthDateText()) {
    shown.birthDayIndex = shown.birthMonthIndex = 0;
    shown.birthYearText.clear();
  }
  ForgetIfSame(shown.addressLines, patient.addressLines);
  ForgetIfSame(record.previous, previous);
  if (record.readings == readings) record.readings.Clear();
}

}  // namespace selvanix::kx470
