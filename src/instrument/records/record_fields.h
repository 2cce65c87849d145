#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "instrument/records/record_thresholds.h"

// The fields that the binary exchange records are made of. Numbers are little-endian.
namespace selvanix::instrument {

class FieldWriter {
 public:
  FieldWriter& Byte(int value);
  FieldWriter& Word(int value);
  FieldWriter& Level(std::optional<int> levelDb);
  FieldWriter& Levels(const EarThresholds& levels);
  FieldWriter& Thresholds(const RecordThresholds& thresholds);
  FieldWriter& CalibrationDate(const QString& text);
  FieldWriter& Raw(QByteArrayView bytes);

  // Cut to the width, or padded to it with zero bytes.
  FieldWriter& Padded(QByteArrayView bytes, qsizetype width);

  const QByteArray& Bytes() const { return bytes_; }

 private:
  QByteArray bytes_;
};

// Reading past the end gives zeros and is remembered, so that a record is checked once, at its end.
class FieldReader {
 public:
  explicit FieldReader(QByteArrayView bytes) : rest_(bytes) {}

  quint8 Byte();
  quint16 Word();
  RecordThresholds Thresholds();
  QString CalibrationDate();

  // The date as the last field of a record, which may end with its year. A date without a second slash is
  // read to the end of its field.
  QString FinalCalibrationDate();

  QByteArray Raw(qsizetype width);
  QByteArray Rest() { return Raw(rest_.size()); }

  // The field up to its first zero byte.
  QString Text(qsizetype width);

  bool AtEnd() const { return rest_.isEmpty(); }
  bool WasShort() const { return wasShort_; }

 private:
  std::optional<int> Level();

  QByteArrayView rest_;
  bool wasShort_ = false;
};

}  // namespace selvanix::instrument
