#include "dualKX470/test_control.h"

#include "dualKX470/bekesy_run.h"
#include "dualKX470/computer_run.h"
#include "dualKX470/manual_upload.h"
#include "platform/ansi.h"

namespace selvanix::kx470 {
namespace {

constexpr Milliseconds kSettlingTime{300};

// Small numbers read as digits.
QString ShiftedText(QByteArray bytes) {
  for (char& byte : bytes) byte = static_cast<char>(byte + '0');
  return FromAnsi(bytes);
}

}  // namespace

TestControl::TestControl(const Environment& environment, ProgramState& state, Audiometer& audiometer,
                         Connection& connection, ResultFiles& files)
    : environment_(environment),
      state_(state),
      audiometer_(audiometer),
      connection_(connection),
      files_(files),
      patients_(state, environment.prompts) {
  connect(&connection_, &Connection::ReadyForTest, this, &TestControl::StartTest);
}

bool TestControl::CanRetest(Frequency frequency) const {
  return retestsOffered_ && !IsRunning() && connection_.IsIdentified() &&
         IsAutomatic(state_.settings.selectedTestType) && state_.settings.rules.frequencyMask.Has(frequency);
}

void TestControl::StartTest() {
  if (IsRunning() || !HasPlaceForResults()) return;
  if (!connection_.IsIdentified()) {
    connection_.ConnectInstrument(true);
    return;
  }
  connection_.Cancel();
  const std::optional<Ears> ears = AskForPatient();
  emit Changed();
  if (!ears) return;

  singleFrequencyRun_ = false;
  resultReady_ = false;
  StampTest();
  state_.record.lastTestType = state_.settings.selectedTestType;
  if (state_.settings.selectedTestType == TestType::Mixed) {
    patients_.CheckReadingsBeforeAdding();
  } else {
    state_.record.readings.Clear();
  }
  audiometer_.Purge();
  audiometer_.SendStart();
  emit Changed();
  run_ = MakeRun(*ears);
  if (!run_) patients_.TestEnded();  // its upload was cancelled
  emit Changed();
}

bool TestControl::HasPlaceForResults() {
  if (state_.databaseMode || state_.settings.StoreFileOpen()) return true;
  environment_.prompts.Tell("Please select a store file");
  return false;
}

// Nothing when the operator closes the reference dialog. The details dialog's Cancel only leaves the details
// as they stood, what an earlier OK or press gave, and the test starts with them. In database mode it is
// Mirelton that knows the patient.
std::optional<Ears> TestControl::AskForPatient() {
  const PatientDataMode mode = state_.databaseMode ? PatientDataMode::None : state_.settings.patientDataMode;
  if (mode == PatientDataMode::Reference) {
    const auto choice = environment_.dialogs.AskPatientReference(state_.record.patient.reference);
    if (!choice) return std::nullopt;
    patients_.TakeReference(choice->reference);
    return choice->ears;
  }
  if (mode == PatientDataMode::Full) environment_.dialogs.EditPatientDetails(patients_, false);
  if (mode == PatientDataMode::None) {
    patients_.StartWithoutDetails(state_.settings.selectedTestType == TestType::Mixed &&
                                  HasAnyThreshold(state_.record.readings.thresholds));
  }
  return Ears::Both;
}

void TestControl::StampTest() {
  const QDateTime now = environment_.clock.Now();
  state_.record.testDateText = now.toString("d/M/yyyy");
  state_.record.testTimeText = now.toString("HH:mm");
}

std::unique_ptr<TestRun> TestControl::MakeRun(Ears ears) {
  const Settings& settings = state_.settings;
  if (settings.selectedTestType == TestType::Bekesy)
    return std::make_unique<BekesyRun>(Bench(), settings.rules, ears);
  if (settings.selectedTestType == TestType::Computer) {
    return std::make_unique<ComputerRun>(Bench(), settings.rules, ears);
  }
  const std::optional<int> storeNumber = environment_.dialogs.AskManualStoreNumber();
  return storeNumber ? std::make_unique<ManualUpload>(Bench(), *storeNumber) : nullptr;
}

void TestControl::RetestFrequency(Channel channel) {
  if (!CanRetest(channel.frequency) || !HasPlaceForResults()) return;
  connection_.Cancel();
  patients_.CheckReadingsBeforeAdding();

  // A retest belongs to the test that it adds to. Where there is none it is a test of its own, and without
  // patient details it is presumed to be the next patient's.
  Readings& readings = state_.record.readings;
  if (!HasAnyThreshold(readings.thresholds)) {
    StampTest();
    if (state_.settings.patientDataMode == PatientDataMode::None) patients_.StartWithoutDetails(false);
  }
  readings.thresholds[channel].reset();
  readings.traces[channel] = {};
  singleFrequencyRun_ = true;
  state_.record.lastTestType = state_.settings.selectedTestType;

  audiometer_.SendSingleFrequencyStart();
  if (state_.settings.selectedTestType == TestType::Bekesy) {
    run_ = std::make_unique<BekesyRun>(Bench(), state_.settings.rules, channel);
  } else {
    run_ = std::make_unique<ComputerRun>(Bench(), state_.settings.rules, channel);
  }
  emit Changed();
}

void TestControl::Pause() {
  if (IsRunning() && !paused_) On(progress::Paused{PauseReason::Requested});
}

void TestControl::ConfirmAbortTest() {
  // The test goes on behind the question, and may be over by the time of the answer.
  if (IsRunning() && environment_.prompts.AskYesNo("Do you want to abort this test?", "WARNING") &&
      IsRunning()) {
    EndTest();
  }
}

void TestControl::SelectTestType(TestType type) {
  if (IsRunning()) return;
  state_.settings.selectedTestType = type;
  OfferRetests();
  emit Changed();
}

void TestControl::ClearReadings() {
  if (IsRunning()) return;
  state_.record.readings.Clear();
  retestsOffered_ = false;
  emit Changed();
}

void TestControl::Tick() {
  if (!IsRunning() || paused_) return;
  const Readings readings = state_.record.readings;
  const Indicators indicators = state_.indicators;
  const Progress progress = run_->Tick();
  if (readings != state_.record.readings || indicators != state_.indicators) emit Changed();
  Follow(progress);
}

void TestControl::Follow(const Progress& progress) {
  std::visit([this](const auto& step) { On(step); }, progress);
}

void TestControl::On(progress::Paused paused) {
  run_->Pause();
  paused_ = true;
  const Answer answer =
      environment_.prompts.Show({"Stop test,retry frequency or continue?", PauseText(paused.reason),
                                 Buttons::AbortRetryIgnore, Severity::Question});
  paused_ = false;
  if (answer == Answer::Retry) {
    run_->Retry();
  } else if (answer == Answer::Ignore) {
    Follow(run_->Ignore());
  } else {
    EndTest();
  }
  emit Changed();
}

// A test continued past its last frequency has errors, stand-alone. In database mode it ends as it stood;
// with the beep off only a retest then shows its ending, and a whole test leaves the program open, its status
// "Finished ".
void TestControl::On(progress::Completed completed) {
  EndRun(Status::Finished);
  if (!completed.skipped) resultReady_ = true;
  const bool saved = SaveTestResults();
  if (completed.continued && !state_.databaseMode) completed.outcome = {TestState::CompleteWithErrors};
  if (!saved && completed.outcome.state == TestState::Success)
    completed.outcome = {TestState::CompleteWithErrors};
  if (state_.settings.beepOff) SettleLink();
  if (completed.continued && state_.databaseMode && state_.settings.beepOff && !singleFrequencyRun_) return;
  ShowTestFinished(completed.outcome);
}

void TestControl::On(progress::Stopped stopped) {
  EndRun();
  ShowTestFinished(stopped.outcome);
}

void TestControl::On(progress::NoReply) {
  connection_.Forget();
  EndTest();
  ShowTestFinished({TestState::NoReply});
}

void TestControl::On(const progress::CommsError& error) {
  connection_.Forget();
  EndTest();
  environment_.prompts.Tell(ShiftedText(error.reply), "Comms Error");
}

void TestControl::On(progress::Uploaded) {
  EndRun();
  resultReady_ = true;
  SaveTestResults();
  SettleLink();
}

void TestControl::On(progress::UploadFailed) {
  connection_.Forget();
  EndRun();
  environment_.prompts.Tell("No Instrument found!");
  audiometer_.Purge();
}

// Ends the test where it stands, and keeps what has been measured.
void TestControl::EndTest() {
  audiometer_.SendEnd();
  EndRun();
  if (HasAnyThreshold(state_.record.readings.thresholds)) SaveTestResults();
}

// Mirelton is told of a result when the test's ending made one ready, and also when anything was found, so
// that a test whose last frequency was skipped still hands back what the others measured.
bool TestControl::SaveTestResults() {
  const bool hasResult = resultReady_ || HasAnyThreshold(state_.record.readings.thresholds);
  const bool saved = files_.SaveTestResults(hasResult, patients_.ContinuesLastStoredTest());
  if (saved) patients_.TestStored();
  return saved;
}

void TestControl::EndRun(Status status) {
  run_.reset();
  patients_.TestEnded();
  state_.indicators = {status};
  OfferRetests();
  emit Changed();
}

// In database mode the program ends soon after a test; this lets its last frame leave first.
void TestControl::SettleLink() {
  if (state_.databaseMode) environment_.clock.Sleep(kSettlingTime);
}

void TestControl::ShowTestFinished(const TestOutcome& outcome) {
  state_.indicators.status = Status::Idle;
  emit Changed();
  const FinishedNotice notice{.text = OutcomeText(outcome, singleFrequencyRun_),
                              .success = outcome.state == TestState::Success,
                              .keepBeeping = !state_.settings.beepOff};
  if (environment_.dialogs.ShowTestFinished(notice) == FinishedAnswer::Accept) emit TestAccepted();
}

}  // namespace selvanix::kx470
