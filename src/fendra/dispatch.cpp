/*
 * Runs one job from start to end: it prepares the previous test file if asked, opens the link, and
 * branches on the USB serial number to a record instrument or an audiometer. The run mode then
 * picks the transfer, launch, identification or download. Steps signal trouble by throwing
 * Failure, which is caught in one place, reported there and followed by closing the link.
 */
#include "fendra/dispatch.h"

#include <memory>

#include "fendra/audiometer.h"
#include "fendra/last_result.h"
#include "fendra/record_download.h"
#include "fendra/register_receive.h"
#include "fendra/register_send.h"
#include "fendra/reports.h"
#include "instrument/records/file_names.h"
#include "platform/files.h"

namespace selvanix::fendra {
namespace {

using namespace instrument;

// Creates an empty file only when there is none; an existing one keeps its contents.
void EnsurePreviousFile(const Run& run) {
  if (!run.commandLine.AsksForPreviousFile()) return;
  run.WithFile(kPreviousTestFile, [](const QString& path) {
    if (!CheckFileExists(path)) WriteFile(path, {});
  });
}

void Connect(const Run& run, int comPort) {
  const LinkRoute route = comPort == kUsbOnly ? LinkRoute::UsbOnly : LinkRoute::UsbThenComPort;
  const LinkSettings settings{
      .comPort = comPort,
      .comBaudRate = kAudiometerBaudRate,
      .unit = run.IsRecordMode() ? UnitSelector::RecordInstrument : UnitSelector::Audiometer};
  // The link's own error code travels as the detail of the Failure and so reaches the error
  // report.
  if (!run.link.OpenLink(route, settings)) {
    throw Failure{ErrorCode::InstrumentNotFound, static_cast<int>(run.link.LastError())};
  }
}

bool UserWantsTransfer(const Run& run) {
  // Only this mode asks. A No ends the run quietly, without a Failure.
  if (run.commandLine.Mode() != RunMode::RecordDownloadAfterAsking) return true;
  const LanguageFile language = run.Language();
  return run.prompts.AskYesNo(language.GetLanguageText({"#117:", "Download tympanograms?"}),
                              language.GetLanguageText({"#17:", "Instrument attached"}));
}

std::unique_ptr<Transfer> MakeTransfer(const Run& run) {
  // Record modes are tested first, so what remains is sending a register or, for every other mode,
  // receiving one.
  if (run.IsRecordMode()) return std::make_unique<RecordDownload>(run);
  if (run.commandLine.Mode() == RunMode::SendRegister) return std::make_unique<RegisterSend>(run);
  return std::make_unique<RegisterReceive>(run);
}

void ServeRecordInstrument(const Run& run) {
  if (!UserWantsTransfer(run)) return;
  const std::unique_ptr<Transfer> transfer = MakeTransfer(run);
  transfer->Start();
  run.dialogs.ShowTransfer(*transfer);
}

QString ProgramFor(ModelRow model) {
  if (model == ModelRow::KX470) return kKX470Program;
  if (model == ModelRow::Vesquor) return kVesquorProgram;
  // Models without a program of their own stop here, with the model's number as the detail.
  throw Failure{ErrorCode::NotAutomatic, static_cast<int>(model)};
}

void LaunchTest(const Run& run, const InstrumentIdentity& identity) {
  run.link.CloseLink();  // the instrument program opens it for itself
  WriteDownloadRecord(run, SeldataProgramStarted{RecordHead(identity, RecordStatus::ProgramStarted)});
  const QString program = run.folder.Program(ProgramFor(identity.model));
  if (!run.launcher.RunAndWait(program, {run.commandLine.Text()}, run.folder))
    throw Failure{ErrorCode::SystemError};
}

void ServeAudiometer(const Run& run) {
  // The attached instrument is an audiometer, so a record mode is refused before any command is
  // sent to it.
  if (run.IsRecordMode()) throw Failure{ErrorCode::WrongInstrumentType};
  Audiometer audiometer(run);
  const InstrumentIdentity identity = audiometer.Identify();
  switch (run.commandLine.Mode()) {
    case RunMode::LaunchTest:
    case RunMode::LaunchTestWithThresholds:
      // Needs the open link, which LaunchTest closes as its first step.
      audiometer.HandOver();
      return LaunchTest(run, identity);
    case RunMode::Identify:
      run.link.CloseLink();
      return WriteDownloadRecord(run, SeldataStatus{RecordHead(identity, RecordStatus::FromInstrument)});
    default:
      // The remaining modes all read the last result. This model is turned away before the result
      // is requested.
      if (identity.model == ModelRow::Vesquor) throw Failure{ErrorCode::FunctionNotAvailable};
      return WriteDownloadRecord(run,
                                 DecodeLastResult(identity, audiometer.ReadLastResult(identity.dataFormat)));
  }
}

}  // namespace

void IdentifyAndDispatch(const Run& run, int comPort) {
  try {
    EnsurePreviousFile(run);
    Connect(run, comPort);
    // This depends on Connect having opened the link, and it decides which kind of instrument is
    // served, whatever the mode says. A mismatch with the mode is left to the branches.
    if (IsRecordTypeInstrument(run.link.UsbSerialNumber())) {
      ServeRecordInstrument(run);
    } else {
      ServeAudiometer(run);
    }
  } catch (const Failure& failure) {
    ReportError(run, failure);
  }
  // Reached after success and after a reported Failure alike, also when a branch has closed the
  // link already.
  run.link.CloseLink();
}

}  // namespace selvanix::fendra
