#include "dualKX470/program.h"

namespace selvanix::kx470 {

using instrument::RunMode;

Program::Program(const Environment& environment, const instrument::FendraCommandLine& commandLine)
    : environment_(environment), commandLine_(commandLine) {
  TryFile(environment_.prompts, "accessing", kSettingsFile,
          [this] { state_.settings = environment_.settingsFile.Load(); });
  startPort_ = state_.settings.linkPortNumber;
  ReadCommandLine();
  titleNamesMaker_ = state_.databaseMode || !CheckFileExists(environment_.workingFolder.File("strip.dat"));

  connect(&connection_, &Connection::Changed, this, &Program::Changed);
  connect(&tests_, &TestControl::Changed, this, &Program::Changed);
}

void Program::ReadCommandLine() {
  const RunMode mode = commandLine_.Mode();
  state_.databaseMode = mode >= RunMode::LaunchTest && mode <= RunMode::SecondUnitTest;
  state_.secondUnit = mode == RunMode::SecondUnitTest;
  if (mode == RunMode::LaunchTest) {
    if (commandLine_.ComPort() > instrument::kUsbOnly)
      state_.settings.linkPortNumber = *commandLine_.ComPort();
  } else if (state_.databaseMode) {
    state_.record.previous.thresholds = FromRecordThresholds(commandLine_.PreviousThresholds());
  }
}

void Program::Start() {
  if (commandLine_.Mode() == RunMode::LaunchTest) {
    files_.ReadPreviousTest();
    emit Changed();
  }
  if (!connection_.OpenLink()) {
    environment_.prompts.Tell("Error connecting!", " COM " + QString::number(state_.settings.linkPortNumber));
  } else if (state_.databaseMode) {
    tests_.StartTest();
  } else {
    connection_.StartProbe();
  }
}

void Program::Tick() {
  if (tests_.IsRunning()) {
    tests_.Tick();
  } else {
    connection_.Tick();
  }
}

void Program::StartSession() {
  if (!tests_.IsRunning()) connection_.ConnectInstrument(false);
}

void Program::NewStoreFile() { TakeStoreFile(files_.NewStoreFile()); }

void Program::OpenStoreFile() { TakeStoreFile(files_.OpenStoreFile()); }

// strip.dat has its say only over the title that the program starts with.
void Program::TakeStoreFile(bool chosen) {
  if (!chosen) return;
  titleNamesMaker_ = true;
  emit Changed();
}

void Program::EditPatientDetails() {
  const PatientSeparation::Asking asking(tests_.Patients());
  environment_.dialogs.EditPatientDetails(tests_.Patients(), tests_.IsRunning());
  emit Changed();
}

void Program::EditOptions() {
  if (tests_.IsRunning()) return;
  environment_.dialogs.EditOptions(state_.settings, [this] { return ApplyPort(); });
  emit Changed();
}

// An open link stays as it is; the new port then serves from the next start.
bool Program::ApplyPort() {
  if (environment_.link.IsOpen() || state_.settings.linkPortNumber == startPort_) return true;
  startPort_ = state_.settings.linkPortNumber;
  if (connection_.OpenLink()) return true;
  environment_.prompts.Tell("Error Connecting!");
  return false;
}

void Program::SetDetailView(bool detailView) {
  state_.settings.detailView = detailView;
  emit Changed();
}

bool Program::RequestClose(bool windowMaximised) {
  if (tests_.IsRunning()) return false;
  if (!IsTestComplete(state_.record.readings.thresholds, state_.settings.rules.frequencyMask) &&
      !environment_.prompts.AskYesNo("Test not complete\nExit anyway?", "WARNING")) {
    tests_.OfferRetests();
    emit Changed();
    return false;
  }
  TryFile(environment_.prompts, "accessing", kSettingsFile,
          [&] { environment_.settingsFile.Save(state_.settings, windowMaximised); });
  return true;
}

QString Program::Title() const {
  const Settings& settings = state_.settings;
  const QString modelTitle = (titleNamesMaker_ ? "Selvanix " : "") + ModelName(settings.instrumentModel);
  if (state_.databaseMode) return modelTitle + " - Database format";
  return settings.StoreFileOpen() ? modelTitle + " - " + settings.storeFileTitle : modelTitle;
}

QString Program::ConnectionText() const {
  if (!connection_.IsIdentified()) return "Not connected";
  return "Connected to " + QString::number(state_.record.instrumentSerial);
}

}  // namespace selvanix::kx470
