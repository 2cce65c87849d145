#pragma once

#include <optional>

#include "dualKX470/environment.h"
#include "dualKX470/store_file.h"
#include "instrument/records/previous_test.h"
#include "instrument/records/seldata_record.h"

namespace selvanix::kx470 {

// The exchange files know two frequencies more, 125 and 750 Hz, which stay empty.
instrument::RecordThresholds ToRecordThresholds(const Thresholds& thresholds);
Thresholds FromRecordThresholds(const instrument::RecordThresholds& thresholds);

// Where results go: to the store file, or in database mode through the exchange files to Mirelton. Every
// failure is shown to the user.
class ResultFiles {
 public:
  ResultFiles(const Environment& environment, ProgramState& state)
      : environment_(environment), state_(state) {}

  // Takes the previous test from prev.tmp and deletes the file, so that it serves no other patient.
  void ReadPreviousTest();

  // Both are true when another file has become the store file.
  bool NewStoreFile();
  bool OpenStoreFile();

  // False when the result has not reached its place. Without `resultReady` Mirelton is told of no result.
  // With `continuesLastTest` the store line replaces the last one written, as StoreWriter allows.
  bool SaveTestResults(bool resultReady, bool continuesLastTest);

 private:
  bool UseStoreFile(const QString& path);
  bool WriteStoreRecord(bool continuesLastTest);
  bool WriteResultRecord(bool hasResult);
  bool WriteExchangeFile(const QString& name, const QByteArray& bytes);
  instrument::SeldataHead ReadLaunchHead() const;
  instrument::SeldataResult MakeResult() const;

  const Environment& environment_;
  ProgramState& state_;
  StoreWriter storeWriter_;
  QByteArray previousTestTail_ = instrument::PreviousTest().tail;
  std::optional<instrument::SeldataHead> launchHead_;  // Fendra's, read before our first record replaces it
};

}  // namespace selvanix::kx470
