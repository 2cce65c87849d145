#pragma once

#include <optional>
#include <utility>

#include "dualKX470/environment.h"

namespace selvanix::kx470 {

// What keeps one patient's details and readings from the next, in one rule. The window does not show whose
// details the record holds, and two patients may well share a sex, a surname or an address; so what the
// operator did, never a likeness of values, tells whose each part of the record is:
//
// - What the operator gives belongs to the next test: an OK of the details dialog gives every detail that it
//   shows, carried over or typed; Male and Female give the sex, and the previous test's OK that test, the
//   moment they are pressed. Clear leaves nothing of the last patient's in what it empties. Whatever was not
//   given since the last test ended, stored or not, is that test's patient's; before the first has ended,
//   nothing is. What a dialog gives after a test ended behind it was meant for that test's patient, and is
//   theirs.
// - The next patient comes with another reference, given for a test, typed among the details or emptied by
//   Clear, and is presumed to come before each stand-alone test without patient details but a Mixed one that
//   adds to the test on the screen. Then what is the last patient's is cleared: each detail but the
//   workplace, which colleagues share, and the previous test, which the details dialog does not show.
// - The readings are the last test's, and a reference given for a test clears them too. A reference typed
//   among the details may yet be a correction, which only the operator can tell from the readings on the
//   screen: before a test adds to readings that were measured under another reference, the operator is asked
//   whether they belong to this patient. A Yes makes the reference a correction of the last one, and brings
//   back the previous test that went with the readings. In database mode they are all Mirelton's patient's.
// - A save continues the last stored test, and replaces its line, while no other patient has come and its
//   readings have not been cleared since.
class PatientSeparation {
 public:
  PatientSeparation(ProgramState& state, Prompts& prompts) : state_(state), prompts_(prompts) {}

  // Held while the operator is asked about the patient, for as long as a test may end behind the dialog.
  class Asking {
   public:
    explicit Asking(PatientSeparation& patients)
        : patients_(patients), outer_(std::exchange(patients.askedAfter_, patients.testsEnded_)) {}
    ~Asking() { patients_.askedAfter_ = outer_; }
    Asking(const Asking&) = delete;
    Asking& operator=(const Asking&) = delete;

   private:
    PatientSeparation& patients_;
    std::optional<int> outer_;
  };

  const TestRecord& Record() const { return state_.record; }

  // The reference that the operator gave for the test about to start.
  void TakeReference(const QString& reference);

  // The details dialog's OK, Male or Female, the previous test's OK, and Clear. Clear empties the readings
  // too, unless `sparingReadings` those of a running test, and the test has not ended behind the dialog.
  void GiveDetails(const Patient& patient);
  void GiveSex(const QString& sexText);
  void GivePreviousTest(const PreviousTest& previous);
  void Clear(bool sparingReadings);

  // Before a test for which the operator was asked nothing about the patient, unless it `adds` to the test
  // on the screen.
  void StartWithoutDetails(bool adds);

  // Before a Mixed test or a retest adds to the readings on the screen.
  void CheckReadingsBeforeAdding();

  bool ContinuesLastStoredTest() const;

  // After every test, however it ended, and after each one that was stored.
  void TestEnded();
  void TestStored();

 private:
  // The parts of the record that the operator has given since the last test ended.
  struct Given {
    bool details = false;  // all but the sex
    bool sex = false;
    bool previousTest = false;
  };

  // The next patient has come when `reference` is another than the one on the screen. True then.
  bool ForgetLastPatientFor(const QString& reference);
  void ForgetLastPatient();

  // Since the operator was asked; else what they give now counts as given since the last test ended.
  bool TestEndedWhileAsking() const { return askedAfter_ && *askedAfter_ != testsEnded_; }

  ProgramState& state_;
  Prompts& prompts_;
  Given given_{.details = true, .sex = true, .previousTest = true};
  std::optional<int> storedGeneration_;  // the readings' of the last stored test
  bool anotherPatient_ = false;          // has come since the last stored test
  QString testedReference_;              // the one that the readings on the screen were measured under
  std::optional<PreviousTest> readingsPrevious_;  // theirs, once another patient took its place
  int testsEnded_ = 0;
  std::optional<int> askedAfter_;  // so many tests had ended when the operator was asked
};

}  // namespace selvanix::kx470
