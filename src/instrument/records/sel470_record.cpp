/*
 * Writes and reads the test result as one fixed run of fields, with no kind number in front. Both
 * functions must keep the same order, and the decoder checks for missing bytes once, after the
 * last field.
 */
#include "instrument/records/sel470_record.h"

#include "instrument/records/record_fields.h"

namespace selvanix::instrument {

QByteArray EncodeSel470(const Sel470Record& record) {
  FieldWriter out;
  out.Thresholds(record.current).Thresholds(record.previous);
  out.Byte(static_cast<int>(record.testType))
      .Word(record.serialNumber)
      .CalibrationDate(record.calibrationDate);
  return out.Bytes();
}

std::optional<Sel470Record> DecodeSel470(QByteArrayView bytes) {
  FieldReader in(bytes);
  // Braced initialisers run from left to right, so the order of the members is the order of the
  // bytes. Two sets of 44 bytes put the test type at offset 88, the serial number at 89 and the
  // date at 91.
  Sel470Record record{.current = in.Thresholds(),
                      .previous = in.Thresholds(),
                      .testType = static_cast<RecordStatus>(in.Byte()),
                      .serialNumber = in.Word(),
                      .calibrationDate = in.FinalCalibrationDate()};
  if (in.WasShort()) return std::nullopt;
  return record;
}

}  // namespace selvanix::instrument
