/*
 * Builds binary records field by field and takes them apart again in the same order. The writer's
 * methods return the writer, so a record is written as a chain of calls. In the reader every field
 * is taken through Raw(), the one place that moves forward and notes that bytes were missing. The
 * reader holds a view, so the bytes must outlive it.
 */
#include "instrument/records/record_fields.h"

#include <algorithm>

#include "platform/ansi.h"

namespace selvanix::instrument {
namespace {

constexpr qsizetype kCalibrationDateWidth = 20;

// The length of a date up to and with its year, the four characters after its second slash. Nothing when it
// has no second slash.
std::optional<qsizetype> LengthToYear(const QString& date) {
  constexpr qsizetype kYearDigits = 4;
  // In "1/2/2020" the second slash is at 3, which gives 3 + 1 + 4 = 8. Without any slash the inner
  // search gives -1, so the outer one starts at 0 and fails too.
  const qsizetype secondSlash = date.indexOf('/', date.indexOf('/') + 1);
  if (secondSlash < 0) return std::nullopt;
  return secondSlash + 1 + kYearDigits;
}

}  // namespace

FieldWriter& FieldWriter::Byte(int value) {
  bytes_ += static_cast<char>(value);
  return *this;
}

// Byte() keeps the low eight bits, so negative values come out in two's complement: -20 is written
// as EC FF.
FieldWriter& FieldWriter::Word(int value) { return Byte(value).Byte(value >> 8); }

FieldWriter& FieldWriter::Level(std::optional<int> levelDb) { return Word(levelDb.value_or(kNoThreshold)); }

FieldWriter& FieldWriter::Levels(const EarThresholds& levels) {
  for (const std::optional<int>& level : levels) Level(level);
  return *this;
}

FieldWriter& FieldWriter::Thresholds(const RecordThresholds& thresholds) {
  return Levels(thresholds.left).Levels(thresholds.right);
}

FieldWriter& FieldWriter::CalibrationDate(const QString& text) {
  // The text gets at most 19 bytes, so that the twentieth is a zero at which a reader can stop.
  return Padded(ToAnsi(text), kCalibrationDateWidth - 1).Byte(0);
}

FieldWriter& FieldWriter::Raw(QByteArrayView bytes) {
  bytes_.append(bytes);
  return *this;
}

FieldWriter& FieldWriter::Padded(QByteArrayView bytes, qsizetype width) {
  return Raw(bytes.toByteArray().leftJustified(width, '\0', true));
}

quint8 FieldReader::Byte() { return static_cast<quint8>(Raw(1).front()); }

quint16 FieldReader::Word() {
  // Read in a statement of its own, because C++ does not fix which operand of | is evaluated
  // first.
  const quint8 low = Byte();
  return low | Byte() << 8;
}

// Only the levels from -20 to -1 are taken as negative.
std::optional<int> FieldReader::Level() {
  const quint16 word = Word();
  const int level = static_cast<qint16>(word);
  if (level == kNoThreshold) return std::nullopt;
  // The word 0xFFF6 gives -10, but 0xFF9C, which would be -100, stays 65436.
  return level > kNoThreshold ? level : word;
}

RecordThresholds FieldReader::Thresholds() {
  RecordThresholds thresholds;
  for (std::optional<int>& level : thresholds.left) level = Level();
  for (std::optional<int>& level : thresholds.right) level = Level();
  return thresholds;
}

// The text ends with the year, whether or not a terminator follows.
QString FieldReader::CalibrationDate() {
  const QString text = Text(kCalibrationDateWidth);
  return text.left(LengthToYear(text).value_or(text.size()));
}

QString FieldReader::FinalCalibrationDate() {
  // Looks ahead without moving on: a record may end right after the year, and asking Raw() for all
  // 20 bytes would then mark it as short.
  const QByteArray present = rest_.first(std::min(kCalibrationDateWidth, rest_.size())).toByteArray();
  const QString text = FromAnsi(present.constData());
  const std::optional<qsizetype> length = LengthToYear(text);
  if (!length) return CalibrationDate();
  // Takes the bytes up to the year. A record cut within the year is still marked as short:
  // "1/2/20" asks for 8 bytes and has 6.
  Raw(*length);
  return text.left(*length);
}

QByteArray FieldReader::Raw(qsizetype width) {
  const qsizetype present = std::min(width, rest_.size());
  const QByteArray field = rest_.first(present).toByteArray();
  rest_ = rest_.sliced(present);
  if (present < width) wasShort_ = true;
  // The result has the full width even at the end of the data, which Byte() relies on when it
  // takes the front.
  return field.leftJustified(width, '\0');
}

// QByteArray keeps a zero after its data, so a field without a zero byte ends at its width.
QString FieldReader::Text(qsizetype width) { return FromAnsi(Raw(width).constData()); }

}  // namespace selvanix::instrument
