#pragma once

#include <memory>
#include <optional>

#include <QObject>

#include "dualKX470/connection.h"
#include "dualKX470/environment.h"
#include "dualKX470/patient_separation.h"
#include "dualKX470/result_files.h"
#include "dualKX470/test_run.h"

namespace selvanix::kx470 {

// Starts, pauses and ends tests of every type, and sees to what follows: saving, and telling the operator.
// A command that does not suit the moment is ignored.
class TestControl final : public QObject {
  Q_OBJECT

 public:
  TestControl(const Environment& environment, ProgramState& state, Audiometer& audiometer,
              Connection& connection, ResultFiles& files);

  bool IsRunning() const { return run_ != nullptr; }
  PatientSeparation& Patients() { return patients_; }
  bool CanRetest(Frequency frequency) const;

  // An instrument that is not yet identified is identified first.
  void StartTest();
  void RetestFrequency(Channel channel);
  void Pause();
  void ConfirmAbortTest();
  void SelectTestType(TestType type);
  void ClearReadings();

  // Single frequencies are on offer once there is a test to add to, or the operator has chosen a test type.
  void OfferRetests() { retestsOffered_ = true; }

  void Tick();

 signals:
  void Changed();

  // The operator has accepted the finished test, and with that is done with the program.
  void TestAccepted();

 private:
  TestBench Bench() { return {audiometer_, state_.record.readings, state_.indicators}; }

  bool HasPlaceForResults();
  std::optional<Ears> AskForPatient();
  void StampTest();
  std::unique_ptr<TestRun> MakeRun(Ears ears);

  void Follow(const Progress& progress);
  void On(progress::Running) {}
  void On(progress::Paused paused);
  void On(progress::Completed completed);
  void On(progress::Stopped stopped);
  void On(progress::NoReply);
  void On(const progress::CommsError& error);
  void On(progress::Uploaded);
  void On(progress::UploadFailed);

  void EndTest();
  void EndRun(Status status = Status::Idle);
  bool SaveTestResults();
  void SettleLink();
  void ShowTestFinished(const TestOutcome& outcome);

  const Environment& environment_;
  ProgramState& state_;
  Audiometer& audiometer_;
  Connection& connection_;
  ResultFiles& files_;
  PatientSeparation patients_;
  std::unique_ptr<TestRun> run_;
  bool singleFrequencyRun_ = false;
  // Whether the readings make a result for Mirelton: cleared when a test starts, and set when one has been
  // through all its frequencies, unless it skipped the last, or has uploaded its readings.
  bool resultReady_ = false;
  bool paused_ = false;
  bool retestsOffered_ = false;
};

}  // namespace selvanix::kx470
