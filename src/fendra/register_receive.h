#pragma once

#include <optional>

#include <QByteArray>

#include "fendra/transfer.h"
#include "instrument/records/record_thresholds.h"
#include "platform/files.h"

namespace selvanix::fendra {

// The 22 values that follow the 23rd comma of a line. One that is missing or no whole number is "no value".
instrument::RecordThresholds ParseUploadValues(const QByteArray& line);

// Waits, for as long as it takes, for a register text from the instrument. SelData.csv is replaced only by a
// text that has come whole.
class RegisterReceive final : public Transfer {
 public:
  explicit RegisterReceive(const Run& run) : Transfer(run, Direction::Receiving) {}

 private:
  void Begin() override;
  void Step() override;
  std::optional<ErrorCode> Abandon() override { return ErrorCode::MessageFailure; }

  void FinishUpload();

  std::optional<FileWriter> file_;
  QByteArray text_;
};

}  // namespace selvanix::fendra
