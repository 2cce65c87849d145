#pragma once

#include <QString>

namespace selvanix::fendra {

// The numbers reach Mirelton and the error dialog; they never change.
enum class ErrorCode {
  NoReply = 1,
  InstrumentNotFound = 2,
  SystemError = 3,
  FunctionNotAvailable = 4,
  UnknownModel = 5,
  MessageFailure = 6,
  ImportCancelled = 7,
  NoRecords = 8,
  RecordCutShort = 9,
  WrongInstrumentType = 11,
  WrongRecordType = 12,
  NotAutomatic = 32,
};

// What a step throws to end the run. ReportError tells the user and Mirelton.
struct Failure {
  ErrorCode code;
  int detail = 0;
  QString fileName;  // when a file is the cause
};

}  // namespace selvanix::fendra
