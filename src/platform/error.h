#pragma once

#include <stdexcept>

#include <QString>

namespace selvanix {

// The numbers appear in message boxes and in err.log, where users quote them; they never change.
enum class ErrorNumber {
  InvalidArgument = 5,
  Overflow = 6,
  SubscriptOutOfRange = 9,
  TypeMismatch = 13,
  Internal = 51,
  FileNotFound = 53,
  DeviceIo = 57,
  DiskFull = 61,
  InputPastEnd = 62,
  DeviceUnavailable = 68,
  PermissionDenied = 70,
  FileAccess = 75,
  PathNotFound = 76,
  PrinterFailure = 482,
  NoCurrentRecord = 3021,
  DuplicateKey = 3022,
  WrongPassword = 3031,
  DatabaseDamaged = 3049,
  TableNotFound = 3078,
  DatabaseFailure = 3146,
  RelatedRecord = 3201,
  ValueRefused = 3317,
  UnrecognisedDatabase = 3343,
  DatabaseInUse = 3706,
  NoAgeCorrection = 4000,
  TestRowsMismatched = 4001,
  WriteUnconfirmed = 4002,
  PaperTooNarrow = 8542,
};

// What every failing operation of the suite throws.
class Error : public std::runtime_error {
 public:
  Error(ErrorNumber number, const QString& description)
      : std::runtime_error(description.toStdString()), number_(number) {}

  ErrorNumber Number() const { return number_; }
  QString Description() const { return QString::fromUtf8(what()); }

 private:
  ErrorNumber number_;
};

// The two failures that always have the same words.
inline Error TypeMismatch() { return {ErrorNumber::TypeMismatch, "Type mismatch"}; }
inline Error NoCurrentRecord() { return {ErrorNumber::NoCurrentRecord, "No current record."}; }

}  // namespace selvanix
