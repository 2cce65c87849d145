#pragma once

#include <optional>

#include "dualKX470/environment.h"

namespace selvanix::kx470 {

// What keeps one patient's details and readings from the next, in one rule. The window does not show whose
// details the record holds, and a retest or a Mixed test adds to the readings on the screen. So whatever is
// unchanged since the last stored test is taken to be that test's patient's, and whatever was typed or
// measured since to be the patient's on the screen:
//
// - The next patient comes with a reference other than the one on the screen, and is presumed to come before
//   each stand-alone test without patient details but a Mixed one, which adds to the test on the screen. Then
//   what is unchanged is cleared: each detail but the workplace, which colleagues share, so that a correction
//   of one of them keeps none of the others; the previous test and the readings, each as a whole.
// - A reference edited among the details may be the next patient's or a correction, and only the operator can
//   tell. Before a test adds to readings that were measured under another reference, the operator is asked
//   whether they belong to this patient.
// - A save continues the last stored test, and replaces its line, while it is for the same reference and its
//   readings have not been cleared since.
class PatientSeparation {
 public:
  PatientSeparation(ProgramState& state, Prompts& prompts) : state_(state), prompts_(prompts) {}

  // The reference that the operator gave for the next test, in place of the one on the screen.
  void TakeReference(const QString& reference);

  // Before a test for which the operator was asked nothing about the patient.
  void StartWithoutDetails();

  // Before a Mixed test or a retest adds to the readings on the screen.
  void CheckReadingsBeforeAdding();

  bool ContinuesLastStoredTest() const;

  // After every test, and after each one that was stored.
  void TestEnded() { testedReference_ = state_.record.patient.reference; }
  void TestStored();

 private:
  void ForgetLastPatient();

  // The record as the last stored test went out.
  struct StoredTest {
    Patient patient;
    PreviousTest previous;
    Readings readings;
  };

  ProgramState& state_;
  Prompts& prompts_;
  std::optional<StoredTest> lastStored_;
  QString testedReference_;  // the one that the readings on the screen were measured under
};

}  // namespace selvanix::kx470
