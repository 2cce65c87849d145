#include "dualKX470/result_files.h"

#include <QFileInfo>

#include "instrument/records/file_names.h"
#include "instrument/records/record_fields.h"
#include "instrument/records/sel470_record.h"
#include "platform/files.h"

namespace selvanix::kx470 {
namespace {

constexpr char kMireltonDataFile[] = "testdata.csv";
constexpr int kVersionMajor = 3;
constexpr int kVersionMinor = 13;

// The tail of prev.tmp goes back in two pieces. The second counts only after a colon.
constexpr qsizetype kTailHeadSize = 17;
constexpr int kFurtherValueCount = 68;

auto& RecordLevel(auto& thresholds, Channel channel) {
  return (channel.ear == Ear::Left ? thresholds.left : thresholds.right)[FrequencyCode(channel.frequency)];
}

QByteArray FurtherValues(const QByteArray& tail) {
  if (tail[kTailHeadSize] == ':') return tail.mid(kTailHeadSize + 1);
  instrument::FieldWriter values;
  for (int i = 0; i < kFurtherValueCount; ++i) values.Level(std::nullopt);
  return values.Bytes();
}

instrument::RecordStatus StatusOf(TestType type) { return static_cast<instrument::RecordStatus>(type); }

FileRequest StoreFileRequest(const QString& title, const Folder& folder) {
  return {.title = title, .filter = "Store Files (*.CSV)", .folder = folder.Path(), .defaultSuffix = "CSV"};
}

}  // namespace

instrument::RecordThresholds ToRecordThresholds(const Thresholds& thresholds) {
  instrument::RecordThresholds levels;
  for (const Channel channel : kChannels) RecordLevel(levels, channel) = thresholds[channel];
  return levels;
}

Thresholds FromRecordThresholds(const instrument::RecordThresholds& thresholds) {
  Thresholds levels;
  for (const Channel channel : kChannels) levels[channel] = RecordLevel(thresholds, channel);
  return levels;
}

void ResultFiles::ReadPreviousTest() {
  TryFile(environment_.prompts, "accessing", instrument::kPreviousTestFile, [this] {
    const QString path = environment_.workingFolder.File(instrument::kPreviousTestFile);
    const instrument::PreviousTest previous = instrument::DecodePreviousTest(ReadFile(path));
    state_.record.previous.thresholds = FromRecordThresholds(previous.thresholds);
    previousTestTail_ = previous.tail;
    RemoveFile(path);
  });
}

bool ResultFiles::NewStoreFile() {
  if (state_.databaseMode) return false;
  Prompts& prompts = environment_.prompts;
  const Folder& folder = environment_.workingFolder;
  if (state_.settings.mireltonCsvFormat) {
    if (prompts.AskYesNo("Discard stored readings?", "Mirelton data")) {
      TryFile(prompts, "accessing", kMireltonDataFile,
              [&] { WriteFile(folder.File(kMireltonDataFile), {}); });
    }
    return false;
  }

  if (state_.settings.StoreFileOpen() && !prompts.AskYesNo("Close current file?", "File open")) return false;
  const std::optional<QString> path = prompts.ChooseFileToSave(StoreFileRequest("New store file", folder));
  return path && TryFile(prompts, "accessing", QFileInfo(*path).fileName(), [&] { WriteFile(*path, {}); }) &&
         UseStoreFile(*path);
}

bool ResultFiles::OpenStoreFile() {
  if (state_.databaseMode) return false;
  Prompts& prompts = environment_.prompts;
  if (state_.settings.StoreFileOpen() && !prompts.AskYesNo("Discard stored readings?", "Mirelton data")) {
    return false;
  }
  const std::optional<QString> path =
      prompts.ChooseFileToOpen(StoreFileRequest("Open store file", environment_.workingFolder));
  return path && TryFile(prompts, "accessing", QFileInfo(*path).fileName(), [&] { ReadFile(*path, 0); }) &&
         UseStoreFile(*path);
}

// A file that the settings fail to remember still serves for this run.
bool ResultFiles::UseStoreFile(const QString& path) {
  state_.settings.storeFileTitle = QFileInfo(path).fileName();
  state_.settings.storeFilePath = path;
  TryFile(environment_.prompts, "accessing", kSettingsFile,
          [this] { environment_.settingsFile.SaveStoreFile(state_.settings); });
  return true;
}

// Seldata.tmp announces the result, so it comes last: beside an older Sel470.tmp it would hand Mirelton
// another patient's thresholds. On its own the program needs only the store line.
bool ResultFiles::SaveTestResults(bool resultReady, bool continuesLastTest) {
  return WriteStoreRecord(continuesLastTest) && (WriteResultRecord(resultReady) || !state_.databaseMode);
}

bool ResultFiles::WriteStoreRecord(bool continuesLastTest) {
  const TestRecord& record = state_.record;
  if (!state_.databaseMode) {
    return TryFile(environment_.prompts, "accessing", state_.settings.storeFilePath,
                   [&] { storeWriter_.Write(record, state_.settings, continuesLastTest); });
  }
  return WriteExchangeFile(
      state_.secondUnit ? instrument::kSecondUnitSel470File : instrument::kSel470File,
      instrument::EncodeSel470({.current = ToRecordThresholds(record.readings.thresholds),
                                .testType = StatusOf(state_.settings.selectedTestType),
                                .serialNumber = static_cast<quint16>(record.instrumentSerial),
                                .calibrationDate = record.calibrationDateText}));
}

bool ResultFiles::WriteResultRecord(bool hasResult) {
  if (!launchHead_) launchHead_ = ReadLaunchHead();
  const auto record = hasResult ? instrument::SeldataRecord(MakeResult()) : instrument::SeldataError{};
  return WriteExchangeFile(instrument::kSeldataFile, instrument::EncodeSeldata(record));
}

bool ResultFiles::WriteExchangeFile(const QString& name, const QByteArray& bytes) {
  return TryFile(environment_.prompts, "opening", name,
                 [&] { WriteFile(environment_.workingFolder.File(name), bytes); });
}

instrument::SeldataHead ResultFiles::ReadLaunchHead() const {
  try {
    const auto record =
        instrument::DecodeSeldata(ReadFile(environment_.workingFolder.File(instrument::kSeldataFile)));
    if (const auto* started = record ? std::get_if<instrument::SeldataProgramStarted>(&*record) : nullptr) {
      return started->head;
    }
  } catch (const Error&) {
    // There is no such file unless Fendra started this program.
  }
  return {.transducer = "???     ", .fendraVersion = {0, 0}};
}

instrument::SeldataResult ResultFiles::MakeResult() const {
  const TestRecord& record = state_.record;
  const bool incomplete = !IsTestComplete(record.readings.thresholds, state_.settings.rules.frequencyMask);
  instrument::FieldWriter programValues;
  programValues.Byte(kVersionMajor)
      .Byte(kVersionMinor)
      .Byte(incomplete)
      .Raw(previousTestTail_.left(kTailHeadSize));
  return {.head = {.serialNumber = static_cast<quint16>(record.instrumentSerial),
                   .status = StatusOf(state_.settings.selectedTestType),
                   .calibrationDate = record.calibrationDateText,
                   .transducer = launchHead_->transducer,
                   .model = "KX470   ",
                   .fendraVersion = launchHead_->fendraVersion,
                   .programValues = programValues.Bytes()},
          .thresholds = ToRecordThresholds(record.readings.thresholds),
          .furtherValues = FurtherValues(previousTestTail_)};
}

}  // namespace selvanix::kx470
