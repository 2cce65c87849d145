/*
 * Runs the instrument program and brings its outcome into the editor. LaunchorGet clears old
 * replies, frees the port, waits for the program and reads the reply, whose type then picks one of
 * the three Take overloads. SendData goes the other way: it writes the rows to the exchange file
 * and has the program send them. Both hold a job scope until they return.
 */
#include "mirelton/exchange/instrument_runs.h"

#include "instrument/records/file_names.h"
#include "instrument/records/previous_test.h"
#include "mirelton/exchange/register_csv.h"
#include "platform/dates.h"
#include "platform/files.h"

namespace selvanix::mirelton {
namespace {

using namespace std::chrono_literals;
using instrument::RunMode;

void SetTestTypeSerialDate(DetailsEntry& details, const InstrumentResults& results) {
  details[Field::TestType] = results.testType;
  details[Field::SerialNo] = QString::number(results.serialNumber);
  details[Field::Calibrated] = FormatDate(results.calibrated);
}

}  // namespace

void InstrumentRuns::LaunchorGet(Run run) {
  if (!CheckFileExists(FendraPath())) {
    return services_.errors.Report(strings::kFendraNotFound, strings::kKx470Title);
  }
  const bool launch = run == Run::Launch;
  ErrorLog& errors = services_.errors;
  const Activity::Scope running(services_.activity, Activity::Kind::Job);
  // Without a new file the instrument program might show another patient's previous test.
  if (launch && !errors.Attempt(" (createprevvalkx470:954)", [this] { CreatePrevValKX470(); })) return;

  // Stays false when a step below throws as well as when the program does not start. An old reply
  // that cannot be removed thus prevents both the run and the reading.
  bool hasRun = false;
  errors.Attempt(" (LaunchorGet:954)", [&] {
    RemoveReplyFiles(services_.programFolder);
    ReleaseRb470Port();
    hasRun = RunAndWait(launch ? RunMode::LaunchTest : RunMode::Download, port_.ComPort());
  });
  if (!hasRun) return;

  errors.Attempt(launch ? kLaunchReader : kDownloadReader, [&] {
    std::visit([this](const auto& reply) { Take(reply); },
               launch ? GetKX470Readings(services_) : GetSelData(services_));
  });
}

void InstrumentRuns::SendData(const Register& rows) {
  if (!CheckFileExists(FendraPath())) return;
  const Activity::Scope running(services_.activity, Activity::Kind::Job);
  const QString path = services_.programFolder.File(instrument::kRegisterExchangeFile);
  // A failed export ends here, so the program is not started to send a file that was not written.
  if (!ExportRegisterAsCSV(services_, rows, RegisterForm::Short, path)) return;

  services_.clock.Wait(1s);
  RunAndWait(RunMode::SendRegister, instrument::kUsbOnly);
}

QString InstrumentRuns::FendraPath() const {
  return services_.programFolder.Program(instrument::kFendraProgram);
}

bool InstrumentRuns::RunAndWait(RunMode mode, int comPort) {
  const QString argument = instrument::FendraCommandLine(mode, comPort).Text();
  const bool needsScreen = mode != RunMode::Download;
  if (needsScreen) emit StepAside();
  const bool started = launcher_.RunAndWait(FendraPath(), {argument}, services_.programFolder);
  // The window comes back before a failed start is told to the user. A download leaves the window
  // where it is.
  if (needsScreen) emit ComeBack();
  if (!started) services_.prompts.Tell("Error running kx470", strings::kErrorTitle);
  return started;
}

// Writes whatever the editor holds as the previous test, with no condition, so each launch gets a
// file that belongs to the open record.
void InstrumentRuns::CreatePrevValKX470() const {
  const PreviousAudiogram& previous = editor_.Previous();
  const Audiogram thresholds = ParseThresholds(previous.thresholds);
  WriteFile(
      services_.programFolder.File(instrument::kPreviousTestFile),
      instrument::EncodePreviousTest({thresholds[Ear::Left], thresholds[Ear::Right]}, previous.moment.date));
}

// Fendra may need the very port. The RB470 exchange opens it again once the run is over and it needs it.
void InstrumentRuns::ReleaseRb470Port() {
  if (!rb470Port_.IsOpen()) return;
  services_.clock.Wait(200ms);
  rb470Port_.Close();
}

void InstrumentRuns::Take(const InstrumentResults& results) {
  // A result that arrives in any other mode is discarded, which protects a stored test that is
  // being edited.
  if (editor_.Mode() != EditMode::NewPatient && editor_.Mode() != EditMode::NewTest) return;
  editor_.Results().thresholds = FormatThresholds(results.thresholds);
  editor_.Results().fromInstrument = true;
  SetTestTypeSerialDate(editor_.Details(), results);
  // Comes last, so that listeners find the thresholds and the details already changed together.
  emit editor_.EntryChanged();
}

void InstrumentRuns::Take(RecordsWaiting) {
  // The open record is given up before the file is awaited, so it is cancelled, and
  // RegisterReceived emitted, even when the file does not turn up.
  editor_.Cancel();
  if (const std::optional<QString> path = AwaitRegisterFile(services_))
    ImportFile(services_, settings_, *path);
  emit RegisterReceived();
}

void InstrumentRuns::Take(NoResults outcome) {
  // A run that ended in order without a test leaves the mark as it was; only a failure clears it.
  if (outcome.failed) editor_.Results().fromInstrument = false;
}

}  // namespace selvanix::mirelton
